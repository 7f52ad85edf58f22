/*
 * Keeps the choice screen, the template and the user's answers in one list, Lines, and later turns
 * that list into titles. Reset shows the choice, Click swaps in a template or opens a placeholder,
 * and ChooseExample or SetLine fills it. Ok then derives Result from Structure and from which
 * action lines are blank, and Caracterise needs that Result to place the texts.
 */
#include "codegen/algo_macro.h"

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/macro.h"
#include "platform/file_io.h"
#include "platform/path_resolver.h"

namespace {

const char* const kChoice =
    ";******* Choix de l'algorithme ******\r\n\r\nCliquer sur la structure souhaitée:\r\n Si .. Alors .. Sinon ..\r\n"
    " Tant_que .. Faire ..\r\n Répéter .. Tant_que ..";
// Ok and Caracterise find the parts by line index: here 2 is the condition, 3 the first action and
// 5 the Sinon action. In the repeat template 3 is the action and 4 the condition. Adding or
// removing a line shifts them.
const char* const kAlternative =
    "; * Alternative simple ou complète *\r\n\r\nSi <Nom de la condition>\r\n   <Nom de l'action 1>\r\nSinon\r\n"
    "   <Nom de l'action 2>";
const char* const kWhile = "; ******* Itération 0..N *****\r\n\r\nTant_Que <Nom de la condition>\r\n   <Nom de l'action>\r\n";
const char* const kRepeat =
    "; ******* Itération 1..N *****\r\n\r\nRépéter \r\n   <Nom de l'action>\r\nTant_Que <Nom de la condition>";

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t e = text.find("\r\n", start);
    lines.push_back(text.substr(start, e == std::string::npos ? std::string::npos : e - start));
    if (e == std::string::npos) break;
    start = e + 2;
  }
  return lines;
}

bool blank(const std::string& line) { return TrimAll(line).empty(); }

// The line from its second word on.
std::string rest(const std::string& line) { return TrimAll(NthWord(2, line, 1 | 2)); }

}  // namespace

void TAlgoMacro::Reset() {
  Lines = split(kChoice);
  Structure = 0;
  Filling = -1;
  OkEnabled = false;
  ExamplesEnabled = false;
  ExamplesText = "    Exemples";
  Examples.clear();
  ExamplesMissing.clear();
  SubProgramEnabled = false;
  SubProgram = false;
  SubProgramName.clear();
  Result = amCancelled;
}

std::string TAlgoMacro::Text() const {
  std::string text;
  for (size_t i = 0; i < Lines.size(); ++i) text += (i ? "\r\n" : "") + Lines[i];
  return text;
}

bool TAlgoMacro::NoPlaceholderLeft() const {
  for (const std::string& l : Lines)
    if (l.find("<Nom") != std::string::npos) return false;
  return true;
}

void TAlgoMacro::Click(int n, const std::string& dataRoot) {
  if (n < 0 || n >= static_cast<int>(Lines.size())) return;
  const std::string text = Text();
  // The choice screen is recognised by its text: it opens with ";*", while the templates have a
  // blank as second character. Structure becomes the index of the clicked line, 3 to 5.
  if (text.size() > 1 && text[1] == '*') {
    const char* templates[] = {kAlternative, kWhile, kRepeat};
    if (n < 3 || n > 5) return;
    Structure = n;
    Lines = split(templates[n - 3]);
    SubProgramEnabled = true;
    return;
  }
  Filling = n;
  std::string& line = Lines[static_cast<size_t>(n)];
  if (line.find("<Nom") != std::string::npos) {
    // The examples are looked up first because the placeholder that names the list is wiped next.
    // "Si <Nom de la condition>" becomes "Si "; an indented action line becomes empty.
    FillExamples(line, dataRoot);
    // The keyword keeps a blank after it, so that the condition typed next stays a word
    // of its own.
    line = !line.empty() && line[0] == ' ' ? std::string() : NthWord(1, line, 2) + " ";
  }
  OkEnabled = NoPlaceholderLeft();
}

void TAlgoMacro::FillExamples(const std::string& line, const std::string& dataRoot) {
  ExamplesEnabled = true;
  // The first word found in the placeholder selects the file and the caption, so "<Nom de la
  // condition>" reads condition.txt and shows "  Conditions". When none is found the previous list
  // stays.
  for (const char* word : {"action", "condition", "sélecteur"}) {
    if (line.find(word) == std::string::npos) continue;
    Examples.clear();
    ExamplesMissing.clear();
    // A missing list leaves the combo empty and says which file is missing.
    const std::string file = resolvePath(std::string("Doc\\ExList\\") + word + ".txt", PathContext{{}, {}, dataRoot});
    std::string bytes;
    if (readFileBytes(file, bytes)) {
      for (const std::string& l : TextToLines(bytes))
        if (!TrimAll(l).empty()) Examples.push_back(TrimAll(l));
    } else {
      ExamplesMissing = toStoredPath(file);
    }
    std::string name = word;
    name[0] = UpperChar(name[0]);
    ExamplesText = "  " + name + "s";
    return;
  }
}

void TAlgoMacro::ChooseExample(const std::string& sentence) {
  if (Filling < 0 || Filling >= static_cast<int>(Lines.size())) return;
  std::string& line = Lines[static_cast<size_t>(Filling)];
  line += (!line.empty() && line.back() == ' ' ? "" : " ") + sentence;
  OkEnabled = NoPlaceholderLeft();
}

int TAlgoMacro::NextPlaceholder(int after) const {
  const int count = static_cast<int>(Lines.size());
  for (int i = 1; i <= count; ++i) {
    const int n = (after + i) % count;
    if (n >= 0 && Lines[static_cast<size_t>(n)].find("<Nom") != std::string::npos) return n;
  }
  return -1;
}

void TAlgoMacro::SetLine(int n, const std::string& text) {
  if (n < 0 || n >= static_cast<int>(Lines.size())) return;
  Lines[static_cast<size_t>(n)] = text;
  // The choice screen holds no placeholder, so without this test typing there would enable OK.
  if (Structure != 0) OkEnabled = NoPlaceholderLeft();
}

void TAlgoMacro::Ok() {
  auto line = [&](size_t i) { return i < Lines.size() ? Lines[i] : std::string(); };
  if (SubProgram && blank(SubProgramName)) SubProgramName = NthWord(3, line(0), 2);
  // A blank action changes the structure: no Sinon action gives the simple alternative, no loop
  // body a waiting loop. Lines past the end count as blank. With no structure chosen Result keeps
  // its value.
  if (Structure == 3) Result = blank(line(5)) ? amAlternative : amAlternativeElse;
  else if (Structure == 4) Result = blank(line(3)) ? amWaiting : amWhile;
  else if (Structure == 5) Result = blank(line(3)) ? amWaiting : amRepeat;
}

void TAlgoMacro::Caracterise(TOBox& box, TFigure* current) const {
  if (!current) return;
  // L: the lines as titles; C: the conditions, their keyword taken off before the wrap so
  // that the wrap does not carry a word away with it.
  std::string L[6], C[6];
  for (size_t i = 2; i <= 5; ++i) {
    std::string l = i < Lines.size() ? Lines[i] : std::string();
    DeleteAllOf(l, " ?");
    C[i] = rest(l);
    WordWrapText(l, 16);
    WordWrapText(C[i], 16);
    L[i] = l;
  }
  // '0' counts as belonging to no macrostructure. The module on the first output is then tried,
  // and if it gives '0' too nothing is changed.
  char id = StructChar(*current, 1);
  if (id == '0' && current->DownStream[0]) id = StructChar(*current->DownStream[0], 1);
  if (id == '0') return;
  auto title = [&](char letter, const std::string& text) {
    if (TFigure* m = FindByStructPrefix(box, id, letter)) m->Title = text;
  };
  switch (Result) {
    case amAlternative:
    case amAlternativeElse:
    case amWhile:
      title('A', C[2]);
      title('B', TrimAll(L[3]));
      if (Result == amAlternativeElse) title('C', TrimAll(L[5]));
      break;
    case amRepeat:
      title('A', TrimAll(L[3]));
      title('B', C[4]);
      break;
    case amWaiting:
      if (TFigure* a = FindByStructPrefix(box, id, 'A')) {
        a->Title = Structure == 5 ? C[4] : C[2];
        // The branches are swapped, so the negation in the hint goes too: "while(!(a));" becomes
        // "while(a);", losing the parenthesis that closed "!(" as well.
        a->Gauche = static_cast<uint8_t>(a->Gauche | kGaucheSwapped);
        DeleteAllOf(a->Hint, "!(");
        if (const size_t p = a->Hint.find("));"); p != std::string::npos) a->Hint.replace(p, 3, ");");
      }
      break;
    default:
      break;
  }
  box.Repaint();
}
