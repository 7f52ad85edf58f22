/*
 * Checks the parser that turns key macro text into a list of key events, the table of key names,
 * and the matching of window titles. No display is needed: describe and messages flatten a parsed
 * script into one line each, so a case compares whole sequences, order included.
 */
#include "platform/key_macro.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace {

// The events as a line: "+Shift_L" down, "-Shift_L" up, "a" a tap (with "*3" for a count,
// "'" when the layout chooses the shift state), "@10" a pause, "NumLock" the toggle.
std::string describe(const TKeyScript& s) {
  std::string out;
  for (const TKeyEvent& e : s.events) {
    if (!out.empty()) out += ' ';
    // XKeysymToString returns null for a keysym it has no name for; the number is printed then, so
    // the event still shows in a failed comparison.
    const char* name = XKeysymToString(static_cast<KeySym>(e.keysym));
    const std::string sym = name ? name : std::to_string(e.keysym);
    switch (e.kind) {
      case TKeyEvent::Kind::Down: out += "+" + sym; break;
      case TKeyEvent::Kind::Up: out += "-" + sym; break;
      case TKeyEvent::Kind::Pause: out += "@" + std::to_string(e.ms); break;
      case TKeyEvent::Kind::NumLock: out += "NumLock"; break;
      case TKeyEvent::Kind::Tap:
        out += sym + (e.character ? "'" : "") + (e.count != 1 ? "*" + std::to_string(e.count) : "");
        break;
    }
  }
  return out;
}

std::string messages(const TKeyScript& s) {
  std::string out;
  for (const auto& m : s.messages) out += (out.empty() ? "" : "|") + m;
  return out;
}

}  // namespace

TEST(KeyMacro, Language) {
  struct Case {
    const char* text;
    const char* events;
    const char* messages;
    bool complete;
  } cases[] = {
      {"+(abc)", "+Shift_L a' b' c' -Shift_L", "", true},
      {"+abc", "+Shift_L a' -Shift_L b' c'", "", true},
      {"{HOME}+{END}^c@{HOME}", "Home +Shift_L End -Shift_L +Control_L c' -Control_L @10 Home", "", true},
      {"{LEFT 3}", "Left*3", "", true},
      {"{left}", "Left", "", true},
      {"{F12}{f2}{pgdn}~", "F12 F2 Next Return", "", true},
      {"{{}x{}}y", "braceleft' x' braceright' y'", "", true},
      {"{FOO}xy", "x' y'", "Nom de clé invalide: FOO", true},
      {"abc{", "a' b' c'", "No Close", false},
      {"^%{DEL}", "+Control_L +Alt_L Delete -Alt_L -Control_L", "", true},
      {"%{F4}n", "+Alt_L F4 -Alt_L n'", "", true},
      {"£²@", "@1000 @100 @10", "", true},
      {"{NUMLOCK}", "NumLock", "", true},
      {"{a 2}{+}", "a'*2 plus'", "", true},
      {"A\x01", "A'", "Mauvaise commande", true},
      {"+(ab", "+Shift_L a' b' -Shift_L", "", true},  // held keys are released at the end
      {"é€", "eacute' U20AC'", "", true},
  };
  // A prefix holds for one key or one bracketed group: "+abc" releases Shift after a, "+(abc)"
  // after c. Stacked prefixes are released in reverse order, as in "^%{DEL}". An unknown name is
  // reported and skipped with the script still complete; only the unclosed brace clears complete,
  // and the keys before it are kept.
  for (const Case& c : cases) {
    const TKeyScript s = ParseKeySequence(c.text, false);
    EXPECT_EQ(describe(s), c.events) << c.text;
    EXPECT_EQ(messages(s), c.messages) << c.text;
    EXPECT_EQ(s.complete, c.complete) << c.text;
  }
}

TEST(KeyMacro, LiteralTypesEveryCharacterAndHomeAfterALineBreak) {
  EXPECT_EQ(describe(ParseKeySequence("a+b", true)), "a' plus' b'");
  EXPECT_EQ(describe(ParseKeySequence("{x}\r\n  y", true)), "braceleft' x' braceright' Return Home space' space' y'");
  // Home follows a Return only when more text comes after it, so the final line break gives Return
  // alone.
  EXPECT_EQ(describe(ParseKeySequence("a\nb\n", true)), "a' Return Home b' Return");
}

TEST(KeyMacro, KeyNamesAreTheTableOnly) {
  EXPECT_NE(KeyNameKeysym("BACKSPACE"), 0u);
  EXPECT_EQ(KeyNameKeysym("BKSP"), KeyNameKeysym("BS"));
  for (int n = 1; n <= 16; ++n) EXPECT_NE(KeyNameKeysym("F" + std::to_string(n)), 0u) << n;
  EXPECT_EQ(KeyNameKeysym("F17"), 0u);
  EXPECT_EQ(KeyNameKeysym("left"), 0u);  // callers upper-case first
  EXPECT_EQ(KeyNameKeysym(""), 0u);
}

TEST(KeyMacro, WindowTitles) {
  // Titles are UTF-8. The literal is split after \x89 because a hex escape would otherwise swallow
  // the d that follows.
  const std::vector<std::string> titles = {"Terminal", "example.txt - \xC3\x89" "diteur", "Example.txt", "IDE test"};
  // Index 2 wins although index 1 also begins with these letters when case is ignored: the exact
  // match is looked for across the whole list before any prefix.
  EXPECT_EQ(MatchWindowTitle(titles, "Example.txt"), 2);  // exact first
  EXPECT_EQ(MatchWindowTitle(titles, "EXAMPLE"), 1);      // else the first prefix, any case
  EXPECT_EQ(MatchWindowTitle(titles, "ide"), 3);
  EXPECT_EQ(MatchWindowTitle(titles, "test"), -1);  // a prefix only
  EXPECT_EQ(MatchWindowTitle(titles, ""), -1);
  // Folding must cover accented letters, here É against é, which differ in their second UTF-8
  // byte.
  EXPECT_TRUE(TitleBeginsWith("\xC3\x89" "diteur de texte", "\xC3\xA9" "DITEUR"));
  EXPECT_FALSE(TitleBeginsWith("IDE", "IDE test"));
}
