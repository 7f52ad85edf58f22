#include "common/common_services.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/child_process.h"
#include "platform/codec.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"

std::array<std::string, 6> HelpFiles;

namespace {

EventWaitHook& waitHook() {
  static EventWaitHook hook;
  return hook;
}

CtrlKeyProbe& ctrlProbe() {
  static CtrlKeyProbe probe;
  return probe;
}

bool g_outdatedPending = true;  // the outdated warning is shown at most once per run

// Windows-1252 lower case: ASCII, the accented capitals and the four letters of 0x8A-0x9F.
char lowerCp1252(char ch) {
  auto c = static_cast<unsigned char>(ch);
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return static_cast<char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 16);
  if (c == 0x9F) return static_cast<char>(0xFF);
  return ch;
}

// Blanks and control characters are trimmed from both ends.
std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string separatorsFor(uint16_t flags) {
  std::string set = "\t ";
  if (!(flags & 2)) set += ",:;";
  if (flags & 4) set += ".";
  if (flags & 8) set += "\"#&'()*+,-/:<=>^|";
  if (flags & 16) set += "\r\n";
  if (flags & 32) set = "\r\n";
  if (flags & 64) set += "()";
  if (flags & 128) set += "/[]";
  if (flags & 256) set = "\\";
  return set;
}

void tellNoBrowser(const std::string& page) {
  ShowMsg("Impossible d'ouvrir l'aide :\raucun navigateur n'a pu afficher\r\"" + utf8ToCp1252(page) +
              "\"\r\rOuvrir ce fichier avec un navigateur.",
          2);
}

}  // namespace

int AskYesNoCancel(const std::string& text) { return messageService().askYesNoCancel(text); }

bool ShowMsg(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) {
  return messageService().show(text, kind, dx, dy);
}

void ShowNotice(uint16_t ms, const std::string& message, const std::string& hint) {
  messageService().notice(message, ms, hint);
}

void SetEventWaitHook(EventWaitHook hook) { waitHook() = std::move(hook); }

void WaitMs(uint16_t ms, bool noPump) {
  if (ms == 0) return;
  if (!noPump && waitHook()) {
    waitHook()(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string NthWord(uint16_t n, const std::string& text, uint16_t flags) {
  if (n == 0) n = 1;
  const std::string seps = separatorsFor(flags);
  const std::string s = text + ' ';
  auto isSep = [&](char c) { return seps.find(c) != std::string::npos; };
  unsigned found = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (isSep(s[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < s.size() && !isSep(s[i])) ++i;
    if (i == s.size()) break;  // a word counts only when a separator follows it
    if (++found == n) return (flags & 1) ? s.substr(start) : s.substr(start, i - start);
  }
  return {};
}

std::string LastWord(const std::string& text) {
  if (text.size() <= 2) return trimmed(text);
  const std::string t = trimmed(text);
  // Scan from the second-to-last character back to the second one.
  for (size_t i = t.size() >= 2 ? t.size() - 2 : 0; i >= 1 && i < t.size(); --i) {
    char c = t[i];
    if (c == '\t' || c == '\n' || c == ' ' || c == ',' || c == '=') return t.substr(i + 1, 255);
  }
  return t;
}

std::string LowerCaseAnsi(std::string text) {
  for (char& c : text) c = lowerCp1252(c);
  return text;
}

char LastChar(const std::string& text) { return text.empty() ? '\0' : text.back(); }

int WordIndex(const std::string& word, const std::string& list, uint8_t flags, char sep) {
  std::string pattern = std::string(1, sep) + ((flags & 1) ? LowerCaseAnsi(word) : word) + sep;
  const std::string haystack = (flags & 2) ? LowerCaseAnsi(list) : list;
  size_t pos = haystack.find(pattern);
  if (pos == std::string::npos) return 0;
  return static_cast<int>(
      std::count(haystack.begin(), haystack.begin() + static_cast<long>(pos) + 1, sep));
}

uint16_t ShiftWord(uint16_t value, int n) {
  if (n > 0) return n >= 16 ? 0 : static_cast<uint16_t>(value >> n);
  if (-n >= 16) return 0;
  return static_cast<uint16_t>(static_cast<unsigned>(value) << -n);
}

void WarnOutdated(const std::string& text) {
  if (!g_outdatedPending) return;
  g_outdatedPending = false;
  ShowMsg("Votre logiciel n'est pas entièrement à jour..\r\r" + text +
              "\r\rIl faudrait télécharger la dernière version sur \"" + kDownloadAddress + "\"",
          0);
}

void WarnIncompleteInstall() {
  ShowMsg(
      "Installation incomplète.\rCette nouvelle version requiert:\r- Une désinstallation\r"
      "- Une installation complète",
      3);
}

std::string GetSystemProxy(int& port) {
  const char* env = std::getenv("http_proxy");
  if (!env || !*env) env = std::getenv("HTTP_PROXY");
  if (!env || !*env) return {};
  std::string list = env;
  // The environment holds a URL: drop its scheme, credentials and path, so that what
  // remains has the host:port form of the system settings.
  if (size_t p = list.find("://"); p != std::string::npos) list.erase(0, p + 3);
  if (size_t p = list.find('/'); p != std::string::npos) list.erase(p);
  if (size_t p = list.rfind('@'); p != std::string::npos) list.erase(0, p + 1);
  if (size_t p = list.find("http="); p != std::string::npos) {
    list.erase(0, p + 5);
    if (size_t q = list.find(';'); q != std::string::npos) list.erase(q);
  }
  if (size_t p = list.find(':'); p != std::string::npos) {
    int value = 0;
    const char* first = list.data() + p + 1;
    const char* last = list.data() + list.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    port = (ec == std::errc() && ptr == last && first != last) ? value : 0;
    list.erase(p);
  }
  return list;
}

void SetCtrlKeyProbe(CtrlKeyProbe probe) { ctrlProbe() = std::move(probe); }

bool IsCtrlDown(bool right) { return ctrlProbe() ? ctrlProbe()(right) : false; }

// --- Desktop opener: help and "open" ------------------------------------------------------

bool ShowHelpTopic(int slot, int context) {
  const std::string base = (slot >= 0 && slot < static_cast<int>(HelpFiles.size()))
                               ? HelpFiles[static_cast<size_t>(slot)]
                               : std::string();
  const std::string file = base + ".html";
  std::error_code ec;
  const std::string real = resolvePath(file);
  if (!std::filesystem::is_regular_file(real, ec)) {
    ShowMsg("Le fichier d'aide \"" + file + "\" n'est pas trouvé..", 2);
    return false;
  }
  // A context number is a page of its own beside the default topic.
  std::string page = real;
  if (context > 0) {
    page = resolvePath(base + "_" + std::to_string(context) + ".html");
    if (!std::filesystem::is_regular_file(page, ec)) page.clear();
  }
  if (page.empty()) {
    ShowMsg(
        "Impossible de trouver le contexte " + std::to_string(context) + " dans le fichier " + file,
        3);
    return false;
  }
  // The opener ends with an error when no browser can show the page: the user is told,
  // else the help key would seem to do nothing. Looking for a browser may take the opener
  // longer than we wait here; it is then watched until it ends.
  if (!openWithDesktop(page, 1500, [page]() { tellNoBrowser(page); })) {
    tellNoBrowser(page);
    return false;
  }
  return true;
}

void ShellOpen(const std::string& target) {
  // Web and mail addresses go to the opener as they are; anything else is a stored path.
  const bool isAddress = target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
  openWithDesktop(isAddress ? cp1252ToUtf8(target) : resolvePath(target));
}
