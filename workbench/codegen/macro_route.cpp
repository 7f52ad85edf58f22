/*
 * Turns a macrostructure's skeleton into source code by text substitution. RouteMacro gathers the
 * members by letter and takes the skeleton from the head's Hint. For Pascal or Basic it has
 * translateSkeleton rewrite the control lines while they still hold placeholders, then it puts in
 * the member texts from A to Z. Control bytes left in the text carry decisions from one step to a
 * later one, so the order of the steps matters. ShownMacroCode runs the same path without markers.
 */
#include "codegen/macro_route.h"

#include <array>
#include <vector>

#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/macro.h"
#include "flowchart/module_markers.h"

namespace {

// The search resumes after the inserted text, so a replacement is not scanned again and one pass
// is made: ";;;" with ";;" to ";" gives ";;". The searched string must not be empty, or the loop
// would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// ASCII only and independent of the locale: an accented Windows-1252 byte ends a name.
bool isNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

std::string leadingName(const std::string& text) {
  size_t n = 0;
  while (n < text.size() && isNameChar(text[n])) ++n;
  return text.substr(0, n);
}

// Scans back from the end, so "goto fin" gives "fin" but "fin;" gives an empty string.
std::string trailingName(const std::string& text) {
  size_t n = text.size();
  while (n > 0 && isNameChar(text[n - 1])) --n;
  return text.substr(n);
}

std::string withoutTrailingBreaks(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

// Only "\r\n" separates lines. An empty text gives one empty line, and a text ending in a break
// gives a last empty line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (;;) {
    const size_t eol = text.find("\r\n", from);
    lines.push_back(text.substr(from, eol == std::string::npos ? std::string::npos : eol - from));
    if (eol == std::string::npos) return lines;
    from = eol + 2;
  }
}

// The text between "head(" and the line's last ")".
std::string inner(const std::string& line, size_t open) {
  // Searching from the right keeps nested parentheses: "if(f(@A))" with open at 2 gives "f(@A)".
  const size_t close = line.rfind(')');
  return close == std::string::npos || close < open ? std::string() : line.substr(open + 1, close - open - 1);
}

// The skeleton (written in C with the members' placeholders) in Pascal or Basic: each C
// control line and brace becomes the language's own, the placeholders stay.
std::string translateSkeleton(const std::string& skeleton, char lang) {
  const bool pascal = lang == 'p';
  enum Kind { kIf, kElse, kWhile, kDo, kSwitch, kCase, kDefault, kFor };
  std::vector<std::string> in = splitLines(skeleton), out;
  std::vector<std::pair<Kind, std::string>> open;  // blocks opened, with the text that ends them
  // Kind of the last control line, waiting for the "{" that will decide from it how the block
  // ends.
  Kind next = kIf;
  std::string pendingEnd;
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& l = in[i];
    if (l.rfind("if(", 0) == 0) {
      const std::string c = inner(l, 2);
      out.push_back(pascal ? "If (" + c + ") Then" : "If " + c + " Then");
      next = kIf;
    } else if (l == "else") {
      out.push_back("Else");
      next = kElse;
    } else if (l.rfind("while(", 0) == 0 && l.size() > 1 && l.back() == ';') {
      // The tail of a do loop, or a loop whose body is its test alone.
      const std::string c = inner(l, 5);
      // The byte 1 was left by the "}" of a do block. Finding it as the last output line tells a
      // do loop's tail from a standalone while. The test is negated because C repeats while it is
      // true and Until stops when it is.
      if (!out.empty() && out.back() == "\x01") {
        out.back() = pascal ? "Until Not (" + c + ");" : "Until Not (" + c + ")";
      } else {
        out.push_back(pascal ? "While (" + c + ") Do ;" : "While " + c + " Do");
        if (!pascal) out.push_back("EndWhile");
      }
    } else if (l.rfind("while(", 0) == 0) {
      const std::string c = inner(l, 5);
      out.push_back(pascal ? "While (" + c + ") Do" : "While " + c + " Do");
      next = kWhile;
    } else if (l == "do") {
      out.push_back("Repeat");
      next = kDo;
    } else if (l.rfind("switch(", 0) == 0) {
      const std::string c = inner(l, 6);
      out.push_back(pascal ? "Case " + c + " Of" : "Select Case " + c);
      next = kSwitch;
    } else if (l.rfind("case ", 0) == 0) {
      // The byte 2 marks the label's ":" for Basic, so that RouteMacro can remove this colon after
      // substitution without touching others.
      out.push_back(pascal ? l.substr(5) : "Case " + l.substr(5) + "\x02");
      next = kCase;
    } else if (l == "default:") {
      out.push_back(pascal ? "Else" : "Case Else");
      next = kDefault;
    } else if (l.rfind("for(", 0) == 0) {
      // for(init test; step): the initialisation, then a loop that ends with the step.
      std::string c = inner(l, 3);
      const size_t semi = c.rfind(';');
      const std::string head = semi == std::string::npos ? c : c.substr(0, semi);
      const std::string step = semi == std::string::npos ? std::string() : c.substr(semi + 1);
      // The placeholders of the initialisation (its text ends with ";") and of the test.
      const size_t second = head.find('@', 1);
      const std::string init = second == std::string::npos ? std::string() : head.substr(0, second);
      const std::string test = second == std::string::npos ? head : head.substr(second);
      if (!init.empty()) out.push_back(init);
      out.push_back(pascal ? "While (" + test + ") Do" : "While " + test + " Do");
      // The step is held back until the block's "}" so that it runs last in the body. Its B0 bytes
      // go because RouteMacro would otherwise delete the character before each, and here the step
      // is a full statement.
      pendingEnd = step;
      std::erase(pendingEnd, '\xB0');
      next = kFor;
    } else if (l == "break;") {
      // A case of Pascal or Basic ends by itself.
    } else if (l == "{") {
      std::string end;
      switch (next) {
        case kIf:
        case kElse:
          end = pascal ? "End;" : "EndIf";
          break;
        case kWhile:
          end = pascal ? "End;" : "EndWhile";
          break;
        case kDo:
          end = "\x01";
          break;
        case kSwitch:
          end = pascal ? "End;" : "End Select";
          break;
        case kCase:
        case kDefault:
          end = pascal ? "End;" : "";
          break;
        case kFor:
          end = pendingEnd + "\r\n" + (pascal ? "End;" : "EndWhile");
          break;
      }
      // Repeat and Case open their own block in Pascal, so they take no Begin.
      if (pascal && next != kDo && next != kSwitch) out.push_back("Begin");
      open.emplace_back(next, end);
      next = kIf;
    } else if (l == "}") {
      // A "}" without an open block is dropped.
      if (open.empty()) continue;
      auto [kind, end] = open.back();
      open.pop_back();
      const bool elseFollows = i + 1 < in.size() && in[i + 1] == "else";
      // Pascal allows no ";" before Else, and in Basic the EndIf comes only after the Else part.
      if (kind == kIf && elseFollows) end = pascal ? "End" : "";
      if (kind == kCase) next = kCase;
      if (!end.empty())
        for (const std::string& e : splitLines(end))
          if (!e.empty()) out.push_back(e);
    } else {
      out.push_back(l);
    }
  }
  std::string text;
  for (size_t i = 0; i < out.size(); ++i) text += (i ? "\r\n" : "") + out[i];
  return text;
}

}  // namespace

std::string RouteMacro(const TOBox& box, char id, const TMacroRouteOptions& options) {
  std::array<const TFigure*, 26> members{};
  for (const auto& m : box.Pbx().Components()) {
    if (!IsMemberOf(m.get(), id)) continue;
    const char letter = StructChar(*m, 2);
    // When several members share a letter, the first in component order is kept.
    if (letter >= 'A' && letter <= 'Z' && !members[static_cast<size_t>(letter - 'A')])
      members[static_cast<size_t>(letter - 'A')] = m.get();
  }
  const TFigure* head = members[0];
  if (!head) return {};
  std::string code = head->Hint;
  // Text up to and including the first blank line is not code. A Hint without a blank line is used
  // whole.
  if (const size_t blank = code.find("\r\n\r\n"); blank != std::string::npos) code.erase(0, blank + 4);
  // Translation comes before substitution so that braces or control lines inside a member's text
  // are not taken for the skeleton's own.
  if (options.lang == 'p' || options.lang == 'b') code = translateSkeleton(withoutTrailingBreaks(code), options.lang);
  // Only the first four absent letters have a placeholder erased, one occurrence each. With A and
  // B alone present, that is C to F.
  int absences = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string l(1, letter);
    const TFigure* member = members[static_cast<size_t>(letter - 'A')];
    if (!member) {
      // A member the skeleton names but the document lacks contributes nothing.
      if (absences++ < 4)
        if (const size_t at = code.find("@" + l); at != std::string::npos) code.erase(at, 2);
      continue;
    }
    std::string t = withoutTrailingBreaks(member->Text);
    // A text starting with "?" counts as not filled in and is inserted as empty.
    if (!t.empty() && t[0] == '?') t.clear();
    std::string comment;
    const std::string& hint = member->Hint;
    if (options.markers && hint.find('?') == std::string::npos && hint.find("for(") == std::string::npos &&
        !(hint.size() > 5 && hint[5] == '_')) {
      std::string marker = ModuleMarker(*member, options.markerPart);
      if (const size_t cut = marker.find("//"); cut != std::string::npos) marker.erase(cut);
      comment = options.commentMarker + " " + marker + options.commentEnd;
    }
    // The name forms use part of the member's text: for "i=0", B2 followed by the letter gives
    // "i".
    replaceAll(code, "\xB2" + l, leadingName(t));
    replaceAll(code, "\xE9" + l, trailingName(TrimAll(t)) + ":");
    replaceAll(code, "@" + l + ");", t + ");");
    replaceAll(code, "@" + l + ")", t + ")");
    replaceAll(code, "@" + l, t);
    if (!comment.empty()) {
      // Only the first line of the whole code can receive a marker, and only while it holds no
      // comment, so the first eligible member in letter order usually supplies it.
      const size_t eol = code.find('\r');
      const std::string first = code.substr(0, eol);
      if (first.find(options.commentMarker) == std::string::npos)
        code.insert(eol == std::string::npos ? code.size() : eol, " " + comment);
    }
  }
  // Each B0 byte removes itself and the character before it, so "i++;" followed by B0 becomes
  // "i++". At the very start only the byte itself goes.
  for (size_t at = code.find('\xB0'); at != std::string::npos; at = code.find('\xB0', at)) {
    const size_t from = at > 0 ? at - 1 : at;
    code.erase(from, at - from + 1);
    at = from;
  }
  if (options.lang == 'c' || options.lang == 0) {
    // Member texts may bring their own ";" next to the skeleton's punctuation: "if(@A)" with
    // "x>0;" ends as "if(x>0)".
    replaceAll(code, ";;", ";");
    replaceAll(code, ";)", ")");
  } else {
    // A Basic case value loses the ":" that ends a C case label.
    replaceAll(code, ":\x02", "");
    replaceAll(code, "\x02", "");
  }
  return code;
}

// The fallback is chosen on the trimmed code, but the code returned keeps its outer blanks.
std::string ShownMacroCode(const TOBox& box, char id) {
  TMacroRouteOptions shown;
  shown.markers = false;
  std::string code = RouteMacro(box, id, shown);
  return TrimAll(code).empty() ? std::string("// Macro défectueuse") : code;
}
