/*
 * Turns a start module into editable fields and back, with string helpers for the lists, labels
 * and code lines that go with them. LoadStart splits a figure into TStartFields, ValidateStart
 * fills the gaps or refuses, and WriteStart stores the result in the figure. WriteStart checks
 * nothing itself, so ValidateStart has to accept the fields first. The label is positional:
 * StartSymbol puts the name first and the type second, and LoadStart reads them back by word
 * number.
 */
#include "codegen/start_fields.h"

#include <algorithm>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/decision_fields.h"
#include "flowchart/document_commands.h"
#include "flowchart/undo.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"

std::vector<std::string> StartTypeList(const std::string& typesVar, char lang) {
  std::vector<std::string> list;
  for (int n = 1;; ++n) {
    // Words count from 1, and the first empty one ends the list.
    const std::string word = NthWord(static_cast<uint16_t>(n), typesVar, 0);
    if (word.empty()) break;
    if (word == "id" || word == "class") continue;
    list.push_back(word);
    // In C, "int double" gives int, unsigned int, double.
    if (lang == 'c' && word != "bit" && word != "double" && word != "float" && word != "void")
      list.push_back("unsigned " + word);
  }
  return list;
}

std::vector<std::string> InterruptEntries(const IniFile* ini) {
  std::vector<std::string> entries;
  if (!ini) return entries;
  for (const std::string& key : ini->readSection("Inter1"))
    entries.push_back(key.compare(0, 4, "Open") == 0 ? key : key + " " + ini->readString("Inter1", key, ""));
  return entries;
}

std::string InterruptComment(const std::string& entry) {
  if (entry.compare(0, 4, "Open") == 0)
    return "Interruption gérée par\r\n\"" + entry + "\"\r\n\r\n" + "Voir appel de fonction \r\n" + entry +
           "(..);\r\n" + "dans main()";
  // The entry has the first line to itself, which is where LoadStart looks for the chosen
  // interrupt.
  return entry + "\r\n\r\n" + "Interruption";
}

std::string StartSymbol(int nature, const std::string& name, const std::string& type,
                        const std::string& key, const std::string& oldSymbol) {
  switch (nature) {
    case snMainProgram: return name;
    case snSubProgram:
    case snComponent: return name + " " + type;
    case snInterruptSubProgram: return name + " " + type + " " + key;
    default: return oldSymbol;
  }
}

namespace {

// Answers Yes to questions; shows every other message through the service it replaces.
class AnswerYes : public MessageService {
 public:
  explicit AnswerYes(MessageService& next) : next_(next) {}
  // Kind 1 is answered true without reaching next_; the other kinds return whatever next_ answers.
  bool show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) override {
    return kind == 1 || next_.show(text, kind, dx, dy);
  }

 private:
  MessageService& next_;
};

bool isNumberType(const std::string& word) {
  static const char* const kTypes[] = {"char", "short", "int", "double", "float", "long"};
  return std::find(std::begin(kTypes), std::end(kTypes), word) != std::end(kTypes);
}

}  // namespace

std::string ConvertPastedDeclarations(const std::string& text) {
  std::vector<std::string> lines = TextToLines(text);
  // "int n; // x" becomes "G int n; // x" here. The type is now the second word, which is what the
  // next loop tests, so this pass must come first.
  for (std::string& line : lines)
    if (!line.empty() && isNumberType(NthWord(1, line, 0))) line = "G " + line;
  for (std::string& line : lines) {
    if (!isNumberType(NthWord(2, line, 0))) continue;
    for (const char* mark : {"//", "/*"})
      if (const size_t at = line.find(mark); at != std::string::npos) line.erase(at);
    // The example line, already cut at "//", ends as "G int n ".
    std::erase(line, ';');
  }
  return LinesToText(lines);
}

std::string IncludeLine(const std::string& incValue, const std::string& path) {
  if (incValue.find('<') != std::string::npos) {
    // "lib/io.h" gives <io.h>; a path without a separator is used whole.
    const size_t slash = path.find_last_of("/\\");
    return "#include <" + (slash == std::string::npos ? path : path.substr(slash + 1)) + ">";
  }
  return "#include \"" + path + "\"";
}

std::string AppendInterruptCall(const std::string& text, const std::string& key, const std::string& value) {
  // The opening parenthesis is not counted: for a key of 10 characters and the value "A&B", "B"
  // starts on a new line after 10 blanks.
  const std::string indent(std::min<size_t>(key.size(), 14), ' ');
  std::string spread;
  for (char c : value) {
    spread += c;
    if (c == '&') spread += "\r\n" + indent;
  }
  return text + "\r\n" + key + "(" + spread + ");";
}

bool InterruptCallPlanted(const TOBox& box, const std::string& key) {
  for (const auto& m : box.Pbx().Components())
    if (m->Typ == ftSequence && m->Text.find(key + "(") != std::string::npos) return true;
  return false;
}

TStartFields LoadStart(const TFigure& module, char lang) {
  TStartFields f;
  f.nature = module.Kind & kKindNatureMask;
  // A title beginning with "Test" opens empty, and ValidateStart then refuses it until another is
  // given.
  f.title = module.Title.compare(0, 4, "Test") == 0 ? std::string() : module.Title;
  f.comment = module.Hint;
  f.declarations = module.Text;
  const std::string first = NthWord(1, module.Symbol, 0);
  // The name given is the one shown again (a component's too: its routine bears it).
  if (first.empty()) {
    // Without a stored name the title supplies one. Except for a component, its first line is
    // dropped when there are several: "Tache\r\nmoteur" passes "moteur" to ExprToName.
    std::string from = module.Title;
    if (module.Kind != snComponent)
      if (const size_t br = from.find("\r\n"); br != std::string::npos) from = from.substr(br + 2);
    f.name = ExprToName(from);
  } else {
    f.name = first;
  }
  if (module.Kind == snInterruptSubProgram) {
    // In C the type is void here whatever the Symbol holds.
    f.type = lang == 'c' ? "void" : NthWord(2, module.Symbol, 0);
  } else {
    f.type = NthWord(2, module.Symbol, 0);
    if (f.type.empty()) f.type = lang == 'c' ? "void" : "Aucun";
  }
  f.typeVisible = f.nature == snSubProgram || f.nature == snInterruptSubProgram || f.nature == snComponent;
  // The interrupt chosen last is the first line of the comment.
  if (f.nature == snInterruptSubProgram) {
    const std::vector<std::string> lines = TextToLines(module.Hint);
    if (!lines.empty()) f.interrupt = lines[0];
  }
  return f;
}

bool ValidateStart(TStartFields& f) {
  if (f.title.empty()) {
    ShowMsg("Le processus doit avoir un titre", 2);
    return false;
  }
  // These defaults stay in f even when a check below refuses. The title was tested first, so the
  // comment cannot inherit an empty one.
  if (f.nature < 0) f.nature = snMainProgram;
  if (f.comment.empty()) f.comment = f.title;
  // The type is judged only while its field is shown; a hidden one cannot block validation.
  if (f.typeVisible && NthWord(1, f.type, 0) == "Le") {
    ShowMsg("Le type est incorrect", 2);
    return false;
  }
  if (const int n = TitleLineCount(f.title); n >= 3) {
    ShowMsg(TitleTooLongMessage(n), 2);
    return false;
  }
  return true;
}

void WriteStart(TOBox& box, TFigure& module, const TStartFields& f, const std::string& key) {
  {
    // The title is fitted without asking: the modules widen when it does not fit.
    AnswerYes yes(messageService());
    // yes already holds the service in force before this line, so the messages it passes on do not
    // come back to itself. The inner block limits the replacement to FitTitle.
    ScopedMessageService scope(yes);
    FitTitle(box, ftStart, f.title);
  }
  // Taken before the first field is assigned, so the snapshot still holds the old Hint, Title,
  // Kind, Symbol and Text.
  PushUndo(box);
  module.Hint = f.comment;
  module.Title = f.title;
  // Bits outside the nature mask are kept. A nature of -1 would set all the nature bits, hence the
  // need for ValidateStart beforehand.
  module.Kind = static_cast<uint8_t>((module.Kind & ~kKindNatureMask) | (f.nature & kKindNatureMask));
  module.Symbol = StartSymbol(f.nature, f.name, f.type, key, module.Symbol);
  module.Text = f.declarations;
  box.Pbx().Modified = true;
  box.Repaint();
}
