/*
 * Keeps typed settings in one text file, with no copy held in memory between calls. A read parses
 * the file into a list of keys with their values, looks up one value and checks its type. A write
 * parses the same way, changes or adds one value, then serialises the whole list and replaces the
 * file. Encoding on the way out and decoding on the way in must stay exact inverses, and lines
 * that fail to decode are dropped, so the next successful write removes them from the file.
 */
#include "platform/registry.h"

#include <charconv>
#include <vector>

#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"

namespace {
constexpr std::string_view kHeader = "PlexoDesk registry 1";

struct Value {
  std::string name;
  Registry::Type type;
  // Integers stay as text, so serialising can write them back without a conversion.
  std::string data;  // bytes; an integer as its decimal text
};
struct Key {
  std::string path;
  std::vector<Value> values;
};
using Store = std::vector<Key>;

// "Software\\\Dunor\" -> "Software\Dunor".
std::string normalKey(std::string_view key) {
  // Copies the non-empty components and puts one "\" between them, so leading, trailing and
  // doubled separators vanish. A key made only of separators becomes empty, which write refuses.
  std::string out;
  size_t i = 0;
  while (i < key.size()) {
    size_t j = key.find('\\', i);
    if (j == std::string_view::npos) j = key.size();
    if (j > i) {
      if (!out.empty()) out += '\\';
      out.append(key.substr(i, j - i));
    }
    i = j + 1;
  }
  return out;
}

const char kHex[] = "0123456789ABCDEF";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Encoding "=" lets the first "=" of a line end the name, and encoding control bytes keeps a value
// with line breaks on one line. "%" must be encoded as well, or decoding would take it for an
// escape. For example, "a=b" becomes "a%3Db".
std::string percentEncode(std::string_view s) {
  std::string out;
  for (char c : s) {
    // Through unsigned char, bytes from 0x80 up stay positive; as a signed char they would give a
    // negative index into kHex.
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x21 || b > 0x7E || c == '%' || c == '=' || c == '[' || c == ']') {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> percentDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two digits must follow the "%". In "%4" the size is 2 and i + 2 is 2, so the text is refused
    // as cut short.
    if (i + 2 >= s.size()) return std::nullopt;
    int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string hexEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char c : s) {
    unsigned char b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::optional<std::string> hexDecode(std::string_view s) {
  // Two digits make one byte, so an odd length cannot be whole; it also keeps s[i + 1] within the
  // text.
  if (s.size() % 2) return std::nullopt;
  std::string out;
  out.reserve(s.size() / 2);
  for (size_t i = 0; i < s.size(); i += 2) {
    int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::optional<Value> parseValue(std::string_view line) {
  size_t eq = line.find('=');
  // The shortest valid form has one type letter and ":" after the "=". In "Count=i:42" eq is 5,
  // the letter is at 6, ":" at 7 and the data starts at 8. Empty data passes this test, so
  // "Name=s:" is an empty string.
  if (eq == std::string_view::npos || line.size() < eq + 3 || line[eq + 2] != ':')
    return std::nullopt;
  auto name = percentDecode(line.substr(0, eq));
  if (!name) return std::nullopt;
  std::string_view data = line.substr(eq + 3);
  Value v{*name, Registry::Type::None, {}};
  switch (line[eq + 1]) {
    case 's': {
      auto s = percentDecode(data);
      if (!s) return std::nullopt;
      v.type = Registry::Type::String;
      v.data = *s;
      break;
    }
    case 'b': {
      auto b = hexDecode(data);
      if (!b) return std::nullopt;
      v.type = Registry::Type::Binary;
      v.data = *b;
      break;
    }
    case 'i': {
      int32_t n = 0;
      auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), n);
      // The whole text must be a number that fits 32 bits: "12x" stops early, "3000000000" is out
      // of range and empty data has no digits, so each is refused. readInteger relies on this
      // check.
      if (ec != std::errc() || end != data.data() + data.size()) return std::nullopt;
      v.type = Registry::Type::Integer;
      v.data = std::string(data);
      break;
    }
    default:
      return std::nullopt;
  }
  return v;
}

// Builds the list line by line, with current pointing at the key that the value lines belong to.
// Sections that name the same key are merged, and for a repeated value the last line wins.
Store load(const std::string& file) {
  Store store;
  std::string bytes;
  if (!readFileBytes(file, bytes)) return store;
  std::string_view rest = bytes;
  bool first = true;
  Key* current = nullptr;
  while (!rest.empty()) {
    size_t nl = rest.find('\n');
    // Without a final line feed nl is npos, so substr takes all that remains and the last line is
    // still read.
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != kHeader) return store;  // not ours, or damaged: read as empty
      first = false;
      continue;
    }
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      auto path = percentDecode(line.substr(1, line.size() - 2));
      // Cleared before the path is checked, so that the values under an unreadable section are
      // skipped instead of landing in the key before it.
      current = nullptr;
      if (!path) continue;
      std::string normal = normalKey(*path);
      for (Key& k : store)
        if (cp1252EqualNoCase(k.path, normal)) current = &k;
      if (!current) {
        store.push_back({normal, {}});
        // Adding a key may move the vector's elements, so current is taken anew from the list
        // after each addition.
        current = &store.back();
      }
      continue;
    }
    if (!current) continue;
    auto v = parseValue(line);
    if (!v) continue;
    bool replaced = false;
    for (Value& old : current->values)
      if (cp1252EqualNoCase(old.name, v->name)) {
        // The whole value is replaced, so the spelling of the name also comes from the later line.
        old = *v;
        replaced = true;
      }
    if (!replaced) current->values.push_back(*v);
  }
  return store;
}

std::string serialize(const Store& store) {
  std::string out(kHeader);
  out += '\n';
  // Keys and values are written in list order, and new ones are appended at the end, so changing
  // one value leaves the order of the others as it was.
  for (const Key& k : store) {
    out += "[" + percentEncode(k.path) + "]\n";
    for (const Value& v : k.values) {
      out += percentEncode(v.name) + "=";
      switch (v.type) {
        case Registry::Type::String:
          out += "s:" + percentEncode(v.data);
          break;
        case Registry::Type::Integer:
          out += "i:" + v.data;
          break;
        default:
          out += "b:" + hexEncode(v.data);
          break;
      }
      out += '\n';
    }
  }
  return out;
}

// A template so that one search serves both uses: a const store gives a const Key*, and the store
// that write changes gives a Key* it can modify. decltype does not evaluate front(), so an empty
// store does no harm.
template <typename S>
auto findKey(S& store, std::string_view key) -> decltype(&store.front()) {
  std::string normal = normalKey(key);
  for (auto& k : store)
    if (cp1252EqualNoCase(k.path, normal)) return &k;
  return nullptr;
}

// The pointer returned points into store, so callers keep their store alive until they have copied
// the value out.
const Value* findValue(const Store& store, std::string_view key, std::string_view name) {
  const Key* k = findKey(store, key);
  if (!k) return nullptr;
  for (const Value& v : k->values)
    if (cp1252EqualNoCase(v.name, name)) return &v;
  return nullptr;
}

std::string parentFolder(const std::string& file) {
  size_t slash = file.rfind('/');
  // A bare file name and a file directly under "/" both give an empty folder, which write takes to
  // mean that there is nothing to create.
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}
}  // namespace

Registry Registry::user() { return Registry(configFolder() + "registry"); }

bool Registry::keyExists(std::string_view key) const {
  const Store store = load(file_);
  return findKey(store, key) != nullptr;
}

Registry::Type Registry::valueType(std::string_view key, std::string_view name) const {
  Store store = load(file_);
  const Value* v = findValue(store, key, name);
  return v ? v->type : Type::None;
}

std::optional<std::string> Registry::readString(std::string_view key, std::string_view name) const {
  Store store = load(file_);
  const Value* v = findValue(store, key, name);
  // There is no conversion between types: an integer read as a string gives nothing, just as a
  // missing value does.
  if (!v || v->type != Type::String) return std::nullopt;
  return v->data;
}

std::optional<int32_t> Registry::readInteger(std::string_view key, std::string_view name) const {
  Store store = load(file_);
  const Value* v = findValue(store, key, name);
  if (!v || v->type != Type::Integer) return std::nullopt;
  int32_t n = 0;
  // The result needs no check, because load keeps an integer only if its text parsed in full.
  std::from_chars(v->data.data(), v->data.data() + v->data.size(), n);
  return n;
}

std::optional<std::string> Registry::readBinary(std::string_view key, std::string_view name) const {
  Store store = load(file_);
  const Value* v = findValue(store, key, name);
  if (!v || v->type != Type::Binary) return std::nullopt;
  return v->data;
}

bool Registry::writeString(std::string_view key, std::string_view name, std::string_view value) {
  return write(key, name, Type::String, std::string(value));
}

bool Registry::writeInteger(std::string_view key, std::string_view name, int32_t value) {
  return write(key, name, Type::Integer, std::to_string(value));
}

bool Registry::writeBinary(std::string_view key, std::string_view name, std::string_view bytes) {
  return write(key, name, Type::Binary, std::string(bytes));
}

// All three typed writers end here. It loads the list, changes one value and saves everything, so
// the other settings survive only by having been read first.
bool Registry::write(std::string_view key, std::string_view name, Type type, std::string data) {
  std::string normal = normalKey(key);
  if (normal.empty() || file_.empty()) return false;
  Store store = load(file_);
  Key* k = findKey(store, normal);
  if (!k) {
    store.push_back({normal, {}});
    // The pointer is taken after the addition, and no further key is added while it is in use.
    k = &store.back();
  }
  Value* v = nullptr;
  for (Value& old : k->values)
    if (cp1252EqualNoCase(old.name, name)) v = &old;
  if (v) {
    // Only the type and data change; the stored name keeps its first spelling, so writing "COUNT"
    // over "Count" leaves "Count" in the file.
    v->type = type;
    v->data = std::move(data);
  } else {
    k->values.push_back({std::string(name), type, std::move(data)});
  }
  std::string folder = parentFolder(file_);
  // The folder has to exist before the file can be written in it; if it cannot be made, the write
  // reports failure and the old file is left alone.
  if (!folder.empty() && !makeFolders(folder)) return false;
  return writeFileAtomic(file_, serialize(store));
}
