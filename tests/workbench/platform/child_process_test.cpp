#include "platform/child_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/codec.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {
// Everything the child writes until its output ends, however long the machine takes (a
// child that never ends is stopped by the test's own time limit).
std::string drain(ChildProcess& child) {
  std::string out;
  while (!child.outputEnded()) {
    out += child.readOutput();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return out;
}

// True once pid has ended (gone, or a zombie nobody reaps), however long that takes.
bool ends(pid_t pid) {
  for (;;) {
    std::string stat;
    if (!readFileBytes("/proc/" + std::to_string(pid) + "/stat", stat)) return true;
    size_t paren = stat.rfind(')');
    if (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z')
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
}  // namespace

TEST(ChildProcess, PipesInputToOutputAndReportsTheExitCode) {
  SpawnOptions opt;
  opt.pipeInput = opt.pipeOutput = true;
  auto cat = ChildProcess::start("cat", {}, opt);
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->writeInput("g\r\nc 12\n"), 8);
  cat->closeInput();
  EXPECT_EQ(drain(*cat), "g\r\nc 12\n");
  EXPECT_EQ(cat->wait(5000), 0);

  // Standard error arrives on the same pipe; the exit code comes back.
  auto sh = runShellCommand("echo out; echo err 1>&2; exit 3", opt);
  ASSERT_TRUE(sh);
  EXPECT_EQ(drain(*sh), "out\nerr\n");
  EXPECT_EQ(sh->wait(5000), 3);

  // Writing to a child that has ended fails quietly (no SIGPIPE).
  auto done = ChildProcess::start("true", {}, opt);
  ASSERT_TRUE(done);
  ASSERT_EQ(done->wait(5000), 0);
  EXPECT_EQ(done->writeInput("x"), -1);
}

TEST(ChildProcess, ArgumentsReachTheProgramUntouched) {
  TempDir dir;
  SpawnOptions opt;
  opt.pipeOutput = true;
  opt.workingFolder = dir.path();
  opt.extraEnvironment = {"PLEXO_SPAWN_TEST=42"};
  auto echo = ChildProcess::start("/bin/echo", {"$(touch hacked)", "a;b", "*", "`id`", "x y"}, opt);
  ASSERT_TRUE(echo);
  EXPECT_EQ(drain(*echo), "$(touch hacked) a;b * `id` x y\n");
  EXPECT_EQ(echo->wait(5000), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("hacked")));

  auto where = ChildProcess::start("pwd", {}, opt);
  ASSERT_TRUE(where);
  EXPECT_EQ(drain(*where), dir.path() + "\n");
  auto env = ChildProcess::start("printenv", {"PLEXO_SPAWN_TEST"}, opt);
  ASSERT_TRUE(env);
  EXPECT_EQ(drain(*env), "42\n");

  int error = 0;
  EXPECT_FALSE(ChildProcess::start("/nonexistent/program", {}, opt, &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(ChildProcess::start("no-such-program-plexo", {}, opt));
  opt.dieWithParent = true;  // the other way of starting reports failures too
  error = 0;
  EXPECT_FALSE(ChildProcess::start("/nonexistent/program", {}, opt, &error));
  EXPECT_EQ(error, ENOENT);
}

TEST(ChildProcess, TimeoutKillAndProcessList) {
  SpawnOptions opt;
  opt.newProcessGroup = true;
  auto sleeper = ChildProcess::start("sleep", {"30"}, opt);
  ASSERT_TRUE(sleeper);
  EXPECT_TRUE(sleeper->running());
  auto found = findProcessesByName("/any/folder/SLEEP");
  EXPECT_NE(std::find(found.begin(), found.end(), sleeper->pid()), found.end());

  EXPECT_FALSE(sleeper->wait(100).has_value());
  EXPECT_TRUE(sleeper->kill());
  EXPECT_EQ(sleeper->wait(5000), 128 + SIGKILL);
  found = findProcessesByName("sleep");
  EXPECT_EQ(std::find(found.begin(), found.end(), sleeper->pid()), found.end());

  // Killing a group leader's group takes its children along.
  opt.pipeOutput = true;
  auto shell = runShellCommand("sleep 30 & echo $!; wait", opt);
  ASSERT_TRUE(shell);
  std::string line;
  while (line.find('\n') == std::string::npos) {
    line += shell->readOutput();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_t grandchild = static_cast<pid_t>(std::stol(line));
  EXPECT_TRUE(shell->kill());
  EXPECT_EQ(shell->wait(5000), 128 + SIGKILL);
  EXPECT_TRUE(ends(grandchild));
}

TEST(ChildProcess, DiesWithTheProcessThatStartedIt) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t middle = fork();
  ASSERT_GE(middle, 0);
  if (middle == 0) {
    SpawnOptions opt;
    opt.dieWithParent = true;
    auto child = ChildProcess::start("sleep", {"30"}, opt);
    pid_t pid = child ? child->pid() : 0;
    ssize_t n = write(report[1], &pid, sizeof pid);
    _exit(n == sizeof pid ? 0 : 1);  // leaves without killing the child itself
  }
  close(report[1]);
  pid_t child = 0;
  ASSERT_EQ(read(report[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  close(report[0]);
  ASSERT_GT(child, 0);
  waitpid(middle, nullptr, 0);
  EXPECT_TRUE(ends(child));
}

TEST(ChildProcess, OpensWithTheDesktopOpenerWithoutAShell) {
  // A stand-in opener early in $PATH records the arguments it was given.
  TempDir dir;
  const std::string opener = dir.file("xdg-open");
  {
    std::ofstream script(opener);
    script
        << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);
  bool started = openWithDesktop("/tmp/a b;$(id).html");
  setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(started);
  std::string args;
  while (!readFileBytes(opener + ".args", args))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(args, "/tmp/a b;$(id).html|");
}

// What children write: their UTF-8 is decoded, the workbench's own bytes coming back are kept.
TEST(Codec, ChildTextDecodesItsUtf8AndKeepsOtherBytes) {
  const struct {
    const char* written;
    const char* shown;
  } cases[] = {
      {"Erreur: division par z\xC3\xA9ro", "Erreur: division par zéro"},
      {"error: \xE2\x80\x98vitesse\xE2\x80\x99 undeclared", "error: \x91vitesse\x92 undeclared"},
      // A compiler quoting a Windows-1252 source line after its own UTF-8 quotes.
      {"   12 | v = 3; // r\xE9gl\xE9 \xE2\x80\x98v\xE2\x80\x99", "   12 | v = 3; // réglé \x91v\x92"},
      {"\xFF" "F prog.c 12 \xC3\xA9t\xC3\xA9", "\xFF" "F prog.c 12 été"},
      {"\xE2\x82\xAC \xE4\xB8\xAD", "\x80 ?"},            // euro; a character Windows-1252 lacks
      {"a\xC3", "a\xC3"},                                    // cut sequence
      {"\xC0\xAF \xED\xA0\x80 \xF5\x80\x80\x80", "\xC0\xAF \xED\xA0\x80 \xF5\x80\x80\x80"},  // not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(childTextToCp1252(c.written), c.shown) << c.written;
}

namespace {

// The Windows-1252 byte showing code point cp, '?' when the code page has none.
char shownAs(char32_t cp) {
  for (int b = 0; b < 256; ++b)
    if (cp1252ToUnicode(static_cast<unsigned char>(b)) == cp) return static_cast<char>(b);
  return '?';
}

std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

}  // namespace

// Every lead byte from 0xC2 to 0xF4 with each second byte it allows (and both ends of the
// following ones) decodes to its character between two ASCII letters; overlong forms,
// surrogates, code points past U+10FFFF, cut sequences and stray bytes come out as written.
TEST(Codec, ChildTextDecodesEveryLeadByteAndKeepsWhatIsNotUtf8) {
  int decoded = 0;
  for (int lead = 0xC2; lead <= 0xF4; ++lead) {
    const int length = lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : 4;
    // The second byte's range of the shortest forms (no surrogate, nothing past U+10FFFF).
    const int low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const int high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (int second = 0x80; second <= 0xBF; ++second) {
      for (int last : {0x80, 0xBF}) {
        std::string seq = bytes({lead, second});
        char32_t cp = static_cast<char32_t>(lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07));
        cp = cp << 6 | static_cast<char32_t>(second & 0x3F);
        for (int k = 2; k < length; ++k) {
          seq.push_back(static_cast<char>(last));
          cp = cp << 6 | static_cast<char32_t>(last & 0x3F);
        }
        const std::string text = "a" + seq + "z";
        if (second >= low && second <= high) {
          EXPECT_EQ(childTextToCp1252(text), std::string("a") + shownAs(cp) + "z")
              << std::hex << lead << " " << second << " U+" << static_cast<unsigned>(cp);
          ++decoded;
        } else {
          EXPECT_EQ(childTextToCp1252(text), text) << std::hex << lead << " " << second;
        }
        // Cut: the sequence without its last byte, at the end and before an ASCII letter.
        const std::string cut = seq.substr(0, seq.size() - 1);
        EXPECT_EQ(childTextToCp1252("a" + cut), "a" + cut) << std::hex << lead << " " << second;
        EXPECT_EQ(childTextToCp1252("a" + cut + "z"), "a" + cut + "z") << std::hex << lead << " " << second;
        if (length == 2) break;
      }
    }
  }
  EXPECT_EQ(decoded, 30 * 64 + 2 * (32 + 14 * 64 + 32) + 2 * (48 + 3 * 64 + 16));
  // U+0080..U+00BF: the degree sign and the guillemets among them.
  EXPECT_EQ(childTextToCp1252("20 \xC2\xB0" "C \xC2\xAB" "x\xC2\xBB"), "20 \xB0" "C \xAB" "x\xBB");
  EXPECT_EQ(childTextToCp1252("\xC2\x80"), "?");  // a C1 control the code page lacks
  // Overlong forms of "/" and U+0800..; a lead that can only make overlong or too large points.
  for (const std::string& raw : {bytes({0xC0, 0xAF}), bytes({0xC1, 0xBF}), bytes({0xE0, 0x80, 0xAF}),
                                 bytes({0xE0, 0x9F, 0xBF}), bytes({0xF0, 0x80, 0x80, 0xAF}), bytes({0xF0, 0x8F, 0xBF, 0xBF}),
                                 bytes({0xED, 0xA0, 0x80}), bytes({0xED, 0xBF, 0xBF}), bytes({0xF4, 0x90, 0x80, 0x80}),
                                 bytes({0xF5, 0x80, 0x80, 0x80}), bytes({0xFF}), bytes({0x80}), bytes({0xBF, 0xBF}),
                                 bytes({0xE2, 0x82}), bytes({0xC3, 0xC3, 0xA9}), bytes({0x81, 0x80, 0x80, 0x80}),
                                 bytes({0x61, 0x80, 0x80, 0x80})}) {
    const std::string expected = raw == bytes({0xC3, 0xC3, 0xA9}) ? bytes({0xC3, 0xE9}) : raw;
    EXPECT_EQ(childTextToCp1252(raw + "!"), expected + "!") << raw;
  }
}
