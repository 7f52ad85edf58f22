/*
 * Reads the declaration lines kept in the Text of start modules and turns them into
 * target-language source or into lists for dialogs. GetDeclLines works on one start module and
 * joins neighbouring declarations of one type. VisibleVariables first finds the start module that
 * governs a given module, through OwnerStart when needed, then picks its lines by kind letter.
 * ListVariables and AllDeclarations run it over many start modules and concatenate the results.
 */
#include "flowchart/start_declarations.h"

#include <vector>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"

namespace {

// Every occurrence of from, scanned once from left to right, becomes to.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
  // The argument from must not be empty: find would then hit at pos each time and the loop would
  // not advance. Replaced text is not scanned again, so ";;;" becomes ";;" after one pass.
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

bool isStart(const TFigure& m) { return m.Typ == ftStart; }

}  // namespace

// In C, the lines "G int a", "G int b" and "G float x" build "int a", then "int a,b", then "int
// a,b;" and "float x" on a new line, and the closing ";" comes last. The variable type remembers
// the type of the open run, and run holds its text to limit the line length.
std::string GetDeclLines(const TFigure& start, char kind, const std::string& continuation,
                         const TDeclLanguage& language) {
  if (language.lang != 'c' && language.lang != 'p') return {};
  const bool param = kind == 'P';
  const std::string sep = param ? ";" : ";\r\n";
  std::string r, type, run;
  for (const std::string& line : TextToLines(start.Text)) {
    if (line.empty() || line[0] != kind) continue;
    std::string d = line.size() > 2 ? line.substr(2) : std::string();
    // Parameters end up on shared lines, where a comment left in one would swallow those after it.
    if (param && !language.commentMarker.empty()) {
      const size_t cut = d.find(language.commentMarker);
      if (cut != std::string::npos) d.erase(cut);
    }
    if (language.lang == 'c') {
      const int words = CountWords(d);
      if (param || run.size() > 30 || words > 2) {
        if (!r.empty()) {
          if (param) {
            r += ",";
            // The test uses the whole text gathered so far, so once 30 characters are passed each
            // further parameter starts its own line.
            if (language.multiLineParam && r.size() + d.size() > 30) r += "\r\n\xA3" + continuation;
          } else {
            r += ";\r\n";
          }
        }
        r += d;
        run.clear();
        if (words > 2 && !param) r += "\r\n";
        // A declaration taken whole ends the run of its type: what follows is joined to it
        // only when it is a plain declaration of the same type.
        type = words == 2 && !param ? NthWord(1, d, 2) : std::string();
      } else {
        const std::string w1 = NthWord(1, d, 2), w2 = NthWord(2, d, 2);
        if (w1 == type) {
          r += "," + w2;
          run += "," + w2;
        } else {
          std::string piece = w1 + " " + w2;
          if (!type.empty()) piece = sep + piece;
          type = w1;
          r += piece;
          run += piece;
        }
      }
    } else {
      // Pascal: name, ":" and type. The bare words (",", ":" and ";" separate too) are used
      // throughout, so that "a:integer" and "a : integer;" read like "a : integer".
      const std::string name = NthWord(1, d, 0), declType = NthWord(2, d, 0);
      if (declType == type) {
        r += "," + name;
      } else {
        std::string piece = name;
        // In Pascal the type follows the names, so it is written only when the next type begins or
        // at the end: a and b of integer, then x of real, give "a,b:integer;" and "x:real;".
        if (!type.empty()) piece = ":" + type + sep + piece;
        type = declType;
        r += piece;
      }
    }
  }
  // Without this return, a module with no line of the kind would yield a lone ";".
  if (r.empty()) return r;
  if (language.lang == 'p') r += ":" + type;
  if (param) {
    r = TrimAll(replaceAll(r, "; ", ";"));
  } else {
    r += ";";
  }
  r = replaceAll(r, ";;", ";");
  r = replaceAll(r, ";,", ",");
  // A C declaration of more than two words got its line break before the ";" was added. This swap
  // puts the ";" back at the end of the declaration.
  r = replaceAll(r, "\r\n;", ";\r\n");
  return replaceAll(r, ";;", ";");
}

// Follows entry 0 upwards for at most 20 steps, which also ends the walk when the upstream links
// form a cycle. When the first entry is the module itself, the second is tried. A start module
// passed in is not recognised as its own owner; VisibleVariables tests for that before calling.
TFigure* OwnerStart(const TFigure& module) {
  const TFigure* current = &module;
  int count = 1;
  while (current->UpStream.Count() > 0) {
    TFigure* next = current->Upstream(0);
    if (next == current) next = current->UpStream.Count() > 1 ? current->Upstream(1) : nullptr;
    if (!next) return nullptr;
    if (isStart(*next)) return count <= 20 ? next : nullptr;
    if (++count > 20) return nullptr;
    current = next;
  }
  return nullptr;
}

std::string VisibleVariables(const TOBox& box, const TFigure* module, char kind1, bool namesOnly,
                             char kind2, const TDeclLanguage& language) {
  const TFigure* start = !module ? MainStartModule(box)
                         : isStart(*module) ? module
                                            : OwnerStart(*module);
  if (!start) return {};
  std::string result;
  for (const std::string& line : TextToLines(start->Text)) {
    const std::string letter = NthWord(1, line, 2);
    const bool taken = letter.size() == 1 && ((kind1 && letter[0] == kind1) || (kind2 && letter[0] == kind2));
    std::string name;
    if (language.lang == 'b') {
      // Basic lines read "kind name Var type" (the assistant's form), or "name Var type".
      if (LowerCaseAnsi(NthWord(2, line, 2)) == "var") {
        // In the form without a kind letter the first word is the name, so it is listed whatever
        // kinds were asked for.
        result += letter + "\r\n";
        continue;
      }
      if (LowerCaseAnsi(NthWord(3, line, 2)) != "var") continue;
      name = NthWord(2, line, 2);
    } else if (language.lang == 'c') {
      name = LastWord(line);
    } else if (language.lang == 'p') {
      name = NthWord(2, line, 2);
    } else {
      continue;
    }
    if (!taken) continue;
    result += name;
    if (!namesOnly) {
      result += " " + NthWord(2, line, 3) + " déclarée dans \"" + FlattenLines(start->Title, " ") + "\"";
      if (letter == "L" || letter == "P") result += " visible dans \"" + start->Symbol + "\"";
      else result += " visible partout";
    }
    result += "\r\n";
  }
  DeleteAllOf(result, ";");
  return result;
}

std::string ListVariables(const TOBox& box, bool namesOnly, const TDeclLanguage& language) {
  std::string result;
  for (const auto& m : box.Pbx().Components()) {
    const int nature = m->Kind & kKindNatureMask;
    if (isStart(*m) && (nature == snMainProgram || nature == snSubProgram))
      result += VisibleVariables(box, m.get(), 'G', namesOnly, 'L', language);
  }
  return result;
}

std::string AllDeclarations(const TOBox& box, const TDeclLanguage& language) {
  std::string result;
  for (const auto& m : box.Pbx().Components())
    if (isStart(*m)) result += VisibleVariables(box, m.get(), 'G', false, 0, language);
  return replaceAll(result, ",", "\r");
}

std::string DefineNames(const TOBox& box) {
  for (const auto& m : box.Pbx().Components()) {
    if (!isStart(*m) || m->Kind != 0) continue;
    std::string text = m->Text, result;
    static const std::string kDefine = "#define";
    for (size_t p = text.find(kDefine); p != std::string::npos; p = text.find(kDefine)) {
      // Cutting the text just past each hit makes the search advance: "#define MAX 10" leaves "MAX
      // 10", from which "MAX" is taken.
      text.erase(0, p + kDefine.size() + 1);
      result += NthWord(1, text, 2) + "\r";
    }
    return result;
  }
  return {};
}
