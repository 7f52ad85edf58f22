/*
 * Backs the editing of a decision module's fields: they are copied out of the module, checked and
 * completed, then stored back. LoadDecision fills a TDecisionFields, ValidateDecision may alter
 * that copy while checking it, and WriteDecision alone touches the document. WriteDecision repeats
 * none of the checks, so validation has to come first. The language letter ('b', 'c', 'p' or 'i')
 * selects the operator help and the C-specific rules.
 */
#include "flowchart/decision_fields.h"

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/undo.h"

std::string LanguageName(char lang) {
  switch (lang) {
    case 'b': return "langage Basic";
    case 'c': return "langage C";
    case 'p': return "langage Pascal";
    case 'i': return "Ini";
    default: return {};
  }
}

std::string AideOperateurs(char lang) {
  switch (lang) {
    case 'b':
      return "a = b   (égalité)\ra <> b  (non égalité)\ra > b   (supérieur à)\r"
             "a >= b  (supérieur ou égal à)\ra < b   (inférieur à)\ra <= b  (inférieur ou égal à)";
    case 'c':
      return "a == b  (égalité)\ra != b  (non égalité, différent de)\ra > b   (supérieur à)\r"
             "a >= b  (supérieur ou égal à)\ra < b   (inférieur à)\ra <= b  (inférieur ou égal à)\r"
             "a & b   (et binaire, bit à bit)\ra && b  (et logique entre booleens)\r"
             "a | b   (ou binaire, bit à bit)\ra || b  (ou logique entre booleens)\r"
             "a ^ b   (ou exclusif binaire)\r!a      (a égal à zero)\ra       (a différent de 0)";
    case 'p':
      return "a = b   (égalité)\ra <> b  (non égalité)\ra > b   (supérieur à)\r"
             "a >= b  (supérieur ou égal à)\ra < b   (inférieur à)\ra <= b  (inférieur ou égal à)\r"
             "a And b (et binaire)\ra Or b  (ou binaire)\ra Xor b (ou exclusif binaire)";
    default:
      return {};
  }
}

// Shortens the caller's vector as well as testing it: trailing blank lines are removed for good. A
// leading blank line still counts, so {"", "a"} is not simple while {"a", ""} is.
bool CondSimple(std::vector<std::string>& lines) {
  while (!lines.empty() && TrimAll(lines.back()).empty()) lines.pop_back();
  return lines.size() == 1;
}

std::vector<std::string> ConditionReasons(const std::string& condition, char lang) {
  std::vector<std::string> reasons;
  if (condition.find(';') != std::string::npos) reasons.push_back("Point-virgule interdit");
  const int open = CountChar('(', condition), close = CountChar(')', condition);
  if (close < open) reasons.push_back("\")\" manquante ou \"(\" superflue");
  else if (open < close) reasons.push_back("\"(\" manquante ou \")\" superflue");
  if (lang == 'c') {
    // Judges the first '=' by its neighbours: "a=b" is reported, "a==b" and "a<=b" pass, and
    // "a<==b" is reported because a relational sign already precedes the '='. At the end of the
    // text n is 0, so "a=" is reported too.
    const size_t eq = condition.find('=');
    if (eq != std::string::npos && eq > 0) {
      const char p = condition[eq - 1];
      const char n = eq + 1 < condition.size() ? condition[eq + 1] : 0;
      const bool relational = p == '!' || p == '<' || p == '>';
      if ((relational && n == '=') || (!relational && n != '='))
        reasons.push_back("Affectation \"=\" au lieu de comparaison \"==\"");
    }
  }
  return reasons;
}

std::string ConditionQuestion(const std::string& reason) {
  return "Erreur dans l'expression conditionnelle :\r\r" + reason + "\r\r" +
         "Corriger l'erreur maintenant ?";
}

std::string ConditionLabel(const std::string& condition, char lang) {
  std::string text = condition;
  // A lone value in C is tested against 0; a comparison written without blanks already is.
  const bool negated = !text.empty() && text[0] == '!';
  // With lang 'c', "a" becomes "a>0" and "!a" becomes "!a=0" before the conversion to a name,
  // while "a<b" goes through unchanged.
  if (lang == 'c' && NthWord(2, text, 2).empty() && text.find_first_of("<>=", negated ? 1 : 0) == std::string::npos)
    text += negated ? "=0" : ">0";
  return ExprToName(text);
}

// Each operand gets its own parentheses so that op cannot regroup their inner operators: "a || b"
// and "c" joined by "&&" give "(a || b) && (c)".
std::string CombineConditions(const std::string& old, const std::string& expression,
                              const std::string& op) {
  std::string a = TrimEnd(old);
  std::string b = expression;
  StripOuterParens(a);
  StripOuterParens(b);
  return "(" + a + ") " + op + " (" + b + ")";
}

int TitleLineCount(const std::string& title) { return static_cast<int>(TextToLines(title).size()); }

std::string TitleTooLongMessage(int lines) {
  return "Le titre utilise " + std::to_string(lines) + " lignes\r\r" + "2 lignes maximum SVP.";
}

TDecisionFields LoadDecision(const TFigure& module) {
  TDecisionFields f;
  f.condition = TextToLines(module.Text);
  // Any title beginning with "Test" is loaded as empty, which lets ValidateDecision derive one
  // from the condition.
  f.title = module.Title.compare(0, 4, "Test") == 0 ? std::string() : module.Title;
  f.comment = module.Hint;
  f.symbol = module.Symbol;
  f.assembler = (module.Kind & kKindAssembler) != 0;
  return f;
}

// Fills an empty title or comment in f as it goes, and those changes stay even when a later check
// returns false.
bool ValidateDecision(TDecisionFields& f, char lang) {
  if (TrimAll(LinesToText(f.condition)).empty()) {
    ShowMsg("La condition est vide", 2);
    return false;
  }
  // The blank check above guarantees a non-blank line, so condition[0] exists whenever single is
  // true.
  const bool single = CondSimple(f.condition);
  if (f.title.empty()) {
    if (!single) {
      ShowMsg("Ce module doit avoir un titre", 2);
      return false;
    }
    // "a > b" yields the title "a > b ?" and, below, the comment "Si a > b".
    f.title = f.condition[0] + " ?";
  }
  if (f.comment.empty() && single) f.comment = "Si " + f.condition[0];
  if (const int n = TitleLineCount(f.title); n >= 3) {
    ShowMsg(TitleTooLongMessage(n), 2);
    return false;
  }
  if (!f.assembler && !single) {
    ShowMsg("En utilisant le " + LanguageName(lang) + ", l'expression\r" +
                "conditionnelle ne peut occuper plus d'une ligne",
            2);
    return false;
  }
  std::string text = LinesToText(f.condition);
  text = StripTrailingCRLF(text);
  // These findings are questions, not refusals: a nonzero answer stops validation so the user can
  // correct the text, zero moves on to the next reason, and the condition may be accepted as it
  // stands.
  for (const std::string& reason : ConditionReasons(text, lang))
    if (ShowMsg(ConditionQuestion(reason), 1)) return false;
  return true;
}

void WriteSharedFields(TFigure& module, bool assembler, bool locked, const std::string& comment,
                       const std::string& title, const std::string& symbol) {
  // Clears just these two flags first, so that unticking one takes effect and the other Kind bits
  // survive.
  module.Kind &= static_cast<uint8_t>(~(kKindAssembler | kKindLocked));
  if (assembler) module.Kind |= kKindAssembler;
  if (locked) module.Kind |= kKindLocked;
  module.Hint = comment;
  module.Title = title;
  module.Symbol = symbol;
}

void WriteDecision(TOBox& box, TFigure& module, const TDecisionFields& f, bool lockConfirmed) {
  // The snapshot must precede the writes below, otherwise undo would bring back the new values.
  PushUndo(box);
  FitTitle(box, ftDecision, f.title);
  WriteSharedFields(module, f.assembler, f.lock && lockConfirmed, f.comment, f.title, f.symbol);
  module.Text = StripTrailingCRLF(LinesToText(f.condition));
  box.Pbx().Modified = true;
  box.Repaint();
}
