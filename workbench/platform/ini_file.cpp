#include "platform/ini_file.h"

#include <algorithm>

#include <sys/stat.h>

#include "platform/codec.h"
#include "platform/file_io.h"

namespace {
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool validSection(std::string_view s) {
  return !trim(s).empty() && !hasLineBreak(s) && s.find(']') == std::string_view::npos;
}

bool validKey(std::string_view k) {
  std::string_view t = trim(k);
  return !t.empty() && !hasLineBreak(k) && k.find('=') == std::string_view::npos &&
         t.front() != '[' && t.front() != ';';
}
}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniFile IniFile::fromBytes(std::string bytes) {
  IniFile ini;
  ini.parse(bytes);
  return ini;
}

std::string IniFile::serialize(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& l : lines) {
    out += l.text;
    out += l.eol;
  }
  return out;
}

std::string IniFile::bytes() const {
  refresh();
  return serialize(lines_);
}

void IniFile::parse(std::string_view bytes) const {
  lines_.clear();
  size_t start = 0;
  while (start < bytes.size()) {
    size_t brk = bytes.find_first_of("\r\n", start);
    if (brk == std::string_view::npos) {
      lines_.push_back({std::string(bytes.substr(start)), ""});
      break;
    }
    size_t eolLen =
        (bytes[brk] == '\r' && brk + 1 < bytes.size() && bytes[brk + 1] == '\n') ? 2 : 1;
    lines_.push_back(
        {std::string(bytes.substr(start, brk - start)), std::string(bytes.substr(brk, eolLen))});
    start = brk + eolLen;
  }
  loaded_ = true;
  index();
}

void IniFile::index() const {
  sections_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view t = lines_[i].text;
    if (i == 0 && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    t = trim(t);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      if (!sections_.empty()) sections_.back().end = i;
      std::string_view name = t.substr(1);
      name = trim(name.substr(0, name.find(']')));
      sections_.push_back({std::string(name), cp1252Lower(name), i, lines_.size(), {}});
      continue;
    }
    if (sections_.empty()) continue;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = trim(t.substr(0, eq));
    if (key.empty()) continue;
    sections_.back().entries.push_back({std::string(key), cp1252Lower(key), i});
  }
}

IniFile::Stamp IniFile::stampOf() const {
  Stamp s;
  struct stat st {};
  if (stat(path_.c_str(), &st) == 0) {
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  }
  return s;
}

void IniFile::refresh() const {
  if (path_.empty()) {
    loaded_ = true;
    return;
  }
  Stamp now = stampOf();
  if (loaded_ && now == stamp_) return;
  std::string bytes;
  readFileBytes(path_, bytes);  // a missing or unreadable file reads as empty
  stamp_ = now;
  parse(bytes);
}

const IniFile::Section* IniFile::findSection(std::string_view section) const {
  std::string folded = cp1252Lower(trim(section));
  for (const Section& s : sections_)
    if (s.folded == folded) return &s;
  return nullptr;
}

const IniFile::Entry* IniFile::findEntry(const Section& s, std::string_view key) const {
  std::string folded = cp1252Lower(trim(key));
  for (const Entry& e : s.entries)
    if (e.folded == folded) return &e;
  return nullptr;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  refresh();
  const Section* s = findSection(section);
  const Entry* e = s ? findEntry(*s, key) : nullptr;
  if (!e) return std::string(defaultValue);
  std::string_view text = lines_[e->line].text;
  std::string_view value = trim(text.substr(text.find('=') + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                             int32_t defaultValue) const {
  std::string text = readString(section, key, "");
  if (text.empty()) return defaultValue;
  size_t i = 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  uint32_t value = 0;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    for (i += 2; i < text.size(); ++i) {
      char c = text[i];
      int digit = (c >= '0' && c <= '9')   ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : -1;
      if (digit < 0) break;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
  } else {
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      value = value * 10 + static_cast<uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

bool IniFile::sectionExists(std::string_view section) const {
  refresh();
  return findSection(section) != nullptr;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
  refresh();
  const Section* s = findSection(section);
  return s && findEntry(*s, key);
}

std::vector<std::string> IniFile::readSection(std::string_view section) const {
  refresh();
  std::vector<std::string> keys;
  const Section* s = findSection(section);
  if (!s) return keys;
  std::vector<std::string_view> seen;
  for (const Entry& e : s->entries) {
    if (std::find(seen.begin(), seen.end(), e.folded) != seen.end()) continue;
    seen.push_back(e.folded);
    keys.push_back(e.key);
  }
  return keys;
}

std::vector<std::string> IniFile::readSections() const {
  refresh();
  std::vector<std::string> names;
  for (const Section& s : sections_)
    if (findSection(s.name) == &s) names.push_back(s.name);
  return names;
}

std::string IniFile::newline() const {
  for (const Line& l : lines_)
    if (!l.eol.empty()) return l.eol;
  return "\r\n";
}

bool IniFile::commit(std::vector<Line> lines) {
  if (!path_.empty()) {
    if (!writeFileAtomic(path_, serialize(lines))) {
      loaded_ = false;  // reread what is on disk at the next call
      return false;
    }
    stamp_ = stampOf();
  }
  lines_ = std::move(lines);
  index();
  return true;
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  if (!validSection(section) || !validKey(key) || hasLineBreak(value)) return false;
  refresh();
  std::vector<Line> lines = lines_;
  const std::string nl = newline();
  const Section* s = findSection(section);
  if (s) {
    if (const Entry* e = findEntry(*s, key)) {
      lines[e->line].text = e->key + "=" + std::string(value);
    } else {
      size_t at = s->end;
      while (at > s->header + 1 && trim(lines[at - 1].text).empty()) --at;
      if (lines[at - 1].eol.empty()) lines[at - 1].eol = nl;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Line{std::string(trim(key)) + "=" + std::string(value), nl});
    }
  } else {
    if (!lines.empty()) {
      if (lines.back().eol.empty()) lines.back().eol = nl;
      if (!trim(lines.back().text).empty()) lines.push_back({"", nl});
    }
    lines.push_back({"[" + std::string(trim(section)) + "]", nl});
    lines.push_back({std::string(trim(key)) + "=" + std::string(value), nl});
  }
  return commit(std::move(lines));
}

bool IniFile::deleteKey(std::string_view section, std::string_view key) {
  refresh();
  const Section* s = findSection(section);
  if (!s) return true;
  std::string folded = cp1252Lower(trim(key));
  std::vector<size_t> drop;
  for (const Entry& e : s->entries)
    if (e.folded == folded) drop.push_back(e.line);
  if (drop.empty()) return true;
  std::vector<Line> lines = lines_;
  for (auto it = drop.rbegin(); it != drop.rend(); ++it)
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*it));
  return commit(std::move(lines));
}

bool IniFile::eraseSection(std::string_view section) {
  refresh();
  std::string folded = cp1252Lower(trim(section));
  std::vector<Line> lines = lines_;
  bool changed = false;
  for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) {
    if (it->folded != folded) continue;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(it->header),
                lines.begin() + static_cast<std::ptrdiff_t>(it->end));
    changed = true;
  }
  return changed ? commit(std::move(lines)) : true;
}
