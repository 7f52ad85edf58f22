/*
 * Checks how the declaration lines held in a start module's Text become code and lists of
 * variables in each language. A leading letter gives a line its scope: G for global, L for local
 * to the start, P for a parameter. GetDeclLines gathers the lines of one letter in the syntax of a
 * TDeclLanguage, while the listings for a module depend on the start found by climbing its
 * upstream references. The last test takes the same path through a saved file and the command-line
 * tool.
 */
#include "flowchart/start_declarations.h"

#include <gtest/gtest.h>

#include "flowchart/box.h"
#include "flowchart/flowchart_file.h"
#include "flowchart_fixtures.h"
#include "support/run_tool.h"

namespace {

const TDeclLanguage kC{'c', "//", false};
const TDeclLanguage kPascal{'p', "//", false};
const TDeclLanguage kBasic{'b', "''", false};

// Only the references are set, both ways and with no drawn link, which is enough for OwnerStart
// because it climbs by UpStream.
void join(TFigure* from, TFigure* to) {
  from->DownStream[0] = to;
  to->AddUpstream(from);
}

// Neighbouring lines of one type share a declaration, so two int lines become "int a,b;".
// Parameters each keep their own type and are joined by a comma in C and a semicolon in Pascal. A
// trailing comment is cut off but the blank before it stays, giving "int a ,char b".
TEST(StartDeclarations, DeclarationTextPerLanguage) {
  auto box = makeBox();
  TFigure* s = addModule(*box, ftStart, "DebutA", 0, 0);
  struct Case {
    const char* text;
    char kind;
    const TDeclLanguage* lang;
    const char* expected;
  } cases[] = {
      {"G int a;\r\nG int b;\r\nG char c;", 'G', &kC, "int a,b;\r\nchar c;"},
      {"P int a\r\nP char b", 'P', &kC, "int a,char b"},
      {"P int a // compteur\r\nP char b", 'P', &kC, "int a ,char b"},
      // A declaration taken whole ends the run of its type; prototypes stay whole.
      {"G int a;\r\nG unsigned char x = 5;\r\nG int b;", 'G', &kC, "int a;\r\nunsigned char x = 5;\r\nint b;"},
      {"G int g;\r\nG int f0(int x);\r\nG int f1(void);", 'G', &kC, "int g;\r\nint f0(int x);\r\nint f1(void);"},
      {"G a : integer\r\nG b : integer\r\nG c : char", 'G', &kPascal, "a,b:integer;\r\nc:char;"},
      {"G a:integer\r\nG c: char;", 'G', &kPascal, "a:integer;\r\nc:char;"},
      {"P a : integer\r\nP b : char", 'P', &kPascal, "a:integer;b:char"},
      {"L int n;", 'G', &kC, ""},
      {"G n Var Byte", 'G', &kBasic, ""},
  };
  for (const Case& c : cases) {
    s->Text = c.text;
    EXPECT_EQ(GetDeclLines(*s, c.kind, "    ", *c.lang), c.expected) << c.text;
  }
}

TEST(StartDeclarations, LongParameterListContinuesWhenAsked) {
  auto box = makeBox();
  TFigure* s = addModule(*box, ftStart, "DebutA", 0, 0);
  s->Text = "P unsigned int premier\r\nP unsigned int second";
  TDeclLanguage multi = kC;
  multi.multiLineParam = true;
  // The break follows the comma, and the continued line opens with the byte A3 and then the indent
  // passed in.
  EXPECT_EQ(GetDeclLines(*s, 'P', "  ", multi), "unsigned int premier,\r\n\xA3  unsigned int second");
  EXPECT_EQ(GetDeclLines(*s, 'P', "  ", kC), "unsigned int premier,unsigned int second");
}

TEST(StartDeclarations, OwnerStartFollowsUpstreamWithinTwentyModules) {
  auto box = makeBox();
  TFigure* s = addModule(*box, ftStart, "DebutA", 0, 0);
  TFigure* prev = s;
  std::vector<TFigure*> chain;
  for (int i = 0; i < 21; ++i) {
    TFigure* m = addModule(*box, ftSequence, "A", 0, 0);
    join(prev, m);
    chain.push_back(m);
    prev = m;
  }
  // chain[i] lies i + 1 modules below the start, so index 19 is the last one within the limit of
  // 20.
  EXPECT_EQ(OwnerStart(*chain[0]), s);
  EXPECT_EQ(OwnerStart(*chain[19]), s);   // 20 modules up
  EXPECT_EQ(OwnerStart(*chain[20]), nullptr);  // 21 modules up
  TFigure* lone = addModule(*box, ftSequence, "B", 0, 0);
  EXPECT_EQ(OwnerStart(*lone), nullptr);
  // A loop back: the module's own entry is skipped for the second one.
  TFigure* loop = addModule(*box, ftDecision, "C", 0, 0);
  loop->AddUpstream(loop);
  loop->AddUpstream(s);
  EXPECT_EQ(OwnerStart(*loop), s);
}

TEST(StartDeclarations, VisibleVariablesDescribeOrName) {
  auto box = makeBox();
  TFigure* s = addModule(*box, ftStart, "Debut\r\nprincipal", 0, 0);
  s->Symbol = "main";
  s->Text = "G int total;\r\nL int n;\r\nP char c";
  TFigure* a = addModule(*box, ftSequence, "A", 0, 0);
  join(s, a);
  // The two letters choose the scopes listed, 0 leaving one out, and the flag asks for bare names
  // instead of full descriptions.
  EXPECT_EQ(VisibleVariables(*box, a, 0, false, 'L', kC),
            "n int n  déclarée dans \"Debut principal\" visible dans \"main\"\r\n");
  EXPECT_EQ(VisibleVariables(*box, nullptr, 'G', false, 0, kC),
            "total int total  déclarée dans \"Debut principal\" visible partout\r\n");
  EXPECT_EQ(VisibleVariables(*box, a, 'L', true, 'P', kC), "n\r\nc\r\n");
  EXPECT_EQ(ListVariables(*box, true, kC), "total\r\nn\r\n");
  TFigure* orphan = addModule(*box, ftSequence, "B", 0, 0);
  EXPECT_EQ(VisibleVariables(*box, orphan, 'G', true, 'L', kC), "");

  s->Text = "G a : integer;\r\nL i : byte";
  EXPECT_EQ(VisibleVariables(*box, a, 'G', true, 'L', kPascal), "a\r\ni\r\n");
  s->Text = "G compte Var Byte\r\nL x As Byte\r\nP n Var Word\r\nk Var Byte";
  // A Var line without a letter is listed along with the G lines, while the L line written with As
  // is not.
  EXPECT_EQ(VisibleVariables(*box, a, 'G', true, 'L', kBasic), "compte\r\nk\r\n");
}

TEST(StartDeclarations, AllDeclarationsSplitsNamesAndDefinesNamesTakesPlainMain) {
  auto box = makeBox();
  TFigure* asmStart = addModule(*box, ftStart, "DebutA", 0, 0);
  asmStart->Kind = kKindAssembler;
  asmStart->Text = "#define SKIP 1";
  TFigure* s = addModule(*box, ftStart, "DebutB", 0, 0);
  s->Symbol = "main";
  s->Text = "#define LED PORTB.0\r\nG int a,b;\r\n#define MAX 10";
  // SKIP is left out because it stands in the assembler start.
  EXPECT_EQ(DefineNames(*box), "LED\rMAX\r");
  // The comma of "int a,b" turns into a carriage return inside a single entry, which opens with
  // the last name, b.
  EXPECT_EQ(AllDeclarations(*box, kC),
            "b int a\rb  déclarée dans \"DebutB\" visible partout\r\n");
  s->Text = "G int a;";
  EXPECT_EQ(DefineNames(*box), "");
}

TEST(StartDeclarations, ToolPrintsTheDeclarationsOfAScope) {
  TempDir dir;
  const std::string file = dir.file("decls.alt");
  {
    auto box = makeBox();
    TFigure* s = addModule(*box, ftStart, "DebutA", 0, 0);
    s->Symbol = "main";
    s->Text = "G int a;\r\nG int b;\r\nG char c;\r\nL a : integer\r\n#define LED 1";
    ASSERT_TRUE(SaveFlowchartFile(*box, file));
  }
  // Without a language argument the tool writes C. Further down, exit code 2 answers an unknown
  // scope and 1 a file that does not exist.
  ToolRun run = runPlexoTool({"decls", file, "G"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "int a,b;\nchar c;\n");
  EXPECT_EQ(runPlexoTool({"decls", file, "L", "p"}).out, "a:integer;\n");
  EXPECT_EQ(runPlexoTool({"decls", file, "defines"}).out, "LED\n");
  EXPECT_EQ(runPlexoTool({"decls", file, "X"}).code, 2);
  EXPECT_EQ(runPlexoTool({"decls", dir.file("absent.alt"), "G"}).code, 1);
}

}  // namespace
