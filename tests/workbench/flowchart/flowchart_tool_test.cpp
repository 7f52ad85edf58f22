// The flowchart subcommands of plexo-tool: new, convert and dump.

#include <gtest/gtest.h>

#include "flowchart_fixtures.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

// EXPECT is used because ASSERT needs a function that returns void; after a failed read the test
// goes on with whatever was read, and the path shows in the report.
std::string fileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(readFileBytes(path, bytes)) << path;
  return bytes;
}

// The text without its first line (which carries the date of writing).
std::string withoutCommentLine(const std::string& text) { return text.substr(text.find('\n') + 1); }

TEST(FlowchartTool, NewWritesAnEmptyDocumentInEitherForm) {
  TempDir dir;
  ToolRun run = runPlexoTool({"new", dir.file("e.alm")});
  ASSERT_EQ(run.code, 0) << run.err;
  // The length 15 is needed because the bytes hold zeros: built from the literal alone, the string
  // would stop before the second byte.
  EXPECT_EQ(fileBytes(dir.file("e.alm")),
            std::string("\x06\x00\x00\x00\x00\x1c\xa0\x00\x02\x20\x20\x20\x80\x01\x00", 15));
  ASSERT_EQ(runPlexoTool({"new", dir.file("e.ALT")}).code, 0);
  EXPECT_EQ(withoutCommentLine(fileBytes(dir.file("e.ALT"))),
            "\r\n[General]\r\nBackground=0\r\nFullArrowHead=0\r\nArrowHeadSize=28\r\nModuleHeight=160\r\n"
            "ModuleWidth=384\r\nZoom=2\r\nGrid=2105376\r\n");
  // Wrong usage ends with code 2, while a command that was understood but failed ends with 1 in
  // the tests below. The last call fails because the folder "absent" was never made.
  EXPECT_EQ(runPlexoTool({"new"}).code, 2);
  EXPECT_NE(runPlexoTool({"new", dir.file("absent/e.alm")}).code, 0);
}

// The path is text to binary to text to binary. Comparing both texts and both binaries shows that
// neither form drops something the other one holds.
TEST(FlowchartTool, ConversionsComeBackIdentical) {
  TempDir dir;
  const std::string source = flowchartFixture("every_type.alt");
  ASSERT_EQ(runPlexoTool({"convert", source, dir.file("a.alm")}).code, 0);
  ASSERT_EQ(runPlexoTool({"convert", dir.file("a.alm"), dir.file("b.alt")}).code, 0);
  EXPECT_EQ(withoutCommentLine(fileBytes(dir.file("b.alt"))), withoutCommentLine(fileBytes(source)));
  // The name in the first line is that of the output file without its extension. The two \xe9 are
  // é as single bytes, so the file is not written in UTF-8.
  EXPECT_EQ(fileBytes(dir.file("b.alt")).rfind("; Fichier \"b\" cr\xe9\xe9 le ", 0), 0u);
  ASSERT_EQ(runPlexoTool({"convert", dir.file("b.alt"), dir.file("c.alm")}).code, 0);
  EXPECT_EQ(fileBytes(dir.file("c.alm")), fileBytes(dir.file("a.alm")));
}

// In outN the part before the colon is the index of the target module and up lists the sources,
// with "-" where there is none: module 0 has out0=1 and module 1 has up=0. The line break in a
// title is printed as £, so a module stays on one line, and the output is UTF-8: \xc2\xa3 here,
// where the file has one byte.
TEST(FlowchartTool, DumpPrintsLayoutAndOneLinePerModule) {
  ToolRun run = runPlexoTool({"dump", flowchartFixture("every_type.alt")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "layout background=4 fullarrowhead=1 arrowheadsize=28 moduleheight=160 modulewidth=384 zoom=2 "
            "grid=2105376 modules=8\n"
            "module 0 number=0 type=0 kind=0 look=0 side=1 pos=100,40 out0=1:2 out1=-:- up=- title=DebutA\n"
            "module 1 number=1 type=1 kind=0 look=0 side=1 pos=100,120 out0=2:2 out1=-:- up=0 title=A\n"
            "module 2 number=2 type=2 kind=0 look=0 side=1 pos=100,200 out0=3:4 out1=4:4 up=1 "
            "title=Compteur\xc2\xa3< 10 ?\n"
            "module 3 number=3 type=1 kind=0 look=4 side=0 pos=100,300 out0=-:3 out1=-:- up=2 title=B\n"
            "module 4 number=4 type=3 kind=16 look=0 side=1 pos=100,430 out0=-:- out1=-:- up=2 title=FinA\n"
            "module 5 number=5 type=4 kind=0 look=0 side=1 pos=300,40 out0=-:- out1=-:- up=- title=\"Le texte\"\n"
            "module 6 number=6 type=5 kind=0 look=0 side=1 pos=200,120 out0=1:- out1=-:- up=- "
            "title=L'annotation\n"
            "module 7 number=7 type=0 kind=2 look=2 side=0 pos=400,40 out0=-:- out1=-:- up=- title=DebutB\n");

  ToolRun missing = runPlexoTool({"dump", "/nonexistent/x.alm"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "plexo-tool: /nonexistent/x.alm: fichier introuvable\n");
}

TEST(FlowchartTool, EveryTruncationOfABinaryFileIsReported) {
  TempDir dir;
  ASSERT_EQ(runPlexoTool({"convert", flowchartFixture("two_modules.alt"), dir.file("full.alm")}).code, 0);
  const std::string bytes = fileBytes(dir.file("full.alm"));
  // Runs from the empty file up to the whole one. The last pass, at full length, is the control
  // that must succeed; without it, a dump that refused everything would pass.
  for (size_t length = 0; length <= bytes.size(); ++length) {
    const std::string file = dir.file("cut.alm");
    ASSERT_TRUE(writeFileAtomic(file, bytes.substr(0, length)));
    ToolRun run = runPlexoTool({"dump", file});
    if (length == bytes.size()) {
      EXPECT_EQ(run.code, 0) << run.err;
    } else {
      EXPECT_EQ(run.code, 1) << length;
      EXPECT_NE(run.err.find("[kind 3] Impossible de lire l'algorigramme"), std::string::npos) << length;
      // Nothing may be printed before the whole file has been read, so even a cut late in the last
      // module leaves the output empty.
      EXPECT_EQ(run.out, "") << length;
    }
  }
}

// A text file cut after a module that links to the next one, bytes that are no flowchart
// in either form, and a command whose output is its input: reported, nothing written.
TEST(FlowchartTool, DamagedFilesAreReportedAndNothingIsOverwritten) {
  TempDir dir;
  const std::string good = dir.file("good.alm");
  ASSERT_EQ(runPlexoTool({"convert", flowchartFixture("two_modules.alt"), good}).code, 0);
  const std::string goodBytes = fileBytes(good);
  const std::string text = fileBytes(flowchartFixture("two_modules.alt"));
  // The cut leaves Module0 complete but linked to a module that no longer exists, so the fault
  // lies in the reference and not in the syntax of a line.
  const std::string cut = text.substr(0, text.find("[Module1]"));
  std::string garbage;
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The product wraps
  // modulo 2^32, and bits 16 to 23 are taken because the low bits of such a generator repeat after
  // short periods.
  uint32_t seed = 12345;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    garbage += static_cast<char>((seed >> 16) & 0xFF);
  }
  garbage[0] = '\x55';  // never a version byte
  struct Case {
    // The bytes are held in a std::string because the random data may contain zeros. The reasons
    // stop just before an accented letter, so the match does not depend on how the tool encodes
    // it.
    std::string name, bytes, reason;
  } cases[] = {
      {"cut.alt", cut, "(ligne 12) est reli"},
      {"garbage.alt", garbage, ": ligne 1 illisible"},
      {"garbage.alm", garbage, ": ce n'est pas un algorigramme (octet 0)"},
  };
  for (const Case& c : cases) {
    const std::string file = dir.file(c.name);
    ASSERT_TRUE(writeFileAtomic(file, c.bytes));
    // The output is a good file that already exists, so a command that opened it before checking
    // its input would show as changed bytes.
    ToolRun run = runPlexoTool({"convert", file, good});
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(fileBytes(good), goodBytes) << c.name;
  }
  const std::string program = dir.file("prog.c");
  ASSERT_TRUE(writeFileAtomic(program, "int main(void)\n{\n  return 0;\n}\n"));
  for (const char* command : {"c2flow", "algo2flow", "convert"}) {
    // convert needs a flowchart as input; the other two commands are given the C program. In each
    // case the refusal must name the output path as the cause.
    const std::string in = std::string(command) == "convert" ? good : program;
    const std::string before = fileBytes(in);
    ToolRun run = runPlexoTool({command, in, in});
    EXPECT_EQ(run.code, 1) << command;
    EXPECT_NE(run.err.find("la sortie est le fichier d'entr"), std::string::npos) << run.err;
    EXPECT_EQ(fileBytes(in), before) << command;
  }
}

// A chain of n sequences, each linked to the next, in the text form.
std::string chainText(int n) {
  // Layout keys other than Zoom are left to the reader's defaults, and the links carry a target
  // but no points.
  std::string text = "[General]\r\nZoom=2\r\n";
  for (int i = 0; i < n; ++i) {
    text += "[Module" + std::to_string(i) + "]\r\nLook=1\r\nType=1\r\nTitle=M" + std::to_string(i) +
            "\r\nLeft=100\r\nTop=" + std::to_string(40 + 100 * i) + "\r\n";
    // The last module gets no DownStream0, which would name a module past the end and make the
    // text a damaged one. With n = 300 the lowest Top is 40 + 100 * 299 = 29940, still within 16
    // bits, so the number of modules is the only thing out of range.
    if (i + 1 < n) text += "DownStream0=" + std::to_string(i + 1) + "\r\n";
  }
  return text;
}

// The format holds 255 modules: a document of 255 is read, one of more is refused as such,
// not as a damaged file, and the outline builder says the same.
TEST(FlowchartTool, TheModuleLimitIsSaidAsSuch) {
  TempDir dir;
  ASSERT_TRUE(writeFileAtomic(dir.file("full.alt"), chainText(255)));
  EXPECT_EQ(runPlexoTool({"convert", dir.file("full.alt"), dir.file("full.alm")}).code, 0);
  ASSERT_TRUE(writeFileAtomic(dir.file("over.alt"), chainText(300)));
  // The three commands take the same file through different uses, and all must give the same
  // reason. route also needs a toolchain, taken from the test data.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"dump", dir.file("over.alt")}, {"convert", dir.file("over.alt"), dir.file("over.alm")},
        {"route", dir.file("over.alt"), "--toolchain",
         std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/generique/c.ini"}}) {
    const ToolRun run = runPlexoTool(command);
    EXPECT_EQ(run.code, 1) << command[0];
    EXPECT_NE(run.err.find("le fichier a plus de 255 modules. Un document contient au plus 255 modules"),
              std::string::npos)
        << command[0] << ": " << run.err;
    // "endommag" begins the word for a damaged file; a document that is merely too long must not
    // be called that.
    EXPECT_EQ(run.err.find("endommag"), std::string::npos) << run.err;
  }
  std::string outline;
  for (int i = 0; i < 256; ++i) outline += std::to_string(i) + "|Q|0|0," + std::to_string(i) + "|M|-|x;\n";
  ASSERT_TRUE(writeFileAtomic(dir.file("over.outline"), outline));
  const ToolRun built = runPlexoTool({"build", dir.file("over.outline"), dir.file("built.alt")});
  EXPECT_EQ(built.code, 1);
  EXPECT_NE(built.err.find("ligne 256 : Un document contient au plus 255 modules"), std::string::npos) << built.err;
}

}  // namespace
