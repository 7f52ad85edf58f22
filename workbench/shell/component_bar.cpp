#include "shell/component_bar.h"

#include <cctype>

#include "common/string_utils.h"
#include "platform/codec.h"

std::string Split(const std::string& text, size_t n) {
  if (text.size() <= n || n < 2) return text;
  for (size_t pos = n; pos >= 2; --pos)
    if (text[pos - 1] == ' ') return text.substr(0, pos - 1) + "\r\n" + text.substr(pos);
  return text;
}

std::string ToComponentPath(const std::string& stored, const std::string& dataRoot) {
  if (dataRoot.empty()) return stored;
  const size_t at = stored.find(dataRoot);
  if (at == std::string::npos) return stored;
  return stored.substr(0, at) + kDataRootPlaceholder + stored.substr(at + dataRoot.size());
}

std::string FromComponentPath(const std::string& stored, const std::string& dataRoot) {
  const std::string placeholder = kDataRootPlaceholder;
  const size_t at = stored.find(placeholder);
  if (at == std::string::npos) return stored;
  return stored.substr(0, at) + dataRoot + stored.substr(at + placeholder.size());
}

std::string FreeComponentKey(const std::vector<std::string>& keys) {
  for (int n = 0;; ++n) {
    const std::string key = "C" + std::to_string(n);
    bool taken = false;
    for (const std::string& k : keys) taken = taken || cp1252EqualNoCase(k, key);
    if (!taken) return key;
  }
}

ComponentModule MakeComponentModule(const std::string& hint, const std::string& file,
                                    const std::string& headerText, char langChar) {
  ComponentModule m;
  m.Title = Split(hint, 20);
  m.Hint = hint;
  m.Symbol = "Call_" + ExprToName(hint);
  m.File = file;
  const std::vector<std::string> lines = TextToLines(headerText);
  if (lines.size() >= 2) {
    m.Kind = 4;
    // The routine's head: the first line after the first that is not a comment (a component
    // with parameters has its signature on a comment line before it).
    for (size_t i = 1; i < lines.size() && langChar == 'c'; ++i) {
      const std::string line = TrimAll(lines[i]);
      if (line.compare(0, 2, "//") == 0 || line.compare(0, 2, "/*") == 0 || line.find('(') == std::string::npos)
        continue;
      // The routine's name (the last name before "(") and its parameters: a routine
      // without parameters is called as it stands; the parameters of another are named in
      // the call for the student to replace by values.
      const size_t open = line.find('(');
      size_t start = open;
      while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) || line[start - 1] == '_'))
        --start;
      const std::string name = line.substr(start, open - start);
      if (name.empty()) continue;
      const size_t close = line.find(')', open);
      const std::string params =
          TrimAll(line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
      if (params.empty() || params == "void") {
        m.Text = name + "();";
      } else {
        m.Text = name + "(/* " + params + " */);";
        m.Missing = params;
      }
      m.Function = name;
      break;
    }
  }
  return m;
}
