#include "common/common_services.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "platform/message_service.h"
#include "platform/codec.h"
#include "platform/path_resolver.h"
#include "support/run_tool.h"

namespace {

struct WordCase {
  uint16_t n;
  const char* text;
  uint16_t flags;
  const char* expected;
};

TEST(NthWord, Table) {
  const WordCase cases[] = {
      {1, "", 2, ""},
      {3, "un deux", 2, ""},
      {0, "un deux", 2, "un"},
      {2, "  un \t deux  ", 2, "deux"},
      {2, "a,b c", 0, "b"},    // a comma separates by default
      {1, "a,b c", 2, "a,b"},  // flag 2 keeps it inside the word
      {2, "a:b;c", 0, "b"},
      {2, "un deux trois", 3, "deux trois "},
      {1, "x.y", 4, "x"},
      {2, "x=(y+1)", 8, "y"},
      {3, "x=\"y\"+1", 8, "1"},  // the double quote is an operator character
      {2, "a\r\nb", 16, "b"},
      {2, "un\r\ndeux", 32, ""},  // the last line needs a line break after it
      {2, "un\r\ndeux\r\n", 32, "deux"},
      {1, "une ligne\r\n", 32, "une ligne"},
      {2, "f(x)", 64, "x"},
      {3, "a/b[c]", 128, "c"},
      {2, "c:\\dir\\file", 256, "dir"},
      {3, "c:\\dir\\file", 256, ""},  // "\" alone: the final name is not followed by one
      {2, "a\r\nb(c)", 32 | 64, "b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NthWord(c.n, c.text, c.flags), c.expected)
        << "n=" << c.n << " text=\"" << c.text << "\" flags=" << c.flags;
}

TEST(LastWord, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"a = b", "b"},
      {"x=  b", "b"},
      {" ab ", "ab"},
      {"a ", "a"},       // at most two characters: trimmed only
      {"abc,", "abc,"},  // the last character is never a separator
      {",abc", ",abc"},  // nor is the first
      {"int\tcompte", "compte"},
      {"  mot  ", "mot"},
      {"a,b,c", "c"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(LastWord(in), out) << '"' << in << '"';
  EXPECT_EQ(LastWord("x " + std::string(300, 'z')).size(), 255u);
}

TEST(LastChar, EmptyAndNot) {
  EXPECT_EQ(LastChar(""), '\0');
  EXPECT_EQ(LastChar("abc"), 'c');
}

TEST(WordIndex, Table) {
  struct Case {
    const char* word;
    const char* list;
    uint8_t flags;
    char sep;
    int expected;
  } cases[] = {
      {"b", "|a|b|c|", 0, '|', 2},   {"a", "|a|b|c|", 0, '|', 1},
      {"a", "a|b|c|", 0, '|', 0},  // the first entry needs an opening separator
      {"B", "|a|b|", 0, '|', 0},     {"B", "|a|b|", 1, '|', 2},
      {"b", "|A|B|", 2, '|', 2},     {"Été", "|x|éTÉ|", 3, '|', 2},
      {"ab", "|abc|ab|", 0, '|', 2}, {"c", " a b c ", 0, ' ', 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WordIndex(c.word, c.list, c.flags, c.sep), c.expected) << c.word << " in " << c.list;
}

TEST(ShiftWord, Table) {
  EXPECT_EQ(ShiftWord(400, 2), 100);
  EXPECT_EQ(ShiftWord(100, -2), 400);
  EXPECT_EQ(ShiftWord(0x8000, -1), 0);
  EXPECT_EQ(ShiftWord(0x8000, 1), 0x4000);  // 16-bit word, shifted without sign
  EXPECT_EQ(ShiftWord(123, 0), 123);
}

TEST(ShowMsg, GoesThroughTheServiceAndAnswersYesOnlyToQuestions) {
  RecordingMessageService rec;
  ScopedMessageService scope(rec);
  rec.queueAnswers({true, true});
  EXPECT_TRUE(ShowMsg("Continuer ?", 1));
  EXPECT_FALSE(ShowMsg("Info", 0, 5, -3));
  EXPECT_TRUE(ShowMsg("Attention ?", 4));
  EXPECT_FALSE(ShowMsg("Encore ?", 1));  // no answer queued: No
  ASSERT_EQ(rec.shown().size(), 4u);
  EXPECT_EQ(rec.shown()[1].dx, 5);
  EXPECT_EQ(rec.shown()[1].dy, -3);
}

TEST(WarnOutdated, ShownOncePerRun) {
  RecordingMessageService rec;
  ScopedMessageService scope(rec);
  WarnOutdated("raison");
  WarnOutdated("encore");
  ASSERT_EQ(rec.shown().size(), 1u);
  EXPECT_EQ(rec.shown()[0].kind, 0);
  EXPECT_EQ(rec.shown()[0].text.rfind("Votre logiciel n'est pas entièrement à jour..\r\rraison\r\r"
                                      "Il faudrait télécharger la dernière version sur \"",
                                      0),
            0u);
}

TEST(WaitMs, UsesTheHookOnlyWhenPumping) {
  unsigned hooked = 0;
  SetEventWaitHook([&](unsigned ms) { hooked += ms; });
  WaitMs(30);
  WaitMs(0);
  auto t0 = std::chrono::steady_clock::now();
  WaitMs(20, true);
  auto elapsed = std::chrono::steady_clock::now() - t0;
  SetEventWaitHook({});
  EXPECT_EQ(hooked, 30u);
  EXPECT_GE(elapsed, std::chrono::milliseconds(20));
}

TEST(IsCtrlDown, FalseWithoutProbeElseAsked) {
  EXPECT_FALSE(IsCtrlDown(false));
  SetCtrlKeyProbe([](bool right) { return right; });
  EXPECT_TRUE(IsCtrlDown(true));
  EXPECT_FALSE(IsCtrlDown(false));
  SetCtrlKeyProbe({});
}

TEST(GetSystemProxy, FromEnvironment) {
  struct Case {
    const char* value;
    const char* host;
    int port;
  } cases[] = {
      {"http=proxy.lan:3128;https=other:443", "proxy.lan", 3128},
      {"proxy.lan:8080", "proxy.lan", 8080},
      {"http://user:pw@proxy.lan:3128/", "proxy.lan", 3128},
      {"proxy.lan:xx", "proxy.lan", 0},
      {"proxy.lan", "proxy.lan", -1},  // no port: left as it was
  };
  unsetenv("HTTP_PROXY");
  for (const auto& c : cases) {
    setenv("http_proxy", c.value, 1);
    int port = -1;
    EXPECT_EQ(GetSystemProxy(port), c.host) << c.value;
    EXPECT_EQ(port, c.port) << c.value;
  }
  unsetenv("http_proxy");
  int port = 7;
  EXPECT_EQ(GetSystemProxy(port), "");
  EXPECT_EQ(port, 7);
}

TEST(ShowHelpTopic, ReportsAMissingFileOrContextWithoutOpening) {
  RecordingMessageService rec;
  ScopedMessageService scope(rec);
  EXPECT_FALSE(ShowHelpTopic(4, 0));  // never filled
  ASSERT_EQ(rec.shown().size(), 1u);
  EXPECT_EQ(rec.shown()[0].kind, 2);
  EXPECT_EQ(rec.shown()[0].text, "Le fichier d'aide \".html\" n'est pas trouvé..");

  TempDir dir;
  { std::ofstream(dir.file("aide.html")) << "<html></html>"; }
  HelpFiles[2] = toStoredPath(dir.path()) + "\\AIDE";  // found without regard to case
  EXPECT_FALSE(ShowHelpTopic(2, 7));
  ASSERT_EQ(rec.shown().size(), 2u);
  EXPECT_EQ(rec.shown()[1].kind, 3);
  EXPECT_EQ(rec.shown()[1].text,
            "Impossible de trouver le contexte 7 dans le fichier " + HelpFiles[2] + ".html");
  HelpFiles[2].clear();
}

// Every help context a dialog or a menu asks for has its page in the shipped help, and the
// page goes to the desktop's opener. An opener that ends with an error (no browser) is
// reported in a message instead of leaving the help key without effect.
TEST(ShowHelpTopic, TheShippedHelpHasEveryContextAndAFailedOpenerIsShown) {
  RecordingMessageService rec;
  ScopedMessageService scope(rec);
  const std::string data = std::string(std::getenv("PLEXO_BINARY_DIR")) + "/share/plexoria/data/";
  HelpFiles[0] = utf8ToCp1252(data) + "Doc/plexoria";
  HelpFiles[1] = utf8ToCp1252(data) + "ModulesDedies/Modules dédiés";
  TempDir dir;
  const std::string opened = dir.file("opened.txt");
  auto opener = [&](int code) {
    std::ofstream(dir.file("xdg-open")) << "#!/bin/sh\necho \"$1\" >> " << opened << "\nexit " << code << "\n";
    std::filesystem::permissions(dir.file("xdg-open"), std::filesystem::perms::owner_all);
  };
  const std::string path = std::getenv("PATH");
  setenv("PATH", (dir.path() + ":" + path).c_str(), 1);
  opener(0);
  // Main help and F1 (0), the status bar's mode and level boxes (5, 9), the structure from
  // an algorithm (7), the start, sequence and decision dialogs (31, 34, 35), the options
  // (60), the dedicated modules' help and dialog (slot 1: 0 and 3).
  const std::pair<int, int> used[] = {{0, 0}, {0, 5}, {0, 7}, {0, 9}, {0, 31}, {0, 34}, {0, 35}, {0, 60}, {1, 0}, {1, 3}};
  for (const auto& [slot, context] : used) EXPECT_TRUE(ShowHelpTopic(slot, context)) << slot << " " << context;
  EXPECT_TRUE(rec.shown().empty()) << rec.shown()[0].text;
  std::ifstream in(opened);
  int lines = 0;
  for (std::string l; std::getline(in, l); ++lines) EXPECT_TRUE(std::filesystem::is_regular_file(l)) << l;
  EXPECT_EQ(lines, 10);

  opener(3);  // what the opener answers when it finds no program for the page
  EXPECT_FALSE(ShowHelpTopic(0, 34));
  ASSERT_EQ(rec.shown().size(), 1u);
  EXPECT_EQ(rec.shown()[0].text.rfind("Impossible d'ouvrir l'aide", 0), 0u) << rec.shown()[0].text;
  EXPECT_NE(rec.shown()[0].text.find("plexoria_34.html"), std::string::npos);

  // An opener slow to find that there is no browser: told once it has ended.
  rec.clear();
  std::ofstream(dir.file("xdg-open")) << "#!/bin/sh\nsleep 2\nexit 3\n";
  EXPECT_TRUE(ShowHelpTopic(0, 0));
  EXPECT_TRUE(rec.shown().empty());
  while (rec.shown().empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PollDesktopOpeners();
  }
  ASSERT_EQ(rec.shown().size(), 1u);
  EXPECT_EQ(rec.shown()[0].text.rfind("Impossible d'ouvrir l'aide", 0), 0u);
  PollDesktopOpeners();
  EXPECT_EQ(rec.shown().size(), 1u);
  setenv("PATH", path.c_str(), 1);
  HelpFiles[0].clear();
  HelpFiles[1].clear();
}

}  // namespace
