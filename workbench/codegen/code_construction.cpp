/*
 * Turns choices made in lists into source text for the language given by the letter 'b', 'c' or
 * 'p'. One part reads the port table from the settings and writes the statement that sets the
 * direction of one pin or of a whole port. The other edits a memo in place: actions, operations,
 * comparisons and symbols are appended or inserted before its last word, and TransferText then
 * adds the finished memo to the target text. The order of each item list is the index its Apply
 * function works with.
 */
#include "codegen/code_construction.h"

#include <cctype>

#include "codegen/route_form.h"
#include "common/common_services.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "flowchart/decision_fields.h"

TPortTable ReadPortTable(const IniFile* ini) {
  TPortTable table;
  for (char letter = 'A'; letter <= 'P'; ++letter) {
    const std::string value = TRouteForm::CleIni(ini, "Ports", std::string(1, letter));
    // The first letter without a value ends the table, so ports must follow one another from "A":
    // with "A" and "C" set but "B" empty, just "A" is read.
    if (value.empty()) break;
    TPortEntry port;
    port.letter = letter;
    port.reg = NthWord(1, value, 0);
    const int32_t pins = TextToInt(NthWord(2, value, 0), false);
    // A count outside 1 to 8 becomes 8, so the pins fit in one byte.
    port.pins = pins <= 0 || pins > 8 ? 8 : pins;
    port.entry = "Port" + std::string(1, letter) + " " + NthWord(2, value, 1);
    table.ports.push_back(port);
  }
  table.direction = TRouteForm::CleIni(ini, "Ports", "Direction");
  table.accesBits = TRouteForm::CleIni(ini, "Ports", "AccesBits");
  return table;
}

std::string PinStatement(const TPinRequest& r) {
  if (r.direction.empty()) return {};
  std::string reg = r.direction + r.port;
  // The case of the first letter decides for the whole register name: "tris" and port "B" give
  // "trisb".
  if (std::islower(static_cast<unsigned char>(r.direction[0]))) reg = LowerCaseAnsi(reg);
  // "tris" registers hold 1 for an input whatever the case the toolchain writes them in.
  const bool inputIsOne = LowerChar(r.direction[0]) == 't';
  // Five pins give (1 << 5) - 1 = 0x1F; eight or more give the full byte.
  const unsigned pinMask = r.pins >= 8 ? 0xFFu : (1u << r.pins) - 1;
  // A set bit in inputs means an input. Registers that hold 1 for an output take the inverted
  // byte: inputs 0x03 gives 0xFC.
  const unsigned whole = inputIsOne ? (r.inputs & pinMask) : (~r.inputs & 0xFFu);
  const std::string assign = r.lang == 'p' ? " := " : " = ";
  if (!r.single) {
    // The "0x" prefix is cut off because the other two languages write "$" in its place.
    const std::string hex = ByteToText(1, static_cast<int32_t>(whole)).substr(2);
    if (r.lang == 'c') return reg + " = 0x" + hex;
    return reg + assign + "$" + hex;
  }
  const bool isInput = (r.inputs >> r.pin) & 1;
  const bool set = inputIsOne ? isInput : !isInput;
  if (r.directBit) return reg + r.accesBits + std::to_string(r.pin) + assign + (set ? "1" : "0");
  unsigned mask = 1u << r.pin;
  // Clearing pin 3 needs its bit alone at zero: 0x08 inverted within the byte is 0xF7, written
  // "And 247" outside C.
  if (!set) mask = ~mask & 0xFFu;
  if (r.lang == 'c') return reg + (set ? " |= " : " &= ") + ByteToText(2, static_cast<int32_t>(mask));
  return reg + assign + reg + (set ? " Or " : " And ") + std::to_string(mask);
}

std::string InsertPinStatement(const std::string& text, const std::string& statement, char lang) {
  // The statement goes in front of the existing text, so the direction is set before that code
  // runs.
  const std::string line = statement + (lang == 'b' ? " " : ";");
  return text.empty() ? line : line + "\r\n" + text;
}

const std::vector<std::string>& ActionItems() {
  // ApplyAction switches on these positions, 0 to 8; moving an entry changes what it does.
  static const std::vector<std::string> items{
      "Affecter",    "Affecter un bit", "Décaler à droite", "Décaler à gauche", "Décrémenter",
      "Incrémenter", "Faire..TantQue",  "TantQue..Faire",   "Répéter jusqu'à"};
  return items;
}

const std::vector<std::string>& OperationItems() {
  // The headings at 0 and 7 and the blanks at 6 and 18 are refused by ApplyOperation; the other
  // positions select an operator in its lists.
  static const std::vector<std::string> items{
      "UNAIRE:",    "Complément à 1", "Complément logique", "Opposé",     "Indirection",
      "Adresse",    "",               "BINAIRE:",           "ET binaire", "ET logique",
      "OU binaire", "OU logique",     "OU exclusif",        "Addition",   "Division",
      "Modulo",     "Multiplication", "Soustraction",       ""};
  return items;
}

const std::vector<std::string>& CompareItems() {
  // Positions 0 to 7 index both operator tables in ApplyComparison.
  static const std::vector<std::string> items{"Egal",      "Egal à 0",          "Différent",
                                              "Différent de 0", "Inférieur", "Inférieur ou egal",
                                              "Supérieur", "Supérieur ou égal"};
  return items;
}

namespace {

bool isSymbolChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Puts insert before the last word: in the last line, right after its last blank, or at
// its start.
void beforeLastWord(std::string& memo, const std::string& insert) {
  const size_t lineStart = memo.rfind('\n') == std::string::npos ? 0 : memo.rfind('\n') + 1;
  // The blank is searched in the whole memo, so one found before the last line is discarded and
  // the line start used. With "a = b", inserting "~" gives "a = ~b".
  const size_t blank = memo.rfind(' ');
  const size_t at = blank != std::string::npos && blank >= lineStart ? blank + 1 : lineStart;
  memo.insert(at, insert);
}

std::string lastLine(const std::string& memo) {
  const size_t nl = memo.rfind('\n');
  return nl == std::string::npos ? memo : memo.substr(nl + 1);
}

void addLines(std::string& memo, std::initializer_list<const char*> lines) {
  // Several template lines end in a tab on purpose: TransferText puts no ";" after such a line, so
  // "do" and "{" stay unterminated.
  for (const char* line : lines) {
    if (!memo.empty()) memo += "\r\n";
    memo += line;
  }
}

bool notInLanguage(char lang, const char* allowed, const char* what) {
  // True means the choice was refused and the user told. The allowed languages are given as a
  // string of letters, such as "cp".
  if (std::string_view(allowed).find(lang) != std::string_view::npos) return false;
  ShowMsg(std::string("Cette ") + what + " n'est pas possible en " + LanguageName(lang), 2);
  return true;
}

// The 8-bit mask of a bit assignment with its comment: "0b..;  // 0x..   decimal".
std::string bitMaskText(unsigned mask) {
  // The ";" stands before the comment, where TransferText finds it and adds no second one.
  return ByteToText(2, static_cast<int32_t>(mask)) + ";  // " + ByteToText(1, static_cast<int32_t>(mask)) +
         "   " + std::to_string(mask);
}

}  // namespace

bool ApplyAction(int action, std::string& memo, char lang, const std::string& accesBits,
                 const TChooser& choose) {
  if (action < 0 || action > 8) return false;
  // Actions 0 to 5 apply to the operand just written, so the memo must end with one. The loop
  // templates, 6 to 8, need none.
  if (action <= 5 && (memo.empty() || memo.back() == ' ')) {
    ShowMsg(std::string("Action") + " interdite ici", 2);
    return false;
  }
  switch (action) {
    case 0:
      memo += lang == 'p' ? " := " : " = ";
      return true;
    case 1: {
      if (notInLanguage(lang, "c", "action")) return false;
      const int bit = choose("Indiquer le rang du bit à affecter",
                             "bit 0|bit 1|bit 2|bit 3|bit 4|bit 5|bit 6|bit 7|Annuler|", "Quel bit affecter ?");
      // The answer is the position in the list, so "Annuler" is 8 and falls outside the range,
      // leaving the memo unchanged.
      if (bit < 0 || bit > 7) return false;
      // With direct bit access the state is not asked: the assignment is left open for its value,
      // as in "x.3 = ".
      if (accesBits == ".") {
        memo += "." + std::to_string(bit) + " = ";
        return true;
      }
      const int state = choose("Indiquer le nouvel état du bit", "0|1|Annuler|", "Etat logique du bit");
      if (state < 0 || state > 1) return false;
      // For bit 2, setting uses mask 4 with "|=", clearing uses 251 with "&=".
      const unsigned mask = state == 1 ? 1u << bit : ~(1u << bit) & 0xFFu;
      memo += (state == 1 ? " |= " : " &= ") + bitMaskText(mask);
      return true;
    }
    case 2:
    case 3: {
      if (notInLanguage(lang, "cp", "action")) return false;
      const int n = choose("Indiquer le nombre de décalages\r\rLes bits sortant sont perdus\rLes bits entrant sont nuls",
                           "1|2|3|4|5|6|7|Annuler|", "Combien de décalages ?");
      // Answers 0 to 6 stand for 1 to 7 shifts; 7 is "Annuler".
      if (n < 0 || n > 6) return false;
      const std::string count = std::to_string(n + 1);
      if (lang == 'c') memo += (action == 2 ? ">>" : "<<") + count + " ";
      else memo += std::string(action == 2 ? " Shr" : " Shl") + " " + count + " ";
      return true;
    }
    case 4:
    case 5: {
      const bool inc = action == 5;
      if (lang == 'b') {
        beforeLastWord(memo, inc ? "Inc " : "Dec ");
      } else if (lang == 'p') {
        beforeLastWord(memo, inc ? "Inc(" : "Dec(");
        memo += ",1)";
      } else if (lastLine(memo).find(" = ") == std::string::npos) {
        memo += inc ? "++ " : "-- ";
      } else {
        const std::string word = LastWord(memo);
        const int when = choose(std::string(inc ? "Il est possible d'incrémenter " : "Il est possible de décrémenter ") +
                                    "\"" + word + "\"\rAVANT ou APRES son affectation",
                                "Avant|Après|Annuler|",
                                inc ? "Post-incrémentation ou pré-incrémentation ?"
                                    : "Post-décrémentation ou pré-décrémentation ?");
        if (when == 0) beforeLastWord(memo, inc ? "++" : "--");
        else if (when == 1) memo += inc ? "++ " : "-- ";
        else return false;
      }
      return true;
    }
    case 6:
      if (notInLanguage(lang, "c", "action")) return false;
      addLines(memo, {"do\t", "  {\t", "  ---------", "  }\t", "while( .. )"});
      return true;
    case 7:
      if (lang == 'b') addLines(memo, {"While ..", "  ---------", "EndWhile"});
      else if (lang == 'c') addLines(memo, {"while( .. )\t", "  {\t", "  ---------", "  }\t"});
      else addLines(memo, {"While .. Do\t", "  Begin\t", "  ---------", "  End"});
      return true;
    default:
      if (notInLanguage(lang, "bp", "action")) return false;
      addLines(memo, {"Repeat\t", "  ---------", "Until .."});
      return true;
  }
}

bool ApplyOperation(int item, std::string& memo, char lang) {
  if (item <= 0 || item == 6 || item == 7 || item > 17) return false;
  // Each list holds 17 words, so that a word's position matches its item number. "²" marks an
  // operation the language lacks and also fills the unused places 6 and 7.
  const char* list = lang == 'b'   ? "Not Not - ² ² ² ² And And Or Or ² + / ² * -"
                     : lang == 'p' ? "Not Not - ^ @ ² ² And And Or Or Xor + Div Mod * -"
                                   : "~ ! - * & ² ² & && | || ^ + / % * -";
  const std::string op = NthWord(static_cast<uint16_t>(item), list, 2);
  if (op == "²") {
    ShowMsg("Cette opération n'est pas possible en " + LanguageName(lang), 2);
    return false;
  }
  if (item <= 5) {
    // In 'p' the indirection sign follows its operand, unlike the other unary operators. Operators
    // made of letters need a blank after them: "Not x", but "!x".
    if (lang == 'p' && item == 4) memo += "^ ";
    else beforeLastWord(memo, std::isalpha(static_cast<unsigned char>(op[0])) ? op + " " : op);
  } else {
    memo += " " + op + " ";
  }
  return true;
}

bool ApplyComparison(int item, std::string& memo, char lang) {
  // The two null entries are the comparisons with 0. In C they wrap the last word instead: "x"
  // becomes "!(x) " for equal and "(x) " for different.
  static const char* const kC[] = {" == ", nullptr, " != ", nullptr, " < ", " <= ", " > ", " >= "};
  static const char* const kOther[] = {" = ", " = 0 ", " <> ", " <> 0 ", " < ", " <= ", " > ", " >= "};
  if (item < 0 || item > 7) return false;
  if (lang != 'c') {
    memo += kOther[item];
  } else if (kC[item]) {
    memo += kC[item];
  } else {
    beforeLastWord(memo, item == 1 ? "!(" : "(");
    memo += ") ";
  }
  return true;
}

void AppendSymbol(std::string& memo, const std::string& symbol) {
  // This is a warning, not a refusal: the symbol is appended in either case.
  if (!memo.empty() && isSymbolChar(memo.back()))
    ShowMsg("Les symboles \"" + LastWord(memo) + "\" et \"" + symbol + "\"\r" +
                "doivent être séparés par un opérateur",
            2);
  memo += symbol;
}

namespace {

// Where a line's trailing "//" comment begins, quoted text left aside; npos when it has none.
size_t lineCommentStart(const std::string& line) {
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      // An escaped character is skipped, so \" does not end the quoted text. In `a = "//"; // b`
      // the result is 10, the second "//".
      if (c == '\\') ++i;
      else if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      return i;
    }
  }
  return std::string::npos;
}

}  // namespace

bool TransferText(const std::string& memo, std::string& text, bool atBeginning, char lang) {
  // With an empty memo the target text stays untouched and the caller gets false.
  if (memo.empty()) {
    ShowMsg("Impossible car l'éditeur est vide..", 2);
    return false;
  }
  std::vector<std::string> add = TextToLines(memo);
  for (std::string& line : add) {
    if (lang == 'b') {
      line += " ";
      continue;
    }
    const size_t comment = lineCommentStart(line);
    if (comment == std::string::npos) {
      // A line ending in ";" or in a template's tab gets a blank; other lines, empty ones
      // included, get the ";".
      line += !line.empty() && (line.back() == '\t' || line.back() == ';') ? " " : ";";
      continue;
    }
    // The ";" ends the statement before its comment; a line of comment alone gets none.
    size_t end = comment;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    // The ";" goes right after the last character of code: "x = 1 // y" becomes "x = 1; // y".
    if (end > 0 && line[end - 1] != ';') line.insert(end, ";");
  }
  std::vector<std::string> lines = TextToLines(text);
  lines.insert(atBeginning ? lines.begin() : lines.end(), add.begin(), add.end());
  text = StripTrailingCRLF(LinesToText(lines));
  return true;
}
