#include "platform/key_macro.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/codec.h"

namespace {

struct KeyName {
  std::string_view name;
  uint32_t keysym;
};

// Sorted by the byte order of the names, for a binary search.
constexpr std::array<KeyName, 41> kKeyNames = {{
    {"BACKSPACE", XK_BackSpace}, {"BKSP", XK_BackSpace}, {"BREAK", XK_Break}, {"BS", XK_BackSpace},
    {"CAPSLOCK", XK_Caps_Lock},  {"CLEAR", XK_Clear},    {"DEL", XK_Delete},  {"DELETE", XK_Delete},
    {"DOWN", XK_Down},           {"END", XK_End},        {"ENTER", XK_Return}, {"ESC", XK_Escape},
    {"ESCAPE", XK_Escape},       {"F1", XK_F1},          {"F10", XK_F10},     {"F11", XK_F11},
    {"F12", XK_F12},             {"F13", XK_F13},        {"F14", XK_F14},     {"F15", XK_F15},
    {"F16", XK_F16},             {"F2", XK_F2},          {"F3", XK_F3},       {"F4", XK_F4},
    {"F5", XK_F5},               {"F6", XK_F6},          {"F7", XK_F7},       {"F8", XK_F8},
    {"F9", XK_F9},               {"HELP", XK_Help},      {"HOME", XK_Home},   {"INS", XK_Insert},
    {"LEFT", XK_Left},           {"NUMLOCK", XK_Num_Lock}, {"PGDN", XK_Next}, {"PGUP", XK_Prior},
    {"PRTSC", XK_Print},         {"RIGHT", XK_Right},    {"SCROLLLOCK", XK_Scroll_Lock},
    {"TAB", XK_Tab},             {"UP", XK_Up},
}};

constexpr size_t kMaxName = 20;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string fold(std::string_view utf8) { return cp1252Lower(utf8ToCp1252(utf8)); }

// The state of one reading: the modifiers held by prefixes and the group switch.
class Reader {
 public:
  explicit Reader(TKeyScript& out) : out_(out) {}

  void hold(uint32_t keysym, bool& flag) {
    if (flag) return;
    flag = true;
    out_.events.push_back({TKeyEvent::Kind::Down, keysym});
  }
  void openGroup() { group_ = true; }
  void closeGroup() {
    group_ = false;
    releasePrefixes();
  }
  void releasePrefixes() {
    auto up = [this](bool& flag, uint32_t keysym) {
      if (!flag) return;
      flag = false;
      out_.events.push_back({TKeyEvent::Kind::Up, keysym});
    };
    up(alt, XK_Alt_L);
    up(ctrl, XK_Control_L);
    up(shift, XK_Shift_L);
  }
  // A key typed: the prefixes end with it unless a group holds them.
  void key(uint32_t keysym, int count, bool character) {
    if (count > 0) {
      TKeyEvent e{TKeyEvent::Kind::Tap, keysym, count};
      e.character = character;
      out_.events.push_back(e);
    }
    if (!group_) releasePrefixes();
  }
  void character(unsigned char c, int count = 1) {
    const uint32_t keysym = CharacterKeysym(c);
    if (keysym == 0) {
      out_.messages.push_back("Mauvaise commande");
      if (!group_) releasePrefixes();
      return;
    }
    key(keysym, count, true);
  }
  void pause(int ms) { out_.events.push_back({TKeyEvent::Kind::Pause, 0, 1, ms}); }
  // The text between braces: a character, or a key name with an optional count.
  void braced(std::string_view inside) {
    std::string_view name = inside.substr(0, std::min(inside.size(), kMaxName));
    int count = 1;
    if (const size_t blank = name.find(' '); blank != std::string_view::npos && blank > 0) {
      std::string_view number = name.substr(blank + 1);
      while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
      int n = 0;
      const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
      if (ec == std::errc() && end != number.data()) {
        count = n;
        name = name.substr(0, blank);
      }
    }
    if (name.size() == 1) {
      character(static_cast<unsigned char>(name[0]), count);
      return;
    }
    const std::string key = upper(name);
    const uint32_t keysym = KeyNameKeysym(key);
    if (keysym == 0) {
      out_.messages.push_back("Nom de clé invalide: " + key);
      if (!group_) releasePrefixes();
    } else if (keysym == XK_Num_Lock) {
      for (int i = 0; i < count; ++i) out_.events.push_back({TKeyEvent::Kind::NumLock});
      if (!group_) releasePrefixes();
    } else {
      this->key(keysym, count, false);
    }
  }

  bool shift = false, ctrl = false, alt = false;

 private:
  TKeyScript& out_;
  bool group_ = false;
};

void readLiteral(std::string_view text, TKeyScript& out) {
  Reader r(out);
  bool home = false;  // a line ended: Home goes before the next character
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' || i == 0 || text[i - 1] != '\r') r.key(XK_Return, 1, false);
      home = true;
      continue;
    }
    if (home) r.key(XK_Home, 1, false);
    home = false;
    r.character(c);
  }
}

}  // namespace

uint32_t KeyNameKeysym(std::string_view upperName) {
  const auto it = std::lower_bound(kKeyNames.begin(), kKeyNames.end(), upperName,
                                   [](const KeyName& k, std::string_view n) { return k.name < n; });
  return it != kKeyNames.end() && it->name == upperName ? it->keysym : 0;
}

uint32_t CharacterKeysym(unsigned char c) {
  switch (c) {
    case '\t': return XK_Tab;
    case '\r':
    case '\n': return XK_Return;
    case 0x1B: return XK_Escape;
    case 0x08: return XK_BackSpace;
    default: break;
  }
  const char32_t cp = cp1252ToUnicode(c);
  if ((cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint32_t>(cp);
  if (cp > 0xFF) return 0x1000000u | static_cast<uint32_t>(cp);  // Unicode keysym
  return 0;  // control characters
}

TKeyScript ParseKeySequence(std::string_view text, bool literal) {
  TKeyScript out;
  if (literal) {
    readLiteral(text, out);
    return out;
  }
  Reader r(out);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '+': r.hold(XK_Shift_L, r.shift); break;
      case '^': r.hold(XK_Control_L, r.ctrl); break;
      case '%': r.hold(XK_Alt_L, r.alt); break;
      case '(': r.openGroup(); break;
      case ')': r.closeGroup(); break;
      case '~': r.key(XK_Return, 1, false); break;
      case '@': r.pause(10); break;
      case 0xA3: r.pause(1000); break;  // "£"
      case 0xB2: r.pause(100); break;   // "²"
      case '{': {
        // "{{}" and "{}}" name the braces themselves.
        if (i + 2 < text.size() && text[i + 2] == '}' && (text[i + 1] == '{' || text[i + 1] == '}')) {
          r.character(static_cast<unsigned char>(text[i + 1]));
          i += 2;
          break;
        }
        const size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
          out.messages.push_back("No Close");
          out.complete = false;
          r.releasePrefixes();
          return out;
        }
        r.braced(text.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      default: r.character(c); break;
    }
  }
  r.releasePrefixes();
  return out;
}

bool TitleBeginsWith(std::string_view title, std::string_view prefix) {
  return fold(title).starts_with(fold(prefix));
}

int MatchWindowTitle(const std::vector<std::string>& titles, std::string_view title) {
  if (title.empty()) return -1;
  for (size_t i = 0; i < titles.size(); ++i)
    if (titles[i] == title) return static_cast<int>(i);
  const std::string wanted = fold(title);
  for (size_t i = 0; i < titles.size(); ++i)
    if (fold(titles[i]).starts_with(wanted)) return static_cast<int>(i);
  return -1;
}
