// The link and structure subcommands of plexo-tool over the fixture flowcharts.

#include <gtest/gtest.h>

#include "flowchart/box.h"
#include "flowchart_fixtures.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

// Base names of fixture flowcharts; the ".alt" suffix is added where they are used, so a new shape
// needs a fixture file of the same name.
const char* const kShapes[] = {"sequence_chain", "if_else", "while_loop", "repeat_loop", "selector", "nested_loops"};

// Drops the first line so that two saved files compare equal even when only that line differs.
// Without a newline, find gives npos and npos + 1 wraps to 0, so the whole content is kept.
std::string withoutCommentLine(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(readFileBytes(path, bytes)) << path;
  return bytes.substr(bytes.find('\n') + 1);
}

// Every link leaves its module's output and ends just above its downstream module's centre.
void expectLinksOnTheirModules(const std::string& file) {
  // The ASSERT macros need a function returning void, and they leave only this function: the
  // calling test goes on after a failure here.
  auto box = makeBox();
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  ASSERT_TRUE(box->LoadFromFile(file)) << file;
  int links = 0;
  for (const auto& m : box->Pbx().Components()) {
    for (size_t k = 0; k < 2; ++k) {
      const TFigure* d = m->DownStream[k];
      // An output without a downstream module is skipped, so a dangling link is not checked.
      if (!d) continue;
      ASSERT_TRUE(m->Link[k]) << m->Title << " output " << k;
      const TLien& link = *m->Link[k];
      ASSERT_GE(link.PointCount(), 2);
      if (k == 0) {
        EXPECT_EQ(link.X(0), m->CenterX()) << m->Title;
        // Output 0 starts on the pixel row just above Bottom(): a module at top 100 and 40 high
        // gives y 139.
        EXPECT_EQ(link.Y(0), m->Bottom() - 1) << m->Title;
      } else {
        // Output 1 starts one pixel outside the side that Gauche selects: for left 100 and width
        // 96, x is 99 on the left or 197 on the right.
        const int32_t side = (m->Gauche & kGaucheLeftSide) ? m->Left - 1 : m->Left + m->Width + 1;
        EXPECT_EQ(link.X(0), side) << m->Title;
        EXPECT_EQ(link.Y(0), m->Middle()) << m->Title;
      }
      EXPECT_EQ(link.X(link.PointCount() - 1), d->CenterX()) << m->Title << " -> " << d->Title;
      EXPECT_EQ(link.Y(link.PointCount() - 1), d->Top - 1) << m->Title << " -> " << d->Title;
      // Orthogonal: every segment is horizontal or vertical.
      for (int i = 0; i + 1 < link.PointCount(); ++i)
        EXPECT_TRUE(link.X(i) == link.X(i + 1) || link.Y(i) == link.Y(i + 1)) << m->Title << " segment " << i;
      ++links;
    }
  }
  // Without this count, a file that loads with no connected module would pass with nothing
  // checked.
  EXPECT_GT(links, 0) << file;
}

// Relinking must be idempotent: the second run takes the first run's output as its input and has
// to give the same bytes after the first line. The geometry is then checked on the first result
// alone, as the second equals it.
TEST(LinksTool, RelinkOfEveryShapeIsStableAndEndsOnTheModules) {
  TempDir dir;
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    const std::string once = dir.file(std::string(shape) + "_1.alt");
    const std::string twice = dir.file(std::string(shape) + "_2.alt");
    ToolRun first = runPlexoTool({"relink", flowchartFixture(std::string(shape) + ".alt"), once});
    ASSERT_EQ(first.code, 0) << first.err;
    ToolRun second = runPlexoTool({"relink", once, twice});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(withoutCommentLine(once), withoutCommentLine(twice));
    expectLinksOnTheirModules(once);
  }
}

// The summary goes to standard output and the reports to standard error. The exit code is 0 even
// when faults were found, so a caller has to read the result= line.
TEST(LinksTool, CheckReportsAndRepairsEachFault) {
  TempDir dir;
  ToolRun run = runPlexoTool({"check", flowchartFixture("check_faults.alt"), dir.file("fixed.alt")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "result=2\n");
  // The comparison is exact, so the order of the reports counts too. The doubled backslash means
  // that the tool prints a carriage return as the two characters \r.
  EXPECT_EQ(run.err,
            "[kind 2] \\rSupression du lien 0 de \"CA\"\n"
            "[kind 2] \\rSupression du lien 1 de \"CA\"\n"
            "[kind 2] \\rSupression d'un lien incorrect :\\r\"B\" --- \"B\"\n"
            "[kind 2] \\rSupression d'un lien rompu :\\r\"FinA\" --- \"B\"\n");
  // The repaired document passes the check without a report.
  ToolRun again = runPlexoTool({"check", dir.file("fixed.alt")});
  EXPECT_EQ(again.out, "result=0\n");
  EXPECT_EQ(again.err, "");
  ToolRun dump = runPlexoTool({"dump", dir.file("fixed.alt")});
  EXPECT_NE(dump.out.find("title=CA\n"), std::string::npos);
  EXPECT_NE(dump.out.find("out0=2:- out1=-:- up=0 title=CA"), std::string::npos) << dump.out;
  // B loses both its link to itself and the one from FinA, which leaves it without outputs or
  // upstream modules.
  EXPECT_NE(dump.out.find("out0=-:- out1=-:- up=- title=B"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("up=2 title=FinA"), std::string::npos) << dump.out;
}

TEST(LinksTool, MacroCodeOfEachStructure) {
  struct Case {
    const char* file;
    // In the selector entry the literals are split after each hex escape because A and B are hex
    // digits: written together, "\xb2A" would be read as one escape.
    const char* code;
  } cases[] = {
      {"if_else", "Structure A:\n\nif(@A)\n{\n@B\n}\nelse\n{\n@C\n}\n"},
      {"while_loop", "Structure A:\n\nwhile(@A)\n{\n@B\n@C\n}\n"},
      {"repeat_loop", "Structure A:\n\ndo\n{\n@A\n@C\n}\nwhile(@B);\n"},
      {"selector",
       "Structure A:\n\nswitch(\xc2\xb2" "A)\n{\ncase \xc3\xa9" "A\n{\n@C\nbreak;\n}\ncase \xc3\xa9" "B\n{\n@D\nbreak;\n}\n"
       "default:\n{\n@E\n}\n}\n"},
  };
  for (const auto& c : cases) {
    ToolRun run = runPlexoTool({"macro-code", flowchartFixture(std::string(c.file) + ".alt"), "A"});
    EXPECT_EQ(run.code, 0) << c.file << run.err;
    EXPECT_EQ(run.out, c.code) << c.file;
  }
  // Exit code 1 stands for a flowchart with no structure A, and 2 for a call that lacks the
  // structure argument.
  EXPECT_EQ(runPlexoTool({"macro-code", flowchartFixture("sequence_chain.alt"), "A"}).code, 1);
  EXPECT_EQ(runPlexoTool({"macro-code", flowchartFixture("sequence_chain.alt")}).code, 2);
}

// One zoom step up halves the coordinates: 200,40 becomes 100,20 and doubles back exactly, since
// both values are even. An odd coordinate could not be halved without rounding.
TEST(LinksTool, ZoomOutAndBackHalvesThenDoubles) {
  TempDir dir;
  ASSERT_EQ(runPlexoTool({"relink", flowchartFixture("if_else.alt"), dir.file("a.alt")}).code, 0);
  ASSERT_EQ(runPlexoTool({"zoom", dir.file("a.alt"), "3", dir.file("b.alt")}).code, 0);
  ToolRun half = runPlexoTool({"dump", dir.file("b.alt")});
  EXPECT_NE(half.out.find("zoom=3"), std::string::npos);
  // The space at the end of the pattern keeps it from matching a longer number, such as 100,205.
  EXPECT_NE(half.out.find("pos=100,20 "), std::string::npos) << half.out;  // DebutA was at 200,40
  ASSERT_EQ(runPlexoTool({"zoom", dir.file("b.alt"), "2", dir.file("c.alt")}).code, 0);
  EXPECT_NE(runPlexoTool({"dump", dir.file("c.alt")}).out.find("pos=200,40 "), std::string::npos);
  // A zoom of 9 is refused with the same exit code as a missing argument.
  EXPECT_EQ(runPlexoTool({"zoom", dir.file("a.alt"), "9", dir.file("d.alt")}).code, 2);
}

}  // namespace
