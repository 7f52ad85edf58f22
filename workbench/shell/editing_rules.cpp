/*
 * Supplies the text rules behind editing algorithms and module code, without any window: keyword
 * spelling, code skeletons, titles, register lists and interrupt vectors. KeywordEdits describes
 * its replacements as positions in the original text, and ApplyEdits and CaretAfterEdits both work
 * from that one list, which must be in ascending order without overlaps. Skeletons are picked by a
 * language letter, 'b', 'c' or 'p'. SimplifyTitles and the two Complete functions change the
 * modules handed to them.
 */
#include "shell/editing_rules.h"

#include <algorithm>

#include "codegen/tool_source.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "platform/codec.h"
#include "platform/ini_file.h"

namespace {

// Letters (accented ones of Windows-1252 included), digits and "_" make words.
bool isWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_') return true;
  // From 0xC0 up Windows-1252 holds letters, except the multiplication sign 0xD7 and the division
  // sign 0xF7.
  return u >= 0xC0 && u != 0xD7 && u != 0xF7;
}

struct Spelling {
  const char* typed;    // lower case
  const char* written;  // the keyword as written
};

// The keywords and the spellings typed without their accents or back quote.
const std::vector<Spelling>& spellings() {
  static const std::vector<Spelling> list = [] {
    std::vector<Spelling> s;
    // Static because the list keeps c_str() pointers into these strings after the lambda returns.
    // The pointers are taken only once the vector is full, since growing it could move the
    // characters of short strings.
    static std::vector<std::string> lower;
    lower.reserve(AlgorithmKeywords().size());
    for (const std::string& k : AlgorithmKeywords()) lower.push_back(cp1252Lower(k));
    for (size_t i = 0; i < lower.size(); ++i) s.push_back({lower[i].c_str(), AlgorithmKeywords()[i].c_str()});
    for (const char* typed : {"jusqu'a", "jusqua", "jusquà", "jusqu'à"}) s.push_back({typed, "Jusqu`à"});
    // Typed without accents; the compounds too, since only whole words are rewritten.
    s.push_back({"iterer", "Itérer"});
    s.push_back({"finiterer", "FinItérer"});
    s.push_back({"repeter", "Répéter"});
    s.push_back({"repetertoujours", "RépéterToujours"});
    s.push_back({"finrepetertoujours", "FinRépéterToujours"});
    return s;
  }();
  return list;
}

}  // namespace

const std::vector<std::string>& AlgorithmKeywords() {
  static const std::vector<std::string> words = {
      "Alors", "Faire", "FinItérer", "FinSi", "FinRépéterToujours", "FinTantQue", "Itérer",
      "Jusqu`à", "Répéter", "RépéterToujours", "Si", "Sinon", "SortirSi", "TantQue"};
  return words;
}

// Tries the spellings only where a word begins. "si x=1 alors" gives two edits: 2 bytes at 0
// become "Si" and 5 bytes at 7 become "Alors".
std::vector<TTextEdit> KeywordEdits(const std::string& text) {
  std::vector<TTextEdit> edits;
  // Offsets are shared between text and lower, so lowering must keep every byte at its place.
  const std::string lower = cp1252Lower(text);
  size_t i = 0;
  while (i < text.size()) {
    if (!isWordByte(text[i]) || (i > 0 && isWordByte(text[i - 1]))) {
      ++i;
      continue;
    }
    // The longest spelling that covers a whole word here.
    const Spelling* best = nullptr;
    size_t bestLen = 0;
    for (const Spelling& s : spellings()) {
      const size_t n = std::char_traits<char>::length(s.typed);
      if (n <= bestLen || lower.compare(i, n, s.typed) != 0) continue;
      // Refuses a match that stops inside a word: "si" does not count at the start of "sinon".
      if (i + n < text.size() && isWordByte(text[i + n])) continue;
      best = &s;
      bestLen = n;
    }
    if (best) {
      // A keyword already written correctly gives no edit, so an empty list means nothing to
      // change. Jumping past the match keeps the edits ordered and apart.
      if (text.compare(i, bestLen, best->written) != 0) edits.push_back({i, bestLen, best->written});
      i += bestLen;
    } else {
      while (i < text.size() && isWordByte(text[i])) ++i;
    }
  }
  return edits;
}

// Copies the untouched text between edits and puts each replacement in place of its range.
// Positions refer to the original text; an edit starting before the previous one's end would make
// the unsigned length wrap.
std::string ApplyEdits(const std::string& text, const std::vector<TTextEdit>& edits) {
  std::string out;
  size_t from = 0;
  for (const TTextEdit& e : edits) {
    out.append(text, from, e.pos - from);
    out += e.text;
    from = e.pos + e.len;
  }
  out.append(text, from, std::string::npos);
  return out;
}

// A caret inside or at the end of a replaced word goes to the end of the new word; one further on
// moves by the difference in length. With "jusqua" (6 bytes) replaced by "Jusqu`à" (7), carets 3
// and 6 both become 7, and 8 becomes 9.
size_t CaretAfterEdits(size_t caret, const std::vector<TTextEdit>& edits) {
  size_t shifted = caret;
  for (const TTextEdit& e : edits) {
    if (e.pos >= caret) break;
    if (caret <= e.pos + e.len)
      shifted = shifted - (caret - e.pos) + e.text.size();
    else
      shifted = shifted - e.len + e.text.size();
  }
  return shifted;
}

std::optional<std::string> CKeywordFor(const std::string& keyword) {
  // These keywords have no C keyword to offer, which nullopt tells apart from a word returned
  // unchanged at the end.
  if (WordPos(keyword, " Alors FinSi FinTantQue Répéter Jusqu`à SortirSi ", false) > 0) return std::nullopt;
  // C keywords are lower case; the C reader knows them only so.
  if (keyword == "TantQue") return "while";
  if (keyword == "Faire" || keyword == "Itérer") return "do";
  if (keyword == "FinRépéterToujours" || keyword == "FinItérer") return "while(1);";
  if (keyword == "Si") return "if";
  if (keyword == "Sinon") return "else";
  return keyword;
}

std::string IterationCaption(char language) {
  return language == 'p' ? "Quelle itération utiliser ?" : "Quelle iterration utiliser ?";
}

// The choices are separated by "|" and their order must match the columns of IterationSkeleton: 0
// While, 1 Repeat or Do, 2 For. "Aucune" falls outside the table and so gives no code.
std::string IterationChoices(char language) {
  switch (language) {
    case 'b': return "While .. |Repeat .. Until|For .. To .. Step .. Next ..|Aucune|";
    case 'c': return "While .. |Do .. While|For(initialisation;condition;variation)|Aucune|";
    case 'p': return "While .. |Repeat .. Until|For .. To .. Do ..|Aucune|";
    default: return "Aucune|";
  }
}

std::string IterationSkeleton(char language, int choice) {
  static const char* const kCode[3][3] = {
      {"While i<10\r\n  inc i\r\nEndWhile", "Repeat\r\n  inc i\r\nUntil i>9", "For i=0 to 10 Step 2\r\n\r\nNext i"},
      // C is written in lower case, each loop body between braces.
      {"while (i <= 10)\r\n{\r\n  i++ ;\r\n}", "do\r\n{\r\n  i++ ;\r\n} while ( i <= 10 ) ;",
       "for (i=0 ; i < 10 ; i++ )\r\n{\r\n---\r\n}\r\n"},
      {"While i<=10\r\nBegin\r\n  inc( i ) ;\r\nEnd ;", "Repeat\r\n  inc( i )\r\nUntil i>9",
       "For i=0 to 10 Do\r\nBegin\r\n---\r\nEnd ;"},
  };
  const int row = language == 'b' ? 0 : language == 'c' ? 1 : language == 'p' ? 2 : -1;
  if (row < 0 || choice < 0 || choice > 2) return {};
  return kCode[row][choice];
}

std::string SelectorSkeleton(char language, const std::string& name) {
  std::string code;
  switch (language) {
    case 'b':
      // Each If stands in the Else of the one before, hence the three EndIf lines after the loop;
      // the last Else takes values other than 0, 1 and 2.
      for (int i = 0; i < 3; ++i)
        code += "If " + name + "=" + std::to_string(i) + " Then\r\n\r\n" + (i < 2 ? "Else\r\n" : "Else\r\n\r\n");
      code += "EndIf\r\nEndIf\r\nEndIf\r\n";
      break;
    case 'c':
      code = "switch ( " + name + " )\r\n{\r\n";
      for (const char* label : {"case 0:\r\n", "case 1:\r\n", "case 2:\r\n"})
        code += std::string(label) + "  {\r\n    --- ;\r\n    break ;\r\n  }\r\n";
      code += "default:\r\n  {\r\n    --- ;\r\n  }\r\n}\r\n";
      break;
    case 'p':
      code = "Case " + name + " of\r\n0 : Begin\r\n       ---\r\n    End ;\r\n  Else\r\n  Begin\r\n  ---\r\n  End ;\r\nEnd ; //Case\r\n";
      break;
    default:
      break;
  }
  return code;
}

// Only 'b' and 'p' have a skeleton; any other letter, 'c' included, gives an empty string.
std::string SubProgramCode(char language, const std::string& name) {
  const std::string id = ExprToName(name);
  if (language == 'b') return id + ":\r\n\r\nReturn";
  if (language == 'p') return "Procedure " + id + "()\r\nBegin\r\n\r\nEnd;";
  return {};
}

// Cuts each title to its first word, in module order, and renames a word already taken: a sequence
// gets the first free letter from A, a decision the first free C0, C1 and so on. Sequences "Read
// port" and "Read pin" become "Read" and "A". Other types may keep a repeated word, empty titles
// stay empty, and comments are neither changed nor counted.
void SimplifyTitles(TOBox& box) {
  std::string kept = " ";
  auto used = [&kept](const std::string& word) { return WordPos(word, kept, false) > 0; };
  for (int i = 0; i < box.ModuleCount(); ++i) {
    TFigure* m = box.Module(i);
    if (m->Typ == ftComment) continue;
    const std::string flat = FlattenLines(m->Title, " ");
    size_t start = flat.find_first_not_of(" \t");
    std::string title;
    if (start != std::string::npos) title = flat.substr(start, flat.find_first_of(" \t", start) - start);
    if (!title.empty() && used(title)) {
      if (m->Typ == ftSequence) {
        char letter = 'A';
        while (used(std::string(1, letter)) && static_cast<unsigned char>(letter) < 0xFF) ++letter;
        title = std::string(1, letter);
      } else if (m->Typ == ftDecision) {
        int n = 0;
        while (used("C" + std::to_string(n))) ++n;
        title = "C" + std::to_string(n);
      }
    }
    m->Title = title;
    kept += title + " ";
  }
  box.Pbx().Modified = true;
}

// When documented, each of R0 to R100 holds one register with its description and gives one line,
// cut to its first word on request. Otherwise each of R0 to R10 may list several names, and "A B"
// gives two lines. Lines are joined by "\r" with none at the end, and missing numbers are skipped.
std::string ReadRegisters(const IniFile& toolchain, bool& documented, bool firstWordOnly) {
  documented = toolchain.readString("Registres", "Docum", "") == "1";
  std::string result;
  auto add = [&result](const std::string& line) { result += (result.empty() ? "" : "\r") + line; };
  for (int i = 0; i <= (documented ? 100 : 10); ++i) {
    const std::string value = toolchain.readString("Registres", "R" + std::to_string(i), "");
    if (documented) {
      if (value.empty()) continue;
      add(firstWordOnly ? value.substr(0, value.find_first_of(" \t")) : value);
      continue;
    }
    for (size_t at = value.find_first_not_of(" \t"); at != std::string::npos;) {
      const size_t end = value.find_first_of(" \t", at);
      add(value.substr(at, end - at));
      at = end == std::string::npos ? end : value.find_first_not_of(" \t", end);
    }
  }
  return result;
}

void CompleteBuilderModule(TFigure& module, const std::string& title, const std::string& text) {
  module.Title = title;
  module.Text = text;
  std::string hint = TToolSource::SansCommentaires(text);
  // When the text holds nothing but line breaks the search returns npos, and min turns that into
  // erasing the whole hint.
  hint.erase(0, std::min(hint.size(), hint.find_first_not_of("\r\n")));
  module.Hint = hint;
}

void CompleteDedicatedModule(TFigure& module, const std::string& title, const std::string& code, int kind) {
  module.Title = title;
  module.Text = code;
  module.Hint = code;
  static const struct {
    int kind;
    uint8_t look;
  } kLooks[] = {{1, 0}, {2, 2}, {3, 4}, {4, 6}, {5, 8}, {11, 10}, {12, 12}};
  // A kind without an entry in the table leaves the module's Look as it was.
  for (const auto& k : kLooks)
    if (k.kind == kind) module.Look = k.look;
  if (kind == 8) module.SetTyp(ftDecision);
}

std::vector<std::string> InterruptVectorsOnPage(const TOBox& box) {
  std::vector<std::string> vectors;
  for (int i = 0; i < box.ModuleCount(); ++i) {
    const TFigure& m = *box.Module(i);
    // Kind carries other bits too, so only its nature part is compared.
    if (m.Typ != ftStart || (m.Kind & kKindNatureMask) != snInterruptSubProgram) continue;
    const std::string vector = TrimAll(NthWord(3, m.Symbol, 2));
    // Vectors come in module order and repeats are kept, so a caller can see one used twice.
    if (!vector.empty()) vectors.push_back(vector);
  }
  return vectors;
}
