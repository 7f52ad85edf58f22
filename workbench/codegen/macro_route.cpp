#include "codegen/macro_route.h"

#include <array>

#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/macro.h"
#include "flowchart/module_markers.h"

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool isNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

std::string leadingName(const std::string& text) {
  size_t n = 0;
  while (n < text.size() && isNameChar(text[n])) ++n;
  return text.substr(0, n);
}

std::string trailingName(const std::string& text) {
  size_t n = text.size();
  while (n > 0 && isNameChar(text[n - 1])) --n;
  return text.substr(n);
}

std::string withoutTrailingBreaks(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

}  // namespace

std::string RouteMacro(const TOBox& box, char id, const TMacroRouteOptions& options) {
  std::array<const TFigure*, 26> members{};
  for (const auto& m : box.Pbx().Components()) {
    if (!IsMemberOf(m.get(), id)) continue;
    const char letter = StructChar(*m, 2);
    if (letter >= 'A' && letter <= 'Z' && !members[static_cast<size_t>(letter - 'A')])
      members[static_cast<size_t>(letter - 'A')] = m.get();
  }
  const TFigure* head = members[0];
  if (!head) return {};
  std::string code = head->Hint;
  if (const size_t blank = code.find("\r\n\r\n"); blank != std::string::npos) code.erase(0, blank + 4);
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
    if (!t.empty() && t[0] == '?') t.clear();
    std::string comment;
    const std::string& hint = member->Hint;
    if (options.markers && hint.find('?') == std::string::npos && hint.find("for(") == std::string::npos &&
        !(hint.size() > 5 && hint[5] == '_')) {
      std::string marker = ModuleMarker(*member, options.markerPart);
      if (const size_t cut = marker.find("//"); cut != std::string::npos) marker.erase(cut);
      comment = options.commentMarker + " " + marker + options.commentEnd;
    }
    replaceAll(code, "\xB2" + l, leadingName(t));
    replaceAll(code, "\xE9" + l, trailingName(TrimAll(t)) + ":");
    replaceAll(code, "@" + l + ");", t + ");");
    replaceAll(code, "@" + l + ")", t + ")");
    replaceAll(code, "@" + l, t);
    if (!comment.empty()) {
      const size_t eol = code.find('\r');
      const std::string first = code.substr(0, eol);
      if (first.find(options.commentMarker) == std::string::npos)
        code.insert(eol == std::string::npos ? code.size() : eol, " " + comment);
    }
  }
  for (size_t at = code.find('\xB0'); at != std::string::npos; at = code.find('\xB0', at)) {
    const size_t from = at > 0 ? at - 1 : at;
    code.erase(from, at - from + 1);
    at = from;
  }
  replaceAll(code, ";;", ";");
  replaceAll(code, ";)", ")");
  return code;
}
