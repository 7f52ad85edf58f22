/*
 * Covers the runner that starts a child program and turns its output into lines. The splitter is
 * fed by hand, read by read, since its results depend on where the reads break. The command tests
 * start real children and pump the Qt event loop through spinUntil until the callbacks have
 * arrived; a child that waits for SendLine keeps the order of its pieces fixed. The end of a run
 * comes through OnTerminated, whether the child exits, is stopped, runs out of time or cannot be
 * started.
 */
#include "simulation/dos_command.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "../common/forms/test_app.h"
#include "platform/message_service.h"

namespace {

struct Event {
  std::string text;
  TOutputType type;
};

// Runs the event loop until pred holds, or until ms pass when ms is given.
bool spinUntil(const std::function<bool()>& pred, int ms = -1) {
  // Waits by pumping events rather than sleeping: each pass gives them about 10 ms, then the
  // condition is tested again.
  QElapsedTimer t;
  t.start();
  while (!pred() && (ms < 0 || t.elapsed() < ms)) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return pred();
}

}  // namespace

TEST(LineSplitter, CutsLinesAcrossReads) {
  TLineSplitter s;
  auto a = s.feed("ab");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].text, "ab");
  EXPECT_EQ(a[0].type, TOutputType::otBeginningOfLine);
  // The second feed returns the whole line abc, not just the c: a line already handed out in part
  // is given again complete.
  auto b = s.feed(std::string("c\r\nd", 4));
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].text, "abc");
  EXPECT_EQ(b[0].eol, TReturnCode::rcCRLF);
  EXPECT_EQ(b[1].text, "d");
  EXPECT_EQ(b[1].type, TOutputType::otBeginningOfLine);
  TLineSplitter t;
  auto c = t.feed("x\r");
  auto d = t.feed(std::string("\ny\n\0z\rw", 7));
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].text, "x");
  ASSERT_EQ(d.size(), 3u);  // the LF that follows the CR makes no empty line
  EXPECT_EQ(d[0].text, "y");
  EXPECT_EQ(d[0].eol, TReturnCode::rcLF);
  EXPECT_EQ(d[1].text, "z");  // NUL dropped, lone CR ends a line
  EXPECT_EQ(d[2].text, "w");
  // After the partial line is taken, a leading LF ends an empty line of its own.
  TLineSplitter u;
  u.feed("cd");
  EXPECT_EQ(u.takePartial(), "cd");
  auto e = u.feed("\ne\n");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].text, "");
  EXPECT_EQ(e[1].text, "e");
}

TEST(DosCommand, DeliversPiecesIntoTheListAndEndsOnce) {
  TDosCommand cmd;
  std::vector<std::string> lines;
  std::vector<Event> events;
  int ended = 0, code = -1;
  cmd.SetOutputLines(&lines);
  cmd.OnNewLine = [&](const std::string& t, TOutputType type) { events.push_back({t, type}); };
  cmd.OnTerminated = [&](int c) { ++ended, code = c; };
  // The child goes on once its first piece has arrived alone.
  cmd.SetCommand("/bin/sh", {"-c", "printf ab; read go; printf 'c\\r\\nd'; echo oops >&2; exit 3"}, "");
  cmd.Execute();
  ASSERT_TRUE(spinUntil([&] { return !events.empty(); }));
  cmd.SendLine("go", true);
  ASSERT_TRUE(spinUntil([&] { return ended > 0; }));
  EXPECT_EQ(code, 3);
  // The early piece ab was replaced by abc in the list. The d without a line end and oops from the
  // error stream share one line.
  EXPECT_EQ(lines, (std::vector<std::string>{"abc", "doops"}));
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].text, "ab");
  EXPECT_EQ(events[0].type, TOutputType::otBeginningOfLine);
  EXPECT_EQ(events[1].text, "abc");
  EXPECT_EQ(events[1].type, TOutputType::otEntireLine);
  // Keeps pumping for 100 ms so that a second report of the end would be caught.
  spinUntil([] { return false; }, 100);
  EXPECT_EQ(ended, 1);
}

// The interpreter's messages are UTF-8; what the program prints is the workbench's own bytes.
TEST(DosCommand, HandsOverTheChildsUtf8AsWorkbenchText) {
  TDosCommand cmd;
  std::vector<std::string> lines;
  std::vector<std::string> seen;
  bool ended = false;
  cmd.SetOutputLines(&lines);
  cmd.OnNewLine = [&](const std::string& t, TOutputType type) {
    if (type == TOutputType::otEntireLine) seen.push_back(t);
  };
  cmd.OnTerminated = [&](int) { ended = true; };
  // The lone \351 bytes are not valid UTF-8 and pass as they are, as does the \377 that opens the
  // last line.
  cmd.SetCommand("/bin/sh",
                 {"-c", "printf 'Erreur: division par z\\303\\251ro\\n'; "
                        "printf '\\342\\200\\230vitesse\\342\\200\\231 non d\\303\\251clar\\303\\251\\n'; "
                        "printf 'r\\351gl\\351\\n'; printf '\\377F prog.c 3\\n'"},
                 "");
  cmd.Execute();
  ASSERT_TRUE(spinUntil([&] { return ended; }));
  // In the last entry the literal is closed after \xFF, because the F would otherwise count as a
  // further hex digit.
  const std::vector<std::string> expected{"Erreur: division par zéro", "\x91vitesse\x92 non déclaré", "réglé",
                                          "\xFF" "F prog.c 3"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(lines, expected);
}

TEST(DosCommand, SendsLinesAndStopsOnlyItsOwnChildGroup) {
  TDosCommand cmd;
  std::vector<std::string> lines;
  int ended = 0;
  cmd.SetOutputLines(&lines);
  cmd.OnTerminated = [&](int) { ++ended; };
  // exec puts sleep in the place of the shell, so the process that Stop ends is still the one
  // whose id was read.
  cmd.SetCommand("/bin/sh", {"-c", "read a; printf '\\377F%s\\n' \"$a\"; exec sleep 100"}, "");
  cmd.Execute();
  ASSERT_TRUE(spinUntil([&] { return cmd.IsRunning() && cmd.ProcessId() > 0; }));
  const pid_t pid = static_cast<pid_t>(cmd.ProcessId());
  EXPECT_EQ(getpgid(pid), pid);  // its own process group
  cmd.SendLine("g", true);
  ASSERT_TRUE(spinUntil([&] { return cmd.PositionFlag(); }));
  EXPECT_EQ(lines.back(), "\xFF" "Fg");  // LF only: no CR reached the child
  cmd.SendLine("x", true);
  EXPECT_FALSE(cmd.PositionFlag());
  // Stop reports the end before it returns: no event loop runs between here and the check of
  // ended.
  cmd.Stop();
  EXPECT_FALSE(cmd.IsRunning());
  EXPECT_EQ(ended, 1);
  EXPECT_NE(getpgid(pid), pid);  // gone
  cmd.Stop();
  EXPECT_EQ(ended, 1);
}

TEST(DosCommand, MissingProgramAndTimeOut) {
  RecordingMessageService rec;
  ScopedMessageService scope(rec);
  TDosCommand cmd;
  int ended = 0;
  cmd.OnTerminated = [&](int) { ++ended; };
  cmd.SetCommand("/nonexistent/prog", {"-S"}, "");
  cmd.Execute();
  ASSERT_TRUE(spinUntil([&] { return ended > 0; }));
  ASSERT_EQ(rec.shown().size(), 1u);
  EXPECT_EQ(rec.shown()[0].text, "/nonexistent/prog -S introuvable.");

  ended = 0;
  cmd.SetCommand("/bin/sleep", {"100"}, "");
  // The child would sleep for 100 seconds, so the end has to come from the limit; with a limit of
  // 1 it must not come before 1500 ms.
  cmd.MaxTimeAfterBeginning = 1;
  QElapsedTimer t;
  t.start();
  cmd.Execute();
  ASSERT_TRUE(spinUntil([&] { return ended > 0; }));
  EXPECT_GE(t.elapsed(), 1500);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(cmd.IsRunning());
}
