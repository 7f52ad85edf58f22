#pragma once

// Stand-alone services that every part of the workbench calls: the message dialog, the
// wait that keeps the interface alive, word extraction, help topics, two fixed warnings,
// the system proxy, the desktop "open" and the Control-key probe. Text is Windows-1252.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Shows text through the installed message service. kind: 0 information, 1 question
// Yes/No, 2 warning, 3 error, 4 warning Yes/No, 5 warning without buttons. "\r" breaks a
// line. dx, dy: 0 and 0 to centre, else an offset from the active window's client area.
// True only when the user answered Yes.
bool ShowMsg(const std::string& text, uint8_t kind, int16_t dx = 0, int16_t dy = 0);

// A question answered Yes (1), No (0) or cancelled (-1: Escape, the close box, "Annuler").
int AskYesNoCancel(const std::string& text);

// Shows message as a transient notice for ms milliseconds, with hint ("Patienter") beside
// it, through the message service (in the program a small translucent window).
void ShowNotice(uint16_t ms, const std::string& message, const std::string& hint);

// Waits ms milliseconds. Unless noPump is set, the application keeps processing its events
// meanwhile (callers must tolerate re-entry). A wait of 0 returns at once.
void WaitMs(uint16_t ms, bool noPump = false);

// The wait that processes events, installed by the window layer (a timer and a local event
// loop). Without one, WaitMs sleeps. An empty function removes the hook.
using EventWaitHook = std::function<void(unsigned ms)>;
void SetEventWaitHook(EventWaitHook hook);

// The n-th word of text (n counted from 1, 0 acts as 1). flags choose the separators:
// tab and blank always; unless 2, also ",:;"; 4 adds "."; 8 adds the operator characters;
// 16 adds CR and LF; 32 replaces the set by CR and LF; 64 adds "()"; 128 adds "/[]";
// 256 replaces the set by "\". With 1 the result is the rest of the text from that word
// on, followed by one blank. Empty when there are fewer than n words.
std::string NthWord(uint16_t n, const std::string& text, uint16_t flags);

// The text after the last tab, LF, blank, "," or "=" of the trimmed text (the last
// character is never a separator); at most 255 characters.
std::string LastWord(const std::string& text);

// The last character, or 0 for an empty text.
char LastChar(const std::string& text);

// Position of word in a list whose entries are each enclosed by sep ("|a|b|" gives 2 for
// "b"); 0 when absent. Flag 1 lower-cases the word, flag 2 the list.
int WordIndex(const std::string& word, const std::string& list, uint8_t flags, char sep);

// Windows-1252 lower case (ASCII and accented letters), as word and name comparisons use.
std::string LowerCaseAnsi(std::string text);

// Signed shift of a 16-bit value: right by n when n > 0, else left by -n.
uint16_t ShiftWord(uint16_t value, int n);

// Base names of the help files, without extension, in stored form (data root + "Doc\"
// + "plexoria" in slot 0, the dedicated modules' help in slot 1).
extern std::array<std::string, 6> HelpFiles;

// Opens help slot in the desktop's browser: HelpFiles[slot] + ".html" for context 0 or
// less, HelpFiles[slot] + "_" + context + ".html" for a context above 0. False (with a
// message) when the file is missing or no window could be opened.
bool ShowHelpTopic(int slot, int context);

// Where the full version can be downloaded; named in the outdated-version warning.
inline constexpr const char* kDownloadAddress = "https://www.dunor.example/plexodesk/";

// Says once per run that the program is out of date, with text as the reason.
void WarnOutdated(const std::string& text);
// Says that the installation is incomplete.
void WarnIncompleteInstall();

// The HTTP proxy host from the environment (http_proxy, else HTTP_PROXY), its port in port;
// empty (port untouched) when no proxy is set.
std::string GetSystemProxy(int& port);

// Opens a file, folder or web address with the desktop's opener; the answer is ignored.
void ShellOpen(const std::string& target);

// True while the right (right set) or left Control key is held down. The window layer
// installs the probe; without one the answer is false.
using CtrlKeyProbe = std::function<bool(bool right)>;
void SetCtrlKeyProbe(CtrlKeyProbe probe);
bool IsCtrlDown(bool right);
