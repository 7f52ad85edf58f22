/*
 * Converts C source text into a flowchart, one start-to-end chain of modules per function. The
 * text is first normalised by PrepareTexte, then ConstruitAlgo locates the function headers and
 * hands each one to ConstruitFonction, whose statement loop alternates between Scrute, which
 * gathers code in acc_ up to the next event, and EmetSequence, which turns that code into a linked
 * module. These steps share one cursor (pos_, bounded by limit_) over text_, a brace depth, a row
 * and column position, and ErrorFlag, which makes the loops stop. SequenceEnSousAlgo runs the same
 * statement loop on the code of one module and saves the result as a flowchart of its own.
 */
#include "codegen/c_to_flowchart.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "codegen/tool_source.h"
#include "common/common_services.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/flowchart_stream.h"
#include "platform/path_resolver.h"
#include "flowchart/box.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"

namespace {

// Bounds the functions converted besides the target one; those beyond it get a warning, but their
// headers still mark where the function before them ends.
constexpr size_t kMaxFunctions = 256;

bool isTypeWord(const std::string& word) {
  static const char* const kWords[] = {"char", "float", "int", "long", "signed", "short", "unsigned", "void"};
  return std::any_of(std::begin(kWords), std::end(kWords), [&](const char* w) { return word == w; });
}

// Bytes from 0xC0 up count as letters, so accented names stay in one piece. The cast matters:
// std::isalnum is undefined for negative values, which a plain char can hold.
bool identChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || u >= 0xC0;
}

bool identStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalpha(u) || c == '_' || u >= 0xC0;
}

// First word of a trimmed line, blanks and tabs being the only separators.
std::string firstWord(const std::string& line) { return NthWord(1, line, 2); }

// A line that declares: its first word is a type word.
bool isDeclaration(const std::string& line) { return isTypeWord(firstWord(line)); }

// A function header: a declaration whose last character is ")" (a "{" after it is allowed).
bool isHeader(const std::string& line) {
  if (!isDeclaration(line)) return false;
  std::string t = line;
  // With the brace and the blanks before it removed, "int f(int a) {" is tested as "int f(int a)".
  // A prototype ends with ";" and so is not a header.
  if (!t.empty() && t.back() == '{') t = TrimEnd(t.substr(0, t.size() - 1));
  return !t.empty() && t.back() == ')';
}

// Start of the first line that ends with ")" and is followed by a line that starts with
// "{" (blanks aside): the head of the first function definition. npos when none.
size_t firstDefinition(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t e = text.find("\r\n", start);
    // A last line without CR LF has nothing after it, so it cannot be the head of a definition.
    if (e == std::string::npos) return std::string::npos;
    const std::string line = TrimAll(text.substr(start, e - start));
    const size_t next = text.find_first_not_of(" \t\r\n", e);
    if (!line.empty() && line.back() == ')' && next != std::string::npos && text[next] == '{') return start;
    start = e + 2;
  }
  return std::string::npos;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text. Replacing ";" by ";\r\nP " would otherwise find
  // its own ";" again and loop forever.
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
}

// The module text of a statement: blank lines dropped, lines left-trimmed, trailing blanks
// removed, ended with CR LF and re-indented by 2.
std::string moduleText(const std::string& acc) {
  std::vector<std::string> lines;
  for (const std::string& l : TextToLines(acc)) {
    std::string t = TrimStart(l);
    if (!TrimAll(t).empty()) lines.push_back(TrimEnd(t));
  }
  TToolSource::Indente(lines, 2, 'c');
  return LinesToText(lines);
}

// The "if" words of a statement's text less its "else" words, literals, comments and braced
// blocks left aside: the "if" that an "else" coming after the text would belong to (an "if"
// inside braces is closed with them).
int unboundIfs(const std::string& text) {
  // "if (a) x(); else y();" gives 1 - 1 = 0, while "if (a) if (b) x();" gives 2. A positive result
  // tells ExtraitBloc that a following "else" still belongs to this text.
  int count = 0, depth = 0;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      i = j + 1;
    } else if (text.compare(i, 2, "//") == 0) {
      // When no line end or comment end is found, i becomes npos, which is past any size and ends
      // the loop.
      i = text.find('\n', i);
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t e = text.find("*/", i + 2);
      i = e == std::string::npos ? e : e + 2;
    } else if (identStart(c)) {
      size_t j = i;
      while (j < text.size() && identChar(text[j])) ++j;
      // The identifier is read whole before it is compared, so names such as "elsewhere" or "iffy"
      // do not change the count.
      const std::string word = text.substr(i, j - i);
      if (depth == 0) count += word == "if" ? 1 : word == "else" ? -1 : 0;
      i = j;
    } else if (c == '{' || c == '}') {
      depth += c == '{' ? 1 : -1;
      ++i;
    } else {
      ++i;
    }
  }
  return count;
}

}  // namespace

void TC2A::Ouvre() {
  macroId_ = 0;
  FunctionName = "main";
  decision_ = nullptr;
  BuildEnabled = false;
  Log.clear();
}

void TC2A::Journalise(const std::string& text, uint32_t colour) {
  TConvMessage m;
  m.colour = colour;
  m.text = text;
  Log.push_back(m);
}

// Adds a message to Log. Type 2 is the error level: it raises ErrorFlag, which the parsing loops
// test to stop, and disables building. Types 0 and 1 are dropped while ErrorPanelTall is set, and
// with withLine false the message has neither line nor mark.
void TC2A::Signale(const std::string& message, uint8_t type, bool withLine) {
  int line = -1;
  // The line is the number of line feeds before pos_, so it counts from 0: a cursor on the third
  // line gives 2, shown as "ligne 3". Set pos_ to the place concerned before calling.
  if (withLine) line = static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(std::min(pos_, text_.size())), '\n'));
  if (type <= 1 && ErrorPanelTall) return;
  static const char* const kPrefix[] = {"Conseil", "Attention", "Erreur"};
  static const int kMark[] = {7, 5, 0};
  TConvMessage m;
  m.type = type;
  m.line = line;
  std::string prefix = type <= 2 ? kPrefix[type] : "";
  m.mark = withLine ? (type <= 2 ? kMark[type] : 6) : -1;
  prefix += withLine ? " ligne " + std::to_string(line + 1) + " : " : " : ";
  m.text = prefix + message;
  if (type == 2) {
    ErrorFlag = true;
    BuildEnabled = false;
    m.colour = kRed;
  } else {
    m.colour = kOrange;
  }
  Log.push_back(m);
}

// Rewrites the editor text into the form ConstruitAlgo expects: CR LF line ends, comments and
// blank lines removed, indented, and holding a function. Text with no function definition at all
// is wrapped in one. An empty text is only logged and left as it is.
void TC2A::PrepareTexte(std::string& editorText, const std::string& pageFile) {
  ErrorFlag = false;
  ClearMarks = true;
  if (TrimAll(editorText).empty()) {
    Journalise("Impossible : texte vide..", kOrange);
    return;
  }
  ScopedLanguage c('c');
  std::string text = TToolSource::SansCommentaires(ToCrLf(editorText));
  if (text.find(" " + FunctionName + "(") == std::string::npos) {
    const size_t def = firstDefinition(text);
    if (def != std::string::npos) {
      // An empty main function goes on its own lines in front of the first definition.
      text.insert(def, "void main()\r\n{\r\n// Fonction ajoutée par Plexodesk\r\n}\r\n");
    } else {
      std::string name = ExprToName(FileBaseName(pageFile));
      if (name.empty()) name = "SansNom";
      // FunctionName must follow the wrapper's name, because ConstruitAlgo looks for a header
      // bearing FunctionName and reports an error when there is none.
      FunctionName = name;
      // Braces are added so that the body is found like any other.
      text = "void " + name + "()\r\n{\r\n" + text + "\r\n}\r\n";
      Journalise("Texte encapsulé dans \"" + name + "()\"", kBlue);
    }
  }
  std::vector<std::string> lines = TextToLines(text);
  if (!lines.empty()) TToolSource::SupprimeLignesVides(lines, 0);
  std::erase_if(lines, [](const std::string& l) { return TrimAll(l).empty(); });
  TToolSource::Indente(lines, 2, 'c');
  editorText = LinesToText(lines);
  Journalise("Commentaires et lignes vides supprimés\r\nTexte ré-indenté", kGreen);
  BuildEnabled = true;
}

// Makes a short title by joining the words without blanks and cutting at limit. With limit 11,
// "total = total + 1;" becomes "total=total+1", then "total=total..". An empty text gives "?".
std::string TC2A::Abrege(const std::string& text, int limit) const {
  if (text.empty()) return "?";
  std::string s;
  for (char c : text) {
    if (c == '\r') s += ' ';
    else if (c != '\n') s += c;
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == ';')) s.pop_back();
  if (returnMode_ != 0)
    // The word stays on its own line above the returned value: a title of the value
    // alone ("0") would not say what the module does.
    if (size_t p = s.find("return"); p != std::string::npos) s.replace(p, 6, "return\r\n");
  std::string out;
  int words = 0;
  size_t i = 0;
  while (i < s.size() && words < 255) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) {
      out.append(s, start, i - start);
      ++words;
    }
  }
  // While a "return" is in effect the title may be longer: with limit 11 and returnMode_ 2 the cut
  // comes at 11 + 30 = 41 characters, and no ".." is added.
  out = out.substr(0, static_cast<size_t>(limit + 15 * returnMode_));
  if (returnMode_ == 0 && static_cast<int>(out.size()) == limit) out += "..";
  return out;
}

// Returns the index just past the string or character literal that starts at i, or i itself when
// there is no quote there; callers test for that difference. It is what keeps the ";" in "a;b"
// from ending a statement. An unterminated literal stops at its line end, so the lines after it
// are still parsed. i must be below limit_.
size_t TC2A::SkipLiteral(size_t i) const {
  const char q = text_[i];
  if (q != '"' && q != '\'') return i;
  size_t j = i + 1;
  while (j < limit_) {
    const char c = text_[j];
    if (c == '\r' || c == '\n') return j;
    if (c == '\\') {
      // The character after a backslash is stepped over, so \" does not close the literal; the
      // bound keeps j inside the function when the backslash comes last.
      j = std::min(j + 2, limit_);
      continue;
    }
    if (c == q) return j + 1;
    ++j;
  }
  return limit_;
}

// Creates a module and places it at the current row and column, so callers move row_ and column_
// first. Returns null after raising an error when the box gives no more figures; callers must test
// for it.
TFigure* TC2A::NewModule(uint8_t type) {
  TFigure* m = box_->Pbx().NewFigure(type, true);
  if (!m) {
    Signale("Trop de modules : un algorigramme en compte " + std::to_string(TOBox::kMaxModules) + " au plus", 2, true);
    return nullptr;
  }
  PlaceCase(*m);
  return m;
}

// Turns row_ and column_ into drop coordinates. At Zoom 0 a row is 288 >> 1 = 144 high, and as
// modules are emitted two rows apart they sit 288 apart; at Zoom 1 these become 72 and 144.
void TC2A::PlaceCase(TFigure& module) {
  const TOBox& b = *box_;
  const int32_t columnWidth = (b.ModuleWidth + 98) >> (b.Zoom + 1);
  const int32_t rowHeight = 288 >> (b.Zoom + 1);
  // A function too long for the page goes on at the top of new columns to the right.
  if (rowHeight * row_ + 32 + 2 * module.Height > (b.PageHeight >> b.Zoom)) {
    // baseColumn_ moves along with column_, because Join and the next function start again from
    // baseColumn_ and would otherwise go back to the full columns.
    baseColumn_ += 4;
    column_ += 4;
    row_ = 1;
  }
  const int32_t x = columnWidth * column_ + 82;
  const int32_t y = rowHeight * row_ + 32;
  if (x + module.Width > (b.PageWidth >> b.Zoom))
    Signale("Le texte est trop long : l'algorigramme dépasse la largeur de la page", 2, true);
  PlaceConvertedModule(*box_, module, x, y);
}

// Looks ahead for token after any blanks without moving pos_, so a caller that accepts the token
// has to consume it itself. token must not be empty.
bool TC2A::Suit(const std::string& token) const {
  size_t p = pos_;
  while (p < limit_ && static_cast<unsigned char>(text_[p]) <= 32) ++p;
  if (text_.compare(p, token.size(), token) != 0) return false;
  // A word stands alone: "elsewhere" is not "else".
  if (identStart(token[0]) && p + token.size() < text_.size() && identChar(text_[p + token.size()])) return false;
  return true;
}

// Copies code into acc_ until something the statement loop must act on, and leaves pos_ just after
// it. A ";" is kept in acc_; a keyword or a "}" is consumed but not copied. Braces keep depth_ up
// to date, and Nothing means limit_ was reached.
TC2A::Found TC2A::Scrute() {
  static const std::pair<const char*, Found> kKeywords[] = {
      {"break", Found::Break}, {"continue", Found::Continue}, {"case", Found::Case},
      {"default", Found::Default}, {"do", Found::Do},         {"else", Found::Else},
      {"for", Found::For},     {"if", Found::If},             {"switch", Found::Switch},
      {"while", Found::While}};
  while (pos_ < limit_) {
    const char c = text_[pos_];
    if (const size_t j = SkipLiteral(pos_); j != pos_) {
      acc_.append(text_, pos_, j - pos_);
      pos_ = j;
      continue;
    }
    if (c == ';') {
      acc_ += c;
      ++pos_;
      return Found::Semicolon;
    }
    if (c == '}') {
      --depth_;
      ++pos_;
      return Found::Close;
    }
    if (c == '{') ++depth_;
    // A word may only start where the character before is not part of an identifier; otherwise the
    // tail of something like "2if" would pass for a keyword.
    if (identStart(c) && (pos_ == 0 || !identChar(text_[pos_ - 1]))) {
      size_t j = pos_;
      while (j < limit_ && identChar(text_[j])) ++j;
      const std::string word = text_.substr(pos_, j - pos_);
      for (const auto& [k, found] : kKeywords)
        if (word == k) {
          pos_ = j;
          return found;
        }
      if (word == "return") {
        // Lasts for two EmetSequence calls: the module of the "return" itself and the one after
        // it, often the end module, whose title may then reach 11 + 15 = 26 characters.
        returnMode_ = 2;
        if (start_ && start_->Title == FunctionName) Signale("Sortie de \"" + FunctionName + "\"", 1, true);
      }
      acc_ += word;
      pos_ = j;
      continue;
    }
    acc_ += c;
    ++pos_;
  }
  return Found::Nothing;
}

// Returns the text from pos_ through the ")" that matches the first "(", leading blanks included,
// and leaves pos_ after it. For " (a > (b))" the count goes 1, 2, 1, 0 and the whole text comes
// back. Parentheses inside literals are not counted. On failure the result is empty and ErrorFlag
// is set, so callers check the flag before using it.
std::string TC2A::ExtraitParentheses() {
  const size_t start = pos_;
  while (pos_ < limit_ && static_cast<unsigned char>(text_[pos_]) <= 32) ++pos_;
  if (pos_ >= limit_ || text_[pos_] != '(') {
    Signale("\"(\" attendu", 2, true);
    return {};
  }
  int open = 0;
  while (pos_ < limit_) {
    if (const size_t j = SkipLiteral(pos_); j != pos_) {
      pos_ = j;
      continue;
    }
    const char c = text_[pos_++];
    if (c == '(') ++open;
    else if (c == ')' && --open == 0) return text_.substr(start, pos_ - start);
  }
  Signale("\")\" manquante", 2, true);
  return {};
}

// Consumes one statement or braced block and returns its code without the outer braces. From depth
// 1, "{ a; b; }" raises depth_ to 2, passes both ";", and ends when "}" brings it back to 1,
// giving "a; b;". depth_ leaves with the value it came in with, which the statement loop relies on
// to see the end of the function.
std::string TC2A::ExtraitBloc() {
  const int noted = depth_;
  const bool braced = Suit("{");
  const size_t start = pos_;
  bool ended = false;
  while (pos_ < limit_ && !ended) {
    if (const size_t j = SkipLiteral(pos_); j != pos_) {
      pos_ = j;
      continue;
    }
    const char c = text_[pos_++];
    // A ";" ends an unbraced block only at its own depth: one inside a braced part of it
    // belongs to that part.
    if (c == ';') ended = !braced && depth_ == noted;
    else if (c == '{') ++depth_;
    else if (c == '}') ended = --depth_ <= noted;
  }
  if (!ended) {
    Signale("Bloc non terminé : \";\" ou \"}\" manquant", 2, true);
    return {};
  }
  // An unbraced statement that holds an "if" still without its "else" takes the "else"
  // that follows, as C binds it: to the nearest "if" that has none.
  while (!braced && unboundIfs(text_.substr(start, pos_ - start)) > 0 && Suit("else")) {
    while (pos_ < limit_ && static_cast<unsigned char>(text_[pos_]) <= 32) ++pos_;
    pos_ += 4;
    // The returned text is dropped: the call serves only to move pos_ past the statement of the
    // "else", as the block is cut from start to pos_ afterwards. For the body "if (b) x(); else
    // y();" the first pass stops after "x();", this call takes in "y();", and the count falls to
    // 0, so a further "else" is left to the outer "if".
    ExtraitBloc();
    if (ErrorFlag) return {};
  }
  std::string block = TrimAll(text_.substr(start, pos_ - start));
  if (block.size() >= 2 && block.front() == '{' && block.back() == '}') block = TrimAll(block.substr(1, block.size() - 2));
  return block;
}

// Closes an alternative by linking the ends of both branches to target, the first module after it,
// then clears the branch state and goes back to the base column. decision_, yesEnd_ and noEnd_
// must still describe that alternative.
void TC2A::Join(TFigure* target) {
  joinPending_ = false;
  box_->RouteLink(yesEnd_, target, 0);
  // When the No branch is empty its end is the decision itself, and the link must then leave by
  // output 1; a module at the end of a branch leaves by output 0.
  box_->RouteLink(noEnd_, target, noEnd_ == decision_ ? 1 : 0);
  column_ = baseColumn_;
  const char id = decision_ ? StructChar(*decision_, 1) : '0';
  if (id != '0') BuildMacroCode(*box_, id);
  decision_ = yesEnd_ = noEnd_ = nullptr;
}

// Turns the code gathered in acc_ into a sequence module and empties acc_. Returns null when there
// was nothing worth a module or when none could be created; only the second sets ErrorFlag, so
// callers check both.
TFigure* TC2A::EmetSequence(const std::string& title, bool link, uint8_t look, bool force) {
  TFigure* made = nullptr;
  // Needing more than one character drops a lone ";", such as the one left after a block; force
  // overrides this for the end module.
  if (TrimAll(FlattenLines(acc_, " ")).size() > 1 || force) {
    row_ += 2;
    TFigure* previous = last_;
    made = NewModule(ftSequence);
    if (made) {
      last_ = made;
      // After an alternative the flow comes from its two branch ends, and last_ is null, so Join
      // replaces the plain link. link is false for the first module of an "else", which the caller
      // links from the decision's output 1.
      if (joinPending_) Join(made);
      else if (link) box_->RouteLink(previous, made, 0);
      made->Text = moduleText(acc_);
      made->Title = title.empty() ? Abrege(made->Text, 11) : title;
      if (made->Symbol.empty()) made->Symbol = ExprToName(made->Title);
      made->Hint = made->Text;
      if (look != 0) made->Look = look;
      // Inside an alternative the title gives way to the structure's id and member, for example
      // "A:B" for id A and member B. Symbol is filled in before this so that it still comes from
      // the descriptive title.
      if (ifMode_ && macroId_) {
        const char member = NextMacroMember(*box_, macroId_);
        made->Title = std::string{macroId_, ':', member};
        made->Structure = std::string{macroId_, member, '2'};
      }
    }
  }
  acc_.clear();
  if (returnMode_ > 0) --returnMode_;
  return made;
}

void TC2A::EmetTest(const std::string& condition) {
  row_ += 2;
  TFigure* t = NewModule(ftDecision);
  if (!t) return;
  // Join reads decision_ and then clears it, so the new decision may be stored only afterwards.
  // With two alternatives in a row, this test is the module where the branches of the first one
  // meet.
  if (joinPending_) Join(t);
  else box_->RouteLink(last_, t, 0);
  decision_ = t;
  last_ = t;
  t->Text = condition;
  t->Title = Abrege(condition, 9);
  t->Symbol = ExprToName(condition);
  t->Hint = t->Text;
  t->Gauche = 0;
  if (ifMode_) {
    // AbortFlag is cleared around the call and then restored, so that "no id left" can be told
    // from an abort raised earlier, and the earlier one is not lost.
    const uint8_t saved = AbortFlag;
    AbortFlag = 0;
    const char id = NewMacroId(*box_, false);
    const bool full = AbortFlag != 0;
    AbortFlag = saved;
    if (full) {
      Signale("Trop d'alternatives : 62 au plus par algorigramme", 2, true);
      return;
    }
    macroId_ = id;
    t->Title = std::string{id, ':', 'A'};
    t->Hint = std::string("Structure ") + id;
    t->Structure = std::string{id, 'A', '2'};
  }
}

// Adds the end module, titled with the function's name. The module is made as a sequence first, so
// that it goes through the same placing, linking and pending Join as any other, and then changes
// type.
void TC2A::TermineFonction() {
  acc_ = name_;
  TFigure* e = EmetSequence("", true, 0, true);
  if (!e) return;
  e->SetTyp(ftEnd);
  // The text is kept only when the title does not show it whole: "main" is cleared, while
  // "calculeMoyenne", cut to "calculeMoye..", keeps its full name in the text.
  if (e->Text.find(e->Title) != std::string::npos) e->Text.clear();
  e->Symbol.clear();
  end_ = e;
}

// Builds the modules of one body, from depth_ 1 until its closing brace brings depth_ to 0 or an
// error is raised. Each pass first emits the plain code met before the keyword, which also empties
// acc_ for the handling of the keyword itself.
void TC2A::AnalyseInstructions() {
  while (!ErrorFlag) {
    const Found found = Scrute();
    // The code of a module turned into a sub-flowchart has no closing brace of its own, so with
    // subMode_ set the end of the text is a normal end.
    if (found == Found::Nothing && depth_ >= 1 && !subMode_) {
      while (pos_ > 0 && static_cast<unsigned char>(text_[pos_ - 1]) <= 32) --pos_;
      Signale("\"}\" manquante à la fin de la fonction \"" + name_ + "\"", 2, true);
      break;
    }
    if (found == Found::Nothing || depth_ < 1) break;
    EmetSequence("", true, 0);
    if (ErrorFlag) break;
    switch (found) {
      case Found::Case:
        Signale("case hors switch", 2, true);
        break;
      case Found::Break:
      case Found::Continue:
        Signale("break/continue hors de toute itération", 2, true);
        break;
      case Found::Else:
        Signale("else sans if\rPour des alternatives imbriquées ou en cascade, utiliser des accolades pour"
                "délimiter les différents blocs: {..}",
                2, true);
        break;
      case Found::For:
      case Found::While:
        if (found == Found::While && doPending_) {
          // The condition of a do..while loop, up to its ";".
          doPending_ = false;
          // acc_ is empty here, so this scan leaves just the condition and its ";" in it: " (i <
          // 3);" becomes "}" and then "while (i < 3);" in the module that closes the loop.
          Scrute();
          acc_ = "}\r\nwhile" + acc_;
          EmetSequence(std::string("DO..WHILE ") + doLetter_, true, flIterationEnd);
          ++doLetter_;
        } else {
          const bool isFor = found == Found::For;
          const std::string head = ExtraitParentheses();
          if (ErrorFlag) break;
          // Taken by reference so that the opening and closing modules carry the same title, such
          // as "FOR A", and the letter advances only after both are made.
          char& letter = isFor ? forLetter_ : whileLetter_;
          const std::string title = (isFor ? "FOR " : "WHILE.. ") + std::string(1, letter);
          acc_ = (isFor ? "for" : "while") + head + "\r\n{";
          EmetSequence(title, true, flIterationBegin);
          // The loop body becomes a single sequence, with the statements nested in it kept as
          // text. SequencesEnSousAlgos can later offer such a module for a sub-flowchart.
          acc_ = ExtraitBloc();
          if (ErrorFlag) break;
          EmetSequence("", true, 0);
          acc_ = isFor ? "} // Fin de boucle for" : "} // Fin de boucle while";
          EmetSequence(title, true, flIterationEnd);
          ++letter;
        }
        break;
      case Found::Do:
        acc_ = "do\r\n{";
        EmetSequence(std::string("DO..WHILE ") + doLetter_, true, flIterationBegin);
        // Tells the loop that the next "while" closes this "do" instead of opening an iteration.
        doPending_ = true;
        acc_ = ExtraitBloc();
        if (!ErrorFlag) EmetSequence("", true, 0);
        break;
      case Found::Switch: {
        // The whole statement, from its keyword through the brace that closes its body.
        const size_t start = pos_ - 6;
        int level = 0;
        bool closed = false;
        while (pos_ < limit_ && !closed) {
          if (const size_t j = SkipLiteral(pos_); j != pos_) {
            pos_ = j;
            continue;
          }
          const char c = text_[pos_++];
          // Only the "}" that returns level to 0 closes the statement. A ";" met at level 0 means
          // the switch has no braced body, and closed stays false for the error below.
          if (c == '{') ++level;
          else if (c == '}') closed = --level == 0;
          else if (c == ';' && level == 0) break;
        }
        if (!closed) {
          Signale("switch sans bloc {..}", 2, true);
          break;
        }
        acc_ = text_.substr(start, pos_ - start);
        EmetSequence(std::string("SWITCH ") + switchLetter_, true, 0);
        ++switchLetter_;
        break;
      }
      case Found::If: {
        // Must be set before the test is emitted: it is what gives the decision and the modules of
        // its branches a common structure id.
        ifMode_ = true;
        std::string condition = TrimAll(ExtraitParentheses());
        if (ErrorFlag) break;
        condition = TrimAll(condition.substr(1, condition.size() - 2));
        EmetTest(condition);
        if (ErrorFlag) break;
        if (Suit(";")) {
          Signale("IF terminé prématurément. \";\" superflu ?", 2, true);
          break;
        }
        bool yesEmpty = Suit("else");
        if (yesEmpty) {
          yesEnd_ = decision_;
          row_ += 1;
        } else {
          acc_ = ExtraitBloc();
          if (ErrorFlag) break;
          TFigure* yes = EmetSequence("", true, 0);
          if (ErrorFlag) break;
          last_ = nullptr;
          // An empty Yes branch ends at the decision itself, so Join links its output 0 straight
          // to the module that follows.
          yesEnd_ = yes ? yes : decision_;
          yesEmpty = yes == nullptr;
        }
        bool withElse = Suit("else");
        if (withElse) {
          // Consumes the "else" keyword. The blanks it gathers on the way are cleared so that they
          // do not enter the next module.
          Scrute();
          acc_.clear();
          if (yesEmpty && Suit(";")) {
            Signale("IF terminé prématurément. \";\" superflu ?", 2, true);
            break;
          }
          // "else ;" counts as no "else" at all. The ";" stays in the text, and the next scan
          // finds it alone, too short to make a module.
          withElse = !Suit(";");
        }
        if (!withElse) {
          ++column_;
          noEnd_ = decision_;
          if (widthState_ == 2) widthState_ = 3;
        } else {
          // widthState_ is the number of columns the function takes: 2 without alternatives, 3
          // with a plain "if", 4 once there is an "else". ConstruitFonction moves the next
          // function right by that much.
          widthState_ = 4;
          column_ += 2;
          // Undoes the row step of the Yes module, so the No module lands beside it: with Yes on
          // row 6, row_ goes back to 4 and EmetSequence brings it to 6 again.
          row_ -= 2;
          acc_ = ExtraitBloc();
          if (ErrorFlag) break;
          TFigure* no = EmetSequence("", false, 0);
          if (ErrorFlag) break;
          if (no) box_->RouteLink(decision_, no, 1);
          noEnd_ = no ? no : decision_;
          last_ = nullptr;
          column_ -= 2;
        }
        ifMode_ = false;
        // The branches are not joined yet, as the module where they meet does not exist. The next
        // module emitted, be it a test, a sequence or the end module, does it.
        joinPending_ = true;
        break;
      }
      default:
        break;
    }
    if (pos_ >= limit_) {
      if (depth_ >= 1 && !ErrorFlag && !subMode_) Signale("\"}\" manquante à la fin de la fonction \"" + name_ + "\"", 2, true);
      break;
    }
  }
}

// Converts the function whose header starts at headerPos and whose text ends at limit. The main
// one uses the start module made by Initialise, while the others get their own, in columns to the
// right of the previous function. Parameters and leading local declarations go into the start
// module's text, and the rest of the body becomes modules.
void TC2A::ConstruitFonction(bool main, size_t headerPos, size_t limit) {
  end_ = nullptr;
  returnMode_ = 0;
  doPending_ = false;
  whileLetter_ = doLetter_ = 'A';
  decision_ = yesEnd_ = noEnd_ = nullptr;
  joinPending_ = false;
  ifMode_ = false;
  pos_ = headerPos;
  limit_ = limit;

  size_t eol = text_.find("\r\n", pos_);
  if (eol == std::string::npos || eol > limit_) eol = limit_;
  const size_t close = text_.rfind(')', eol);
  const std::string header = TrimAll(text_.substr(pos_, close != std::string::npos && close > pos_ ? close - pos_ : 0));
  std::string typePrefix;
  std::string name = name_;
  for (uint16_t w = 1; w <= 3; ++w) {
    const std::string word = NthWord(w, header, 2 | 64);
    if (word.empty()) break;
    // The name is the first of up to three words that is not a type word: "unsigned long calc"
    // gives the name "calc" and the type prefix "unsigned long ".
    if (!isTypeWord(word)) {
      name = word;
      break;
    }
    typePrefix += word + " ";
  }
  TFigure* s = start_;
  if (!main) {
    baseColumn_ += widthState_;
    widthState_ = 2;
    column_ = baseColumn_;
    row_ = 0;
    box_->PendingTitle = name;
    s = NewModule(ftStart);
    box_->PendingTitle.clear();
    if (!s) return;
    if (WordPos("interrupt", header, false) > 0) {
      s->Kind = snInterruptSubProgram;
      s->Title = "Interruption";
    } else {
      s->Kind = snSubProgram;
    }
  } else {
    s->Title = name;
  }
  name_ = name;
  start_ = s;
  last_ = s;

  // Parameters: one "P " line per ";"-separated group; a lone "void" declares none.
  if (const size_t open = header.find('('); open != std::string::npos) {
    std::string params = TrimAll(header.substr(open + 1, 255));
    if (!params.empty() && params != "void") {
      params = "P " + params;
      // "int a; int b" becomes "P int a;" and "P int b;" on two lines, the doubled blank after the
      // second "P" being collapsed below. Parameters separated by commas stay together on one "P "
      // line.
      replaceAll(params, ";", ";\r\nP ");
      params += ";";
      CollapseRepeats(params, ' ');
      s->Text += params;
    }
  }

  // Past the first "{" after the header, then the local declarations.
  size_t brace = std::string::npos;
  for (size_t p = pos_; p < limit_; ++p) {
    if (const size_t j = SkipLiteral(p); j != p) {
      // One less than the end of the literal, because the loop adds 1 before the next test.
      p = j - 1;
      continue;
    }
    if (text_[p] == '{') {
      brace = p;
      break;
    }
  }
  if (brace == std::string::npos) {
    Signale("\"{\" introuvable après l'en-tête de \"" + name + "\"", 2, true);
    return;
  }
  pos_ = brace + 1;
  // Stops at the first line that is neither blank nor a declaration. A declaration further down is
  // left to the statement loop, which treats it like any other statement.
  while (pos_ < limit_) {
    size_t e = text_.find("\r\n", pos_);
    if (e == std::string::npos || e > limit_) e = limit_;
    const std::string line = TrimAll(text_.substr(pos_, e - pos_));
    const size_t next = std::min(e + 2, limit_);
    if (line.empty()) {
      pos_ = next;
    } else if (isDeclaration(line)) {
      s->Text += "\r\nL " + line;
      pos_ = next;
    } else {
      break;
    }
  }
  s->Symbol = name + " " + typePrefix;
  // The opening brace has just been passed, so its matching "}" brings depth_ to 0 and ends the
  // statement loop.
  depth_ = 1;
  AnalyseInstructions();
  if (!ErrorFlag) TermineFonction();
}

// Resets the parser for a new text and creates the first start module in box. Clearing ErrorFlag
// here lets a batch go on with the next module after one that failed. start_ is null when the
// module could not be made, which callers have to test.
void TC2A::Initialise(TOBox& box, const std::string& editorText) {
  box_ = &box;
  ErrorFlag = false;
  widthState_ = 2;
  column_ = baseColumn_ = row_ = 0;
  forLetter_ = switchLetter_ = whileLetter_ = doLetter_ = 'A';
  acc_.clear();
  name_.clear();
  macroId_ = 0;
  start_ = nullptr;
  text_ = TToolSource::SansCommentaires(ToCrLf(editorText));
  pos_ = 0;
  limit_ = text_.size();
  start_ = NewModule(ftStart);
}

// Works in two passes over the text: the first notes where each header starts and collects the
// lines before the first function, the second builds the target function and then the others. An
// error left by PrepareTexte, or raised by any function, makes it return false with the document's
// content unchanged.
bool TC2A::ConstruitAlgo(TOBox& box, const std::string& editorText) {
  if (ErrorFlag) return false;
  RouteEnabled = false;
  ScopedLanguage c('c');
  // The flowchart is built aside and replaces the document only when it was built whole.
  TOBox scratch(TPrinterPage{box.PageWidth, box.PageHeight});
  CopyLayout(scratch, box);
  Initialise(scratch, editorText);
  if (!start_) return false;

  size_t target = std::string::npos;
  std::vector<size_t> headers, others;
  bool inFunctions = false;
  for (size_t i = 0; i < text_.size();) {
    size_t e = text_.find("\r\n", i);
    if (e == std::string::npos) e = text_.size();
    const std::string line = TrimAll(text_.substr(i, e - i));
    if (!line.empty()) {
      if (isHeader(line)) {
        inFunctions = true;
        const size_t at = text_.find_first_not_of(" \t", i);
        bool isTarget = false;
        for (uint16_t w = 1; w <= 3; ++w) isTarget |= NthWord(w, line, 2 | 64) == FunctionName;
        // Each header is noted, even of a function that will not be converted, because limitOf
        // ends a function at the next header. They are added in text order, which upper_bound
        // needs.
        headers.push_back(at);
        if (isTarget) {
          if (target == std::string::npos) target = at;
        } else if (others.size() < kMaxFunctions) {
          others.push_back(at);
        } else {
          // Signale takes its line number from pos_, so the cursor is put on the skipped function
          // first.
          pos_ = at;
          Signale("Plus de " + std::to_string(kMaxFunctions) + " fonctions : \"" + NthWord(2, line, 2 | 64) +
                      "\" n'est pas convertie",
                  1, true);
        }
      } else if (!inFunctions) {
        // Lines ahead of the first header go into the main start module, declarations marked "G "
        // and others, such as preprocessor lines, as they are.
        start_->Text += (isDeclaration(line) ? "G " : "") + line + "\r\n";
      }
    }
    i = e + 2;
  }
  auto limitOf = [&](size_t header) {
    auto next = std::upper_bound(headers.begin(), headers.end(), header);
    return next == headers.end() ? text_.size() : *next;
  };
  if (target == std::string::npos) {
    Signale("Fonction \"" + FunctionName + "\" introuvable", 2, false);
  } else {
    ConstruitFonction(true, target, limitOf(target));
    for (size_t p : others) {
      if (ErrorFlag) break;
      ConstruitFonction(false, p, limitOf(p));
    }
  }
  // These pointers lead to scratch and its figures, which end with this call, so they are cleared
  // on success and on failure alike.
  box_ = nullptr;
  start_ = end_ = last_ = decision_ = yesEnd_ = noEnd_ = nullptr;
  if (ErrorFlag) {
    box.ErrorMarks = true;
    return false;
  }
  ReplaceDocument(box, scratch);
  RouteEnabled = true;
  return true;
}

// Builds the code of one module as a flowchart of its own, saves it next to parentFile, and turns
// the module into a call to that file. batch skips the first question but not the one about
// replacing a file. The module is changed only after the save has worked, so a refusal or a
// failure leaves its text, title and look as they were.
bool TC2A::SequenceEnSousAlgo(TOBox& box, TFigure* module, bool batch, const std::string& parentFile) {
  if (!module || parentFile.empty()) return false;
  const uint8_t savedAbort = AbortFlag;
  AbortFlag = 0;
  const char id = NewMacroId(box, true);
  const bool full = AbortFlag != 0;
  AbortFlag = savedAbort;
  if (full) return false;
  const std::string parent = toStoredPath(parentFile);
  const std::string base = FileBaseName(parent);

  // The module's code is built like a function body on a page of its own.
  ScopedLanguage c('c');
  TOBox sub(TPrinterPage{box.PageWidth, box.PageHeight});
  CopyLayout(sub, box);
  const std::string code = module->Text;
  Initialise(sub, code);
  if (!start_) return false;
  name_ = "[" + module->Title + "]";
  start_->Title = name_;
  start_->Kind = snSharedProcess;
  last_ = start_;
  end_ = decision_ = yesEnd_ = noEnd_ = nullptr;
  joinPending_ = ifMode_ = doPending_ = false;
  returnMode_ = 0;
  depth_ = 1;
  subMode_ = true;
  AnalyseInstructions();
  subMode_ = false;
  if (!ErrorFlag) TermineFonction();
  box_ = nullptr;
  start_ = end_ = last_ = decision_ = yesEnd_ = noEnd_ = nullptr;
  if (ErrorFlag) return false;

  if (!batch && !ShowMsg("Cet algorigramme peut faire partie d'un ensemble hiérarchique\rd'algorigrammes décrivant le "
                         "processus \"" + base + "\".\r\rIncorporer l'algorigramme dans le processus \"" + base + "\" ?",
                         1))
    return false;
  // The dot is added only once, so nested ids line up after it: "tri" with id B gives "tri.B", and
  // "tri.B" with id C gives "tri.BC".
  const std::string name = base + (base.find('.') == std::string::npos ? "." : "") + std::string(1, id);
  const std::string stored = storedFolder(parent) + name + ".alm";
  const std::string real = resolvePath(stored);
  std::error_code ec;
  // A sub-flowchart edited by hand is not lost without the user's leave.
  if (std::filesystem::exists(real, ec) &&
      !ShowMsg("Le fichier \"" + name + ".alm\" existe déjà.\rLe remplacer ?", 1))
    return false;
  // The program text stored with it: a header line (a call skips the first line), then the
  // module's code.
  if (!SaveBinary(sub, real, "/** Plexo Desk - " + name + " **/\r\n" + code)) return false;
  module->Look = flCall;
  module->File = stored;
  module->Title = "Sous structure\r\n" + std::string(1, id);
  box.Pbx().Modified = true;
  box.Repaint();
  SubFlowcharts.push_back(real);
  return true;
}

// Offers to convert the modules whose code holds a control keyword, up to 51 at a time, after one
// question listing their titles. Returns how many were converted; one that fails does not stop the
// rest. Nothing is converted when parentFile is empty.
int TC2A::SequencesEnSousAlgos(TOBox& box, const std::string& processName, const std::string& parentFile) {
  constexpr size_t kMaxOffered = 51;
  std::vector<TFigure*> modules;
  std::string titles;
  size_t left = 0;
  for (const auto& m : box.Pbx().Components()) {
    if (!HasControlKeyword(*m)) continue;
    if (modules.size() == kMaxOffered) {
      ++left;
      continue;
    }
    modules.push_back(m.get());
    titles += FlattenLines(m->Title, " ") + "\r";
  }
  if (modules.empty()) {
    if (!processName.empty()) ShowMsg("Aucune séquence ne peut être\rconvertie en algorigramme.", 0);
    return 0;
  }
  std::string text = (modules.size() == 1 ? "Le texte de la séquence:\r" : "Le texte des séquences:\r") + titles +
                     "sera converti en sous-algorigramme\r" + "du processus principal " + processName + "\r\r";
  if (left > 0)
    text += std::to_string(left) + " autre(s) séquence(s) au-delà de " + std::to_string(kMaxOffered) +
            " ne sera(ont) pas convertie(s).\r\r";
  if (!ShowMsg(text + "Continuer ?", 1) || parentFile.empty()) return 0;
  int converted = 0;
  for (TFigure* m : modules) converted += SequenceEnSousAlgo(box, m, true, parentFile) ? 1 : 0;
  return converted;
}
