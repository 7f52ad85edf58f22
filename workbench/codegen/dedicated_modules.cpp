/*
 * Parses the lines of a module bank into groups, modules, declared sub-programs and calls, then
 * answers questions about the result. Lines come from ReadDedFile or from the editor's text, and
 * ConstruitTV fills the tree in one forward pass. DedMissingCalls and DedCallAdvice read the lists
 * that pass leaves behind, so they need it to have run first. DedDropOf merges selected modules
 * without checking that they may be combined; DedGroupable answers that separately.
 */
#include "codegen/dedicated_modules.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/string_utils.h"
#include "flowchart/figure.h"
#include "platform/codec.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isEmptyLine(const std::string& line) { return TrimAll(line).empty(); }

// The picture of a module header without a type code, by its group's title.
int pictureOfGroup(const std::string& groupTitle) {
  // The tests run in order, so a title holding both "capteur" and "config" gets the input picture.
  const std::string g = cp1252Lower(groupTitle);
  if (g.find("capteur") != std::string::npos || g.find("entrée") != std::string::npos) return dpInput;
  if (g.find("config") != std::string::npos || g.find("init") != std::string::npos) return dpConfiguration;
  if (g.find("action") != std::string::npos) return dpAction;
  return dpSequence;
}

int pictureOfType(char type) {
  switch (type) {
    case 'b': return dpSequenceB;
    case 'c': return dpConfiguration;
    case 'd': return dpStart;
    case 'e': return dpSequenceE;
    case 'f': return dpEnd;
    case 'i': return dpInput;
    case 'm': return dpAction;
    case 'r': return dpStart;
    case 's': return dpCall;
    case 't': return dpTest;
    default: return dpSequence;
  }
}

std::string lineNumber(int index) { return std::to_string(index + 1); }

}  // namespace

std::string TDedModule::ModuleTitle() const {
  std::string t = title;
  // Only the first separator is replaced: "A - B - C" becomes "A", a line break, then "B - C".
  if (const size_t dash = t.find(" - "); dash != std::string::npos) t.replace(dash, 3, "\r\n");
  return t;
}

std::string TDedModule::CodeText() const {
  std::string text;
  for (size_t i = 0; i < code.size(); ++i) text += (i ? "\r\n" : "") + code[i];
  return text;
}

// Clears what an earlier run left, except rootText. Each module moves the index past its own code
// and help, so those lines are not taken for titles or headers.
int ConstruitTV(TDedTree& tree, const std::vector<std::string>& lines, bool all, bool testModules) {
  tree.groups.clear();
  tree.subPrograms.clear();
  tree.calls.clear();
  tree.error.clear();
  tree.errorLine = -1;
  tree.adviceLine = -1;
  const int count = static_cast<int>(lines.size());
  // Points into tree.groups, whose elements may move when it grows, so it is set again after each
  // push_back.
  TDedGroup* group = nullptr;
  auto fail = [&tree](int line, const std::string& text) {
    tree.error = text;
    tree.errorLine = line;
    return line;
  };
  int i = 0;
  while (i < count) {
    const std::string& line = lines[static_cast<size_t>(i)];
    if (line.empty() || line[0] == ';') {
      ++i;
      continue;
    }
    if (!isBlank(line[0])) {
      tree.groups.push_back(TDedGroup{TrimAll(line), i, {}});
      group = &tree.groups.back();
      ++i;
      while (i < count && isEmptyLine(lines[static_cast<size_t>(i)])) ++i;
      continue;
    }
    const std::string header = TrimAll(line);
    if (header.empty()) {
      ++i;
      continue;
    }
    TDedModule m;
    m.header = header;
    m.headerLine = i;
    m.title = header;
    bool typed = false;
    // The codes word counts only right after a single leading blank and on a line longer than six
    // characters; otherwise the whole text stays the title.
    if (line.size() > 6 && line[1] == '?') {
      size_t end = 2;
      while (end < line.size() && !isBlank(line[end])) ++end;
      const std::string firstWord = line.substr(1, end - 1);
      int digits = -1;
      for (size_t k = 2; k < end && k < 6; ++k) {
        const char c = LowerChar(line[k]);
        if (c >= '0' && c <= '9') {
          // Digits add up in decimal around the letters: "?12c" gives 12 code lines and type c.
          // With several letters the last one wins.
          digits = (digits < 0 ? 0 : digits * 10) + (c - '0');
        } else if (std::string_view("bcdefimrst").find(c) != std::string_view::npos) {
          m.type = c;
          typed = true;
        } else {
          return fail(i, "Commande inconnue ligne " + lineNumber(i) + ": " + firstWord);
        }
      }
      // Codes start at index 2, so an end of 6 means four of them; the loop above looks at no
      // more, and a longer word is refused here.
      if (end > 6) return fail(i, "Commande inconnue ligne " + lineNumber(i) + ": " + firstWord);
      // Without digits the default of one code line stays. An explicit 0 is kept, and the lines
      // after the header are then all help.
      if (digits >= 0) m.codeLines = digits;
      m.title = TrimAll(line.substr(end));
    }
    m.picture = typed ? pictureOfType(m.type) : pictureOfGroup(group ? group->title : std::string());
    // The code lines, then the help up to the next empty line.
    int k = i + 1;
    // The count alone bounds the code, so empty lines within it are kept; only the help stops at
    // an empty line.
    for (int n = 0; n < m.codeLines && k < count; ++n, ++k) m.code.push_back(TrimAll(lines[static_cast<size_t>(k)]));
    while (k < count && !isEmptyLine(lines[static_cast<size_t>(k)])) m.help.push_back(lines[static_cast<size_t>(k++)]);
    if (m.type == 'r') {
      m.cut = true;
      // Parentheses take precedence: a header ending in "(MAR)" declares MAR. Empty ones give an
      // empty name and end in the error below, without trying the description.
      const size_t open = header.find('('), close = header.find(')', open == std::string::npos ? 0 : open);
      if (open != std::string::npos && close != std::string::npos) {
        m.name = TrimAll(header.substr(open + 1, close - open - 1));
      } else {
        const size_t dash = m.title.find(" - ");
        if (dash != std::string::npos) m.name = ExprToName(TrimAll(m.title.substr(dash + 3)));
        if (!m.name.empty() && tree.adviceLine < 0) tree.adviceLine = i;
      }
      if (m.name.empty())
        return fail(i, "Nom de sous programme non défini ligne " + lineNumber(i) + ".\rUtiliser des parenthèses");
      tree.subPrograms.push_back(lineNumber(i) + "\t" + m.name);
    } else if (m.type == 's' && !m.code.empty()) {
      // Without a parenthesis find returns npos, and the whole code line becomes the name.
      m.name = TrimAll(m.code[0].substr(0, m.code[0].find('(')));
      // The first code line has index i + 1, which is number i + 2 when counting from 1.
      tree.calls.push_back(TDedCall{m.name, i + 2});
    }
    // A test module left out here has already had its code and help consumed, so the pass stays in
    // step.
    if (m.type != 't' || all || testModules) {
      if (!group) {
        tree.groups.push_back(TDedGroup{});
        group = &tree.groups.back();
      }
      group->modules.push_back(std::move(m));
    }
    i = k;
  }
  return -1;
}

bool ReadDedFile(const std::string& realPath, std::vector<std::string>& lines, std::string& error) {
  lines.clear();
  const std::string shown = utf8ToCp1252(realPath);
  std::ifstream in(realPath, std::ios::binary);
  if (!in) {
    error = "Impossible de lire le fichier DED\r" + shown;
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  // A failed tellg gives -1, which the first test catches; the upper limit is 8 MiB.
  if (size < 0 || size > (8 << 20)) {
    error = "Fichier DED trop grand ou illisible :\r" + shown;
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (const size_t nul = bytes.find('\0'); nul != std::string::npos) {
    const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n') + 1;
    error = "Le fichier DED\r" + shown + "\rn'est pas un texte (ligne " + std::to_string(line) + ")";
    return false;
  }
  lines = TextToLines(bytes);
  return true;
}

TDedSyntax DedSyntaxCheck(TDedTree& tree, const std::string& text) {
  TDedSyntax result;
  // For a short text the tree keeps its previous content, and checked stays false.
  if (text.size() <= 250) return result;
  result.checked = true;
  result.errorLine = ConstruitTV(tree, TextToLines(text), true);
  // Index 0 is a valid error position, so success is told by a negative value.
  if (result.errorLine >= 0) result.message = "Erreur :\r" + tree.error;
  return result;
}

std::vector<TDedCall> DedMissingCalls(const TDedTree& tree) {
  std::vector<TDedCall> missing;
  for (const TDedCall& call : tree.calls) {
    bool found = false;
    // Entries look like "12", a tab, then "MAR"; only the part after the tab is compared, with
    // case significant.
    for (const std::string& declared : tree.subPrograms)
      if (declared.substr(declared.find('\t') + 1) == call.name) found = true;
    if (!found) missing.push_back(call);
  }
  return missing;
}

std::string DedCallAdvice(const TDedTree& tree) {
  if (tree.adviceLine < 0) return {};
  return "\r\rConseils\rIl faudrait déclarer le nom des sous programmes entre parenthèses.\r"
         "Exemple:  ?R Début SP pour - marche arrière (MAR)\r\r";
}

bool DedGroupable(const std::vector<const TDedModule*>& selection) {
  // A single module may be dropped whatever its type; the restriction concerns combinations.
  if (selection.size() < 2) return true;
  for (const TDedModule* m : selection)
    if (std::string_view("dfrtbes").find(m->type) != std::string_view::npos && m->type != 0) return false;
  return true;
}

TDedDrop DedDropOf(const std::vector<const TDedModule*>& selection, const std::string& groupTitle) {
  TDedDrop drop;
  if (selection.empty()) return drop;
  for (const TDedModule* m : selection) {
    // Modules without code are skipped, so they add no empty line between the others.
    const std::string code = m->CodeText();
    if (!code.empty()) drop.code += (drop.code.empty() ? "" : "\r\n") + code;
  }
  const TDedModule& first = *selection.front();
  // A multiple drop keeps the default sequence type and picture, whatever the first module's
  // picture is.
  if (selection.size() > 1) {
    drop.title = groupTitle;
    return drop;
  }
  drop.title = first.ModuleTitle();
  drop.kind = first.picture;
  // Types not listed remain sequences in the flowchart and differ only by the picture set above.
  switch (first.type) {
    case 't': drop.type = ftDecision; break;
    case 'd': drop.type = ftStart; break;
    case 'r':
      drop.type = ftStart;
      drop.subProgram = first.name;
      break;
    case 'f': drop.type = ftEnd; break;
    default: break;
  }
  return drop;
}
