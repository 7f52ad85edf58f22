/*
 * Turns two typed expressions into the source text of a constant byte table in Basic, C or Pascal.
 * BuildTable checks the size, then asks TableValue for y at each index and appends the rounded
 * result to the current line. TableValue chains two evaluations, x from n and then y from x, and
 * the field and position of an error travel back in the result. No state survives between calls.
 */
#include "assistants/table_generator.h"

#include <cmath>

#include "common/evaluate.h"
#include "common/string_utils.h"

int TablePoints(const std::string& text) {
  const std::string t = TrimAll(text);
  // Four characters at most keep v at 9999 or less, so the sum cannot overflow; "0064" still reads
  // as 64.
  if (t.empty() || t.size() > 4) return 0;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v >= kTableMinPoints && v <= kTableMaxPoints ? v : 0;
}

bool TableValue(const TTableRequest& r, int n, double& y, int& errorField, int& errorPos) {
  int pos = 0;
  const double x = Evaluate(r.xOfN, pos, 'N', n);
  if (pos > 0) {
    errorField = 1;
    errorPos = pos;
    return false;
  }
  // pos can be reused because a positive value from the first evaluation has already returned.
  y = Evaluate(r.yOfX, pos, 'X', x);
  if (pos > 0) {
    errorField = 2;
    errorPos = pos;
    return false;
  }
  return true;
}

TTableResult BuildTable(const TTableRequest& r, const std::function<bool(int, double)>& outOfRange) {
  TTableResult out;
  if (r.points < kTableMinPoints || r.points > kTableMaxPoints) {
    out.errorField = 3;
    out.error = "Le nombre de points doit être compris entre 2 et 256";
    return out;
  }
  const std::string n = std::to_string(r.points);
  std::string line;
  switch (r.lang) {
    case 'b': line = "Table" + n + ":\r\nData "; break;
    case 'c': line = "char Table" + n + "[] = {"; break;
    case 'p': line = "Const Table" + n + ": array[0.." + std::to_string(r.points - 1) + "] of byte = ("; break;
    default: break;
  }
  for (int i = 0; i < r.points; ++i) {
    double y = 0;
    if (!TableValue(r, i, y, out.errorField, out.errorPos)) {
      out.error = out.errorField == 1 ? "Erreur dans l'expression de la variable: " : "Erreur dans l'expression de la fonction: ";
      return out;
    }
    // The negated test also catches NaN, which fails both comparisons. An abort leaves ok false
    // and errorField 0, with the values gathered so far still in the result.
    if (!(y >= 0 && y <= 255) && outOfRange && !outOfRange(i, y)) return out;  // aborted
    out.values.push_back(y);
    // The length is tested before a value is added, so the last line is never empty after the
    // loop.
    if (line.size() > 60) {
      out.lines.push_back(line);
      line.clear();
    }
    // The bound keeps the cast to long long defined; an infinite, NaN or huge value is written as
    // 0. In the default rounding mode halves go to the even neighbour: 126.5 gives 126, 127.5
    // gives 128.
    const double rounded = std::nearbyint(y);
    line += (std::isfinite(rounded) && std::fabs(rounded) < 1e15 ? std::to_string(static_cast<long long>(rounded))
                                                                 : std::string("0")) +
            ",";
  }
  if (!line.empty() && line.back() == ',') line.pop_back();
  if (r.lang == 'c') line += "} ;";
  if (r.lang == 'p') line += ") ;";
  out.lines.push_back(line);
  out.ok = true;
  return out;
}

std::pair<std::string, std::string> TableCommentMarks(char lang) {
  switch (lang) {
    case 'b': return {"'", "'"};
    case 'c': return {"/*", " */"};
    case 'p': return {"(*", " *)"};
    default: return {"", ""};
  }
}

std::string TableInstructions(char lang) {
  const auto [start, end] = TableCommentMarks(lang);
  static const char* const kLines[] = {
      "",
      "1) Définir le nombre N de points (taille de la table)",
      "2) Exprimer la variable x en fonction du rang n ( 0 <= n < N )",
      "3) Exprimer la valeur des éléments de la table y en fonction de x(n).",
      "4) Visualiser éventuellement le graphe ",
      "5) Construire la table.",
      "6) Actionner le bouton de validation pour placer la table dans l'algorithme.",
      "",
      "Fonctions mathématiques utilisables :",
      "Log et Exponentielles : LN LOG EXP",
      "Trigonométrie directe : COS COT SIN TAN ",
      "Trigonométrie Inverse : ARCCOS ARCCOT ARCSIN ARCTAN",
      "Trigo hyperbolique    : COSH COTH SINH TANH",
      "Trigo hyperb. Inverse : ARCSINH ARCCOSH ARCTANH  ARCCOTH",
      "Autres fonctions      : ABS   FACT  SQR   SQRT",
      "",
  };
  std::string text = start + "               Création d'une table de valeurs\r\n";
  for (const char* l : kLines) text += std::string(l) + "\r\n";
  text += "Seule la constante PI est définie. Exemple : sinus sur 64 octets." + end;
  return text;
}
