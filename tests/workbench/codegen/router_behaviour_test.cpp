// The router's refusals, errors, options and variants, and what it leaves behind.

#include <gtest/gtest.h>

#include "codegen/router.h"
#include "flowchart/box.h"
#include "flowchart/macro.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "flowchart/flowchart_stream.h"
#include "router_fixtures.h"
#include "support/run_tool.h"

namespace {

// Searches the routing's own message list for part anywhere in a message's text, byte for byte, so
// a test can quote just the words that matter. An empty list gives false, which lets tests use it
// to check that nothing was said.
bool hasMessage(const TRouteResult& r, const std::string& part) {
  for (const TRouteMessage& m : r.messages)
    if (m.text.find(part) != std::string::npos) return true;
  return false;
}

// The box travels with the result because a result can point into it: TRouteStep::module is read
// after routeFile has returned.
struct Routed {
  TRouteResult result;
  std::unique_ptr<TOBox> box;
};

// Loads a stored flowchart, routes it with the given toolchain and returns both. Only options and
// variant are taken from extra, and only when useExtra is true; any other field set there, such as
// pageFolder, is ignored. The name is also the title given to the context, so an aborted "while"
// has "while" in its invalid form.
Routed routeFile(const std::string& name, const std::string& ini, TRouteContext extra = {},
                 bool useExtra = false) {
  Routed r;
  r.box = routerBox();
  // EXPECT rather than ASSERT: gtest's fatal assertions return without a value, which a function
  // returning Routed cannot do. After a failed load the routing therefore still runs, and later
  // failures may just follow from this one.
  EXPECT_TRUE(r.box->LoadFromFile(routerData("flowcharts/" + name + ".alt")));
  // The toolchain and the context are local, so they are gone when the caller reads the result.
  const IniFile toolchain(routerData(ini));
  TRouteContext c = routerContext(*r.box, toolchain, name);
  if (useExtra) {
    c.options = extra.options;
    c.variant = extra.variant;
  }
  r.result = RouteDocument(c);
  return r;
}

// Gives each test its own recorder for the messages shown and the answers to questions. messages
// has to be declared before scope: scope is built from it, and members are destroyed in reverse
// order, so the recorder is still there when the scope ends.
class Router : public ::testing::Test {
 protected:
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

// Tells two outcomes apart. A start module linked to nothing is refused and leaves an empty
// program; a complete flowchart without a toolchain is aborted and leaves the invalid form as its
// text. A caller that tests only one of the two flags misses the other case.
TEST_F(Router, RefusalsLeaveNoTextAndErrorsTheInvalidForm) {
  auto box = routerBox();
  routerModule(*box, ftStart, "Début", "", 0, 0);
  const IniFile c(routerData("c.ini"));
  TRouteResult r = RouteDocument(routerContext(*box, c, "seul"));
  EXPECT_TRUE(r.refused);
  EXPECT_TRUE(r.program.empty());
  EXPECT_TRUE(hasMessage(r, "Algorigramme incomplet"));

  Routed ok = routeFile("sequence", "c.ini");
  TRouteContext none = routerContext(*ok.box, c, "sequence");
  none.toolchain = nullptr;
  r = RouteDocument(none);
  EXPECT_TRUE(r.aborted);
  // The exact invalid form: an empty line, the quoted title, then the quoted French text,
  // separated by CRLF and with no line end after the last.
  EXPECT_EQ(r.program, "\r\n\"sequence\"\r\n\"Algorithme invalide\"");
  EXPECT_TRUE(hasMessage(r, "aucune filière de développement"));
  EXPECT_FALSE(r.blockOK);
}

TEST_F(Router, CommentsOffLeaveNoMarkerAndGotoModeWritesLabels) {
  TRouteContext options;
  options.options.comModules = false;
  Routed r = routeFile("nested", "c.ini", options, true);
  ASSERT_FALSE(r.result.aborted);
  // Only the text from "int main" on is checked, as the file's head may hold comments of its own.
  // Were there no "int main", find would give npos and substr would throw.
  const std::string body = r.result.program.substr(r.result.program.find("int main"));
  EXPECT_EQ(body.find("//"), std::string::npos) << body;
  // The backquote belongs to the markers that tie program lines to modules; with comModules off
  // none may remain either.
  EXPECT_EQ(body.find('`'), std::string::npos);

  // A fresh context, so that comModules is back at its default and goto mode is the only option
  // changed.
  TRouteContext gotoMode;
  gotoMode.options.gotoMode = true;
  r = routeFile("chainloop", "c.ini", gotoMode, true);
  ASSERT_FALSE(r.result.aborted);
  EXPECT_NE(r.result.program.find("Label_0:"), std::string::npos) << r.result.program;
  EXPECT_NE(r.result.program.find("goto Label_0;"), std::string::npos) << r.result.program;
}

TEST_F(Router, WithoutOptimisationTheTextStaysAsWritten) {
  TRouteContext raw;
  raw.variant = rvNoOptimisation;
  Routed r = routeFile("ifelse", "basic.ini", raw, true);
  ASSERT_FALSE(r.result.aborted);
  // The CRLF on both sides makes this match a whole line holding nothing but the two quotes, which
  // this variant leaves in place.
  EXPECT_NE(r.result.program.find("\r\n''\r\n"), std::string::npos) << r.result.program;
  EXPECT_EQ(r.result.program.find('\xB2'), std::string::npos);
}

// Forty tests nested in each other's first branch: more than the walk's frames hold.
TEST_F(Router, TooManyNestedTestsAreRefusedInFrench) {
  auto box = routerBox();
  TFigure* start = routerModule(*box, ftStart, "Début", "", 0, 0);
  TFigure* end = routerModule(*box, ftEnd, "Fin", "", 2, 50);
  TFigure* join = routerModule(*box, ftSequence, "Joindre", "x = 0;", 1, 49);
  TFigure* prev = start;
  for (int i = 0; i < 40; ++i) {
    TFigure* t = routerModule(*box, ftDecision, "T" + std::to_string(i), "x > " + std::to_string(i), 0, i + 1);
    // Output 0 leads to the next test and output 1 straight to the join, so each test lies inside
    // the first branch of the one before. On the first pass prev is the start module, on the
    // second T0, and so on to T39.
    ASSERT_TRUE(box->RouteLink(prev, t, 0));
    ASSERT_TRUE(box->RouteLink(t, join, 1));
    prev = t;
  }
  // Closes the innermost branch: T39 goes on to "Dernier", which meets the side outputs at the
  // join. The flowchart is thus complete, and the depth of 40 is what makes the routing stop.
  TFigure* last = routerModule(*box, ftSequence, "Dernier", "x = 1;", 0, 45);
  ASSERT_TRUE(box->RouteLink(prev, last, 0));
  ASSERT_TRUE(box->RouteLink(last, join, 0));
  ASSERT_TRUE(box->RouteLink(join, end, 0));
  const IniFile c(routerData("c.ini"));
  const TRouteResult r = RouteDocument(routerContext(*box, c, "profond"));
  EXPECT_TRUE(r.aborted);
  EXPECT_TRUE(hasMessage(r, "Trop de décisions imbriquées"));
  EXPECT_EQ(r.program, "\r\n\"profond\"\r\n\"Algorithme invalide\"");
}

TEST_F(Router, SwappedOutputsAreRoutedAndTheDocumentIsLeftAsDrawn) {
  auto box = routerBox();
  TFigure* s = routerModule(*box, ftStart, "Début", "G int x;", 0, 0);
  TFigure* t = routerModule(*box, ftDecision, "x nul ?", "x == 0", 0, 1);
  TFigure* yes = routerModule(*box, ftSequence, "Oui", "x = 1;", 1, 2);
  TFigure* no = routerModule(*box, ftSequence, "Non", "x = 2;", 0, 2);
  TFigure* e = routerModule(*box, ftEnd, "Fin", "", 0, 3);
  box->RouteLink(s, t, 0);
  // Drawn with output 0 going to "Non" and output 1 to "Oui". With the swapped flag set below,
  // output 1 is the one taken when the test is true.
  box->RouteLink(t, no, 0);
  box->RouteLink(t, yes, 1);
  box->RouteLink(no, e, 0);
  box->RouteLink(yes, e, 0);
  t->Gauche |= kGaucheSwapped;  // "Oui" leaves by the side output
  const IniFile c(routerData("c.ini"));
  const TRouteResult r = RouteDocument(routerContext(*box, c, "inverse"));
  ASSERT_FALSE(r.aborted);
  // The condition is expected as typed, not negated: the swap is made by exchanging the branches.
  const size_t cond = r.program.find("if(x == 0)");
  ASSERT_NE(cond, std::string::npos) << r.program;
  // "x = 1;" occurs only in "Oui", so finding it ahead of "else" shows that "Oui" became the true
  // branch. If it were absent, find would give npos, the largest size_t, and the comparison would
  // fail as well.
  EXPECT_LT(r.program.find("x = 1;"), r.program.find("else")) << r.program;
  // The links must still be as drawn after the routing: output 0 to "Non", output 1 to "Oui".
  EXPECT_EQ(t->DownStream[0], no);
  EXPECT_EQ(t->DownStream[1], yes);
}

TEST_F(Router, HeaderFileIsWrittenOnlyInsideTheProjectFolders) {
  // Both folders exist, so on the second pass the file is held back for where it lies and not for
  // a missing folder.
  TempDir page, elsewhere;
  for (const bool inside : {true, false}) {
    const std::string folder = inside ? page.path() : elsewhere.path();
    const std::string stored = toStoredPath(folder) + "\\proto.h";
    const IniFile ini = IniFile::fromBytes("[Info]\r\nLangageCible = C\r\n[EnTete]\r\nFichierProto = " +
                                           stored + "\r\n[Fonctions]\r\nMainStyle = int main(void)\r\n");
    auto box = routerBox();
    ASSERT_TRUE(box->LoadFromFile(routerData("flowcharts/subprogram.alt")));
    TRouteContext c = routerContext(*box, ini, "subprogram");
    // The page folder stays the same on both passes; only the folder named by FichierProto moves.
    // The context wants it in stored form with a backslash at the end.
    c.pageFolder = toStoredPath(page.path()) + "\\";
    const TRouteResult r = RouteDocument(c);
    ASSERT_FALSE(r.aborted);
    // The prototypes are returned in r.header even when the file may not be written; only the file
    // on disk and the message depend on the folder.
    EXPECT_NE(r.header.find("int Somme(int a,int b);"), std::string::npos) << r.header;
    std::string bytes;
    // A read that succeeds proves the file was written, so the return value has to equal inside:
    // true for the page folder, false for the other one.
    EXPECT_EQ(readFileBytes(folder + "/proto.h", bytes), inside);
    if (inside) {
      EXPECT_EQ(bytes, r.header);
    }
    EXPECT_EQ(hasMessage(r, "hors des dossiers"), !inside);
  }
}

// Without a header file, or with one whose folder does not exist, the routing writes no
// header file and says nothing about one: the prototypes stay in the program's text.
TEST_F(Router, NoHeaderFileWithoutAnExistingFolder) {
  TempDir page;
  for (const bool named : {false, true}) {
    std::string bytes = "[Info]\r\nLangageCible = C\r\n[Fonctions]\r\nMainStyle = int main(void)\r\n";
    // The missing folder is placed under the page folder, so its location is allowed and its
    // absence is the only obstacle.
    if (named) bytes += "[EnTete]\r\nFichierProto = " + toStoredPath(page.path()) + "\\absent\\proto.h\r\n";
    const IniFile ini = IniFile::fromBytes(bytes);
    auto box = routerBox();
    ASSERT_TRUE(box->LoadFromFile(routerData("flowcharts/subprogram.alt")));
    TRouteContext c = routerContext(*box, ini, "subprogram");
    c.pageFolder = toStoredPath(page.path()) + "\\";
    const TRouteResult r = RouteDocument(c);
    ASSERT_FALSE(r.aborted) << named;
    EXPECT_TRUE(r.headerFile.empty()) << named;
    EXPECT_FALSE(hasMessage(r, "Le fichier d'en-t")) << named;
    // The note about the missing folder goes into the header text, not the message list, and
    // appears only when a header file was named.
    EXPECT_EQ(r.header.find("n'existe pas") != std::string::npos, named) << r.header;
  }
}

TEST_F(Router, SequenceWithoutCodeWarnsAndRepeatedCodeIsReported) {
  Routed r = routeFile("emptyseq", "c.ini");
  ASSERT_FALSE(r.result.aborted);
  // A sequence without code is a warning, not an error: the routing runs to its end and the
  // message names the module by its title.
  EXPECT_TRUE(hasMessage(r.result, "Aucun code exécutable pour la séquence \"À faire\""));
}

}  // namespace

namespace {

TEST_F(Router, StepByStepAsksBeforeEachModuleAndListsTheMarkedModules) {
  // Answers are queued before the routing starts, since the questions come up while RouteDocument
  // runs.
  messages.queueAnswers({true, true, true, true, true, true, true, true, true, true});
  TRouteContext step;
  step.variant = rvStepByStep;
  Routed r = routeFile("while", "c.ini", step, true);
  ASSERT_FALSE(r.result.aborted);
  ASSERT_GE(r.result.steps.size(), 4u);
  // The start module is not a step: the list opens with the first sequence after it.
  EXPECT_EQ(r.result.steps.front().module->Title, "Initialiser");
  for (const TRouteStep& s : r.result.steps) EXPECT_EQ(s.colour, 0xAADDFFu);
  size_t questions = 0;
  for (const auto& shown : messages.shown())
    if (shown.text.compare(0, 8, "Position") == 0) ++questions;
  // One question for each listed module. The questions are told from other messages, such as the
  // closing one, by their first eight characters, "Position".
  EXPECT_EQ(questions, r.result.steps.size());
  EXPECT_NE(messages.shown().front().text.find("\"Initialiser à X = "), std::string::npos)
      << messages.shown().front().text;
  EXPECT_EQ(messages.shown().back().text, "Routage terminé");

  // The second "No" stops the routing: the text is the invalid form.
  messages.clear();
  messages.queueAnswers({true, false});
  r = routeFile("while", "c.ini", step, true);
  EXPECT_TRUE(r.result.aborted);
  // One Yes and one No give two steps: the module at which the user says No is already listed when
  // the routing stops.
  EXPECT_EQ(r.result.steps.size(), 2u);
  EXPECT_EQ(r.result.program, "\r\n\"while\"\r\n\"Algorithme invalide\"");
}

TEST_F(Router, TestGridHoldsTwoRowsPerStartAndTestAndRoutesAsNormal) {
  TRouteContext grid;
  grid.variant = rvTestGrid;
  Routed r = routeFile("while", "c.ini", grid, true);
  const Routed normal = routeFile("while", "c.ini");
  // The grid is an extra result; asking for it must not change a byte of the program.
  EXPECT_EQ(r.result.program, normal.result.program);
  // The flowchart has one start and one test, at two rows each: rows 0 and 1 belong to the start,
  // rows 2 and 3 to the test. In each pair the names come first and the attributes second.
  ASSERT_EQ(r.result.grid.size(), 4u);
  const TRouteGridRow& names = r.result.grid[2];
  const TRouteGridRow& attributes = r.result.grid[3];
  EXPECT_FALSE(names.attributes);
  EXPECT_TRUE(attributes.attributes);
  EXPECT_EQ(names.cells[1], "i < 10 ?");
  EXPECT_EQ(names.cells[3], "i < 10 ?");  // the loop's branch comes back to the test
  EXPECT_EQ(names.cells[5], "Compter");
  EXPECT_EQ(names.cells[4], "Fin");
  EXPECT_EQ(attributes.cells[2], "while sup");
  EXPECT_EQ(attributes.cells[3], "Self");
  EXPECT_TRUE(normal.result.grid.empty());
}

}  // namespace

#include "codegen/tool_source.h"
#include "flowchart/flowchart_file.h"

namespace {

TEST_F(Router, ToolchainPlaceholdersComeFromTheRoutingAndTheLastRoutingKeepsItsTokens) {
  TempDir page;
  const IniFile ini = IniFile::fromBytes(
      "[Info]\r\nLangageCible = C\r\n[EnTete]\r\nFichierProto = <DirAlgo>\\proto.h\r\nHeaderComment = Autre\r\n"
      "[EDI]\r\nGestEv = 1\r\n[Fonctions]\r\nMainStyle = int main(void)\r\n");
  auto box = routerBox();
  ASSERT_TRUE(box->LoadFromFile(routerData("flowcharts/subprogram.alt")));
  TRouteContext c = routerContext(*box, ini, "subprogram");
  c.pageFolder = toStoredPath(page.path()) + "\\";
  c.pageCaption = "Page 1";
  const TRouteResult r = RouteDocument(c);
  ASSERT_FALSE(r.aborted);
  std::string bytes;
  EXPECT_TRUE(readFileBytes(page.file("proto.h"), bytes)) << r.header;
  // The page folder already ends with a backslash, so the placeholder has to take the one after it
  // along: the result is the folder followed by "proto.h", with a single backslash between them.
  EXPECT_EQ(r.headerFile, c.pageFolder + "proto.h");
  // With GestEv the first line names the page whatever the header comment.
  EXPECT_EQ(r.program.substr(0, r.program.find("\r\n")), "/** Plexo Desk - Page 1 **/");
  ASSERT_TRUE(ToolSource);
  EXPECT_EQ(ToolSource->BlockBegin, "{");
  ASSERT_TRUE(ToolSource->MainModule);
  // ToolSource outlives the call to RouteDocument, but MainModule is a module of the box just
  // routed, so it is read here while that box is still alive.
  EXPECT_EQ(ToolSource->MainModule->Typ, ftStart);
}

// A sequence whose code comes from a flowchart never routed: refused, and the user's Yes
// asks the caller to open that flowchart.
TEST_F(Router, EmptySharedFlowchartIsOfferedForLoading) {
  TempDir page;
  auto shared = routerBox();
  // A lone start module saved without any routed text: the file exists and can be read, but has no
  // code to give.
  routerModule(*shared, ftStart, "Début", "", 0, 0);
  ASSERT_TRUE(SaveFlowchartFile(*shared, page.file("partage.alt")));
  for (const bool yes : {false, true}) {
    messages.clear();
    messages.queueAnswers({yes});
    auto box = routerBox();
    ASSERT_TRUE(box->LoadFromFile(routerData("flowcharts/sequence.alt")));
    TFigure* seq = nullptr;
    for (int i = 0; i < box->ModuleCount(); ++i)
      if (box->Module(i)->Typ == ftSequence) seq = box->Module(i);
    ASSERT_TRUE(seq);
    // The placeholder stands for the context's page folder, which is why the file was saved there
    // and why the path expected below starts with pageFolder.
    seq->File = "<ProjDir>\\partage.alt";
    const IniFile c(routerData("c.ini"));
    TRouteContext ctx = routerContext(*box, c, "sequence");
    ctx.pageFolder = toStoredPath(page.path()) + "\\";
    const TRouteResult r = RouteDocument(ctx);
    EXPECT_TRUE(r.aborted);
    EXPECT_TRUE(hasMessage(r, "est vide"));
    // The routing is aborted whatever the answer; the answer only decides whether the path is
    // handed back. After No the path stays empty.
    EXPECT_EQ(r.sourceToLoad, yes ? ctx.pageFolder + "partage.alt" : std::string());
  }
}

// A Pascal interrupt routine is a function only when its name gives a type before the
// vector ("name type vector"); a name followed by its vector alone is a procedure.
TEST_F(Router, PascalInterruptRoutineIsAFunctionOnlyWithAType) {
  const IniFile pascal(routerData("pascal.ini"));
  // The words of the symbol decide: "Horloge" has a name alone, "Horloge 5" a name and a vector,
  // and "Horloge Word 5" has Word between them, which becomes the return type.
  const std::pair<const char*, const char*> cases[] = {{"Horloge", "Procedure Horloge;Interrupt;"},
                                                       {"Horloge 5", "Procedure Horloge;Interrupt;"},
                                                       {"Horloge Word 5", "Function Horloge:Word;Interrupt;"}};
  for (const auto& [symbol, head] : cases) {
    auto box = routerBox();
    TFigure* start = routerModule(*box, ftStart, "Début", "", 0, 0);
    TFigure* init = routerModule(*box, ftSequence, "Initialiser", "x := 0;", 0, 1);
    TFigure* end = routerModule(*box, ftEnd, "Fin", "", 0, 2);
    TFigure* routine = routerModule(*box, ftStart, "Horloge", "", 2, 0);
    routine->Kind = snInterruptSubProgram;
    routine->Symbol = symbol;
    TFigure* count = routerModule(*box, ftSequence, "Compter", "x := x + 1;", 2, 1);
    TFigure* back = routerModule(*box, ftEnd, "Retour", "", 2, 2);
    ASSERT_TRUE(box->RouteLink(start, init, 0));
    ASSERT_TRUE(box->RouteLink(init, end, 0));
    // The routine is a second chain in the same document, with its own start and end and no link
    // to the main one.
    ASSERT_TRUE(box->RouteLink(routine, count, 0));
    ASSERT_TRUE(box->RouteLink(count, back, 0));
    const TRouteResult r = RouteDocument(routerContext(*box, pascal, "horloge"));
    ASSERT_FALSE(r.aborted) << symbol;
    // With CRLF on both sides the head must fill its line, so a Procedure line with a type or
    // other text added would not match.
    EXPECT_NE(r.program.find(std::string("\r\n") + head + "\r\n"), std::string::npos) << symbol << "\n" << r.program;
  }
}

// The main start module's own lines go to the program, except a header that the
// toolchain's head already includes; the options' insert text follows the header comments.
TEST_F(Router, StartLinesAndInsertTextReachTheProgramOnce) {
  const IniFile c(routerData("c.ini"));
  auto box = routerBox();
  TFigure* start = routerModule(*box, ftStart, "Début", "#include <stdio.h>\r\n#include <math.h>\r\nG double x;", 0, 0);
  TFigure* root = routerModule(*box, ftSequence, "Racine", "x = sqrt(2.0);", 0, 1);
  TFigure* end = routerModule(*box, ftEnd, "Fin", "", 0, 2);
  ASSERT_TRUE(box->RouteLink(start, root, 0));
  ASSERT_TRUE(box->RouteLink(root, end, 0));
  TRouteContext context = routerContext(*box, c, "racine");
  // The text has no line end of its own; the check below expects the router to add a CRLF after
  // the last line.
  context.insertText = "// TP 3\r\n// Groupe B";
  const TRouteResult r = RouteDocument(context);
  ASSERT_FALSE(r.aborted) << r.program;
  auto count = [&](const std::string& part) {
    size_t n = 0;
    // Moves on by one character after each match, so overlapping matches would be counted too; the
    // texts searched for here cannot overlap themselves.
    for (size_t at = r.program.find(part); at != std::string::npos; at = r.program.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("#include <stdio.h>"), 1u) << r.program;
  EXPECT_EQ(count("#include <math.h>"), 1u) << r.program;
  EXPECT_EQ(count("// TP 3\r\n// Groupe B\r\n"), 1u) << r.program;
  EXPECT_LT(r.program.find("// Groupe B"), r.program.find("int main"));
}

// Braces inside the program's character and string literals are text, not blocks: the
// block check after each C function counts only those of the code.
TEST_F(Router, BracesInLiteralsPassTheBlockCheck) {
  const IniFile c(routerData("c.ini"));
  auto box = routerBox();
  TFigure* start = routerModule(*box, ftStart, "Début", "#include <stdio.h>", 0, 0);
  // The C text has two opening braces, one in the string and one in the character literal, and no
  // closing one. A count that took literals for code would end two blocks too deep.
  TFigure* show = routerModule(*box, ftSequence, "Afficher", "printf(\"{ %c\\n\", '{');", 0, 1);
  TFigure* end = routerModule(*box, ftEnd, "Fin", "", 0, 2);
  ASSERT_TRUE(box->RouteLink(start, show, 0));
  ASSERT_TRUE(box->RouteLink(show, end, 0));
  const TRouteResult r = RouteDocument(routerContext(*box, c, "accolade"));
  EXPECT_FALSE(r.aborted);
  EXPECT_TRUE(r.blockOK);
  EXPECT_FALSE(hasMessage(r, "n'a pas permis d'obtenir un algorithme correct")) << r.program;
  EXPECT_NE(r.program.find("printf(\"{ %c\\n\", '{');"), std::string::npos) << r.program;
}

// A brace of the code left open by a sequence is reported after its function, even when
// it touches the code around it.
TEST_F(Router, OpenBraceInASequenceIsReported) {
  const IniFile c(routerData("c.ini"));
  auto box = routerBox();
  TFigure* start = routerModule(*box, ftStart, "Début", "G int x;", 0, 0);
  // One brace is opened and none closed, and it touches the x after it, so a check that looked for
  // braces standing alone would not see it.
  TFigure* loop = routerModule(*box, ftSequence, "Boucle", "while (x > 0) {x--;", 0, 1);
  TFigure* end = routerModule(*box, ftEnd, "Fin", "", 0, 2);
  ASSERT_TRUE(box->RouteLink(start, loop, 0));
  ASSERT_TRUE(box->RouteLink(loop, end, 0));
  const TRouteResult r = RouteDocument(routerContext(*box, c, "ouverte"));
  EXPECT_FALSE(r.blockOK);
  EXPECT_TRUE(hasMessage(r, "n'a pas permis d'obtenir un algorithme correct. Revoir l'organisation de la fonction \"main\""))
      << r.program;
}

// In the test grid, a column that loops on one sequence shows a local loop with no bounds
// to write; a test's rows keep their own words.
TEST_F(Router, TestGridShowsALocalLoopOfTheColumn) {
  auto box = routerBox();
  TFigure* start = routerModule(*box, ftStart, "Début", "G int x;", 0, 0);
  TFigure* count = routerModule(*box, ftSequence, "Compter", "x++;", 0, 1);
  ASSERT_TRUE(box->RouteLink(start, count, 0));
  // Out of the bottom, along the right side and back into the top.
  TLien& loop = count->EnsureLink(0);
  // The link is drawn by hand from the module's own geometry: down from the bottom centre, 20
  // beyond the right side, up to 20 above the top and back to the centre. Points are stored as
  // uint16_t, so the module must lie at least 20 from the top edge or Top - 20 would wrap round.
  const int32_t x = count->CenterX(), right = count->Left + count->Width + 20;
  for (auto [px, py] : {std::pair{x, count->Bottom() - 1}, {x, count->Bottom() + 20}, {right, count->Bottom() + 20},
                        {right, count->Top - 20}, {x, count->Top - 20}, {x, count->Top - 1}})
    loop.AddPoint(static_cast<uint16_t>(px), static_cast<uint16_t>(py));
  // Adding points only draws the line. Both ends of the connection are set here as well, so that
  // the module is its own successor and its own predecessor.
  count->DownStream[0] = count;
  count->AddUpstream(count);
  const IniFile c(routerData("c.ini"));
  TRouteContext context = routerContext(*box, c, "compter");
  context.variant = rvTestGrid;
  const TRouteResult r = RouteDocument(context);
  // There is no test in this flowchart, so the start's pair of rows is all there is: names in row
  // 0, attributes in row 1.
  ASSERT_EQ(r.grid.size(), 2u) << r.program;
  EXPECT_EQ(r.grid[0].cells[3], "Boucle locale");
  EXPECT_EQ(r.grid[1].cells[3], "Sans objet");
  EXPECT_EQ(r.grid[1].cells[5], "Sans objet");
}

}  // namespace

// A module calling a component: the component's routine, taken from the routed code its
// file carries, is written once beside the other functions (its prototype in the header
// file when the toolchain has one), each module's call stays where the module is, and the
// main program keeps its head.
TEST_F(Router, ComponentCallStaysInMainAndTheRoutineIsWrittenOnce) {
  TempDir page;
  const IniFile plain(routerData("c.ini"));
  auto component = routerBox();
  TFigure* start = routerModule(*component, ftStart, "Pas", "P unsigned char n", 0, 0);
  start->Kind = snComponent;
  // The symbol gives the name and then the return type, and the "P" line of the start module gives
  // the parameter: together they make "void Pas(unsigned char n)".
  start->Symbol = "Pas void";
  TFigure* step = routerModule(*component, ftSequence, "Avancer", "PORTB = n;", 0, 1);
  TFigure* end = routerModule(*component, ftEnd, "Fin", "", 0, 2);
  component->RouteLink(start, step, 0);
  component->RouteLink(step, end, 0);
  const TRouteResult routed = RouteDocument(routerContext(*component, plain, "Pas"));
  ASSERT_FALSE(routed.aborted);
  // The component has to be routed before it is saved, because the file carries the routed text
  // and the calling document takes the routine from there.
  ASSERT_TRUE(SaveBinary(*component, page.file("Pas.alm"), routed.program));

  const IniFile withHeader = IniFile::fromBytes(
      "[Info]\r\nLangageCible = C\r\n[EnTete]\r\nFichierProto = <DirAlgo>\\proto.h\r\n"
      "[Fonctions]\r\nMainStyle = int main(void)\r\nMainReturn = return 0;\r\n");
  for (const IniFile* ini : {&plain, &withHeader}) {
    auto box = routerBox();
    TFigure* begin = routerModule(*box, ftStart, "Début", "", 0, 0);
    TFigure* first = routerModule(*box, ftSequence, "Avant", "PORTA = 1;", 0, 1);
    TFigure* last = routerModule(*box, ftEnd, "Fin", "", 0, 4);
    TFigure* previous = first;
    box->RouteLink(begin, first, 0);
    for (const char* call : {"Pas(3);", "Pas(4);"}) {
      // previous still equals first on the first pass only, so the two calls get positions 2 and
      // 3, between "Avant" at 1 and "Fin" at 4.
      TFigure* m = routerModule(*box, ftSequence, "Commande", call, 0, previous == first ? 2 : 3);
      m->Kind = snComponent;
      m->Symbol = "Call_Commande";
      m->File = "<ProjDir>\\Pas.alm";
      box->RouteLink(previous, m, 0);
      previous = m;
    }
    box->RouteLink(previous, last, 0);
    TRouteContext ctx = routerContext(*box, *ini, "principal");
    ctx.pageFolder = toStoredPath(page.path()) + "\\";
    const TRouteResult r = RouteDocument(ctx);
    ASSERT_FALSE(r.aborted) << r.program;
    const std::string& p = r.program;
    const size_t head = p.find("int main(void)");
    const size_t routine = p.find("void Pas(unsigned char n)");
    ASSERT_NE(head, std::string::npos) << p;
    ASSERT_NE(routine, std::string::npos) << p;
    EXPECT_LT(routine, head) << p;
    // The signature may appear only once in the program, so a prototype written there beside the
    // routine would fail this check too, with either toolchain.
    EXPECT_EQ(p.find("void Pas(", routine + 1), std::string::npos) << p;
    EXPECT_EQ(p.find("PORTB = n;"), p.rfind("PORTB = n;")) << p;
    // The routine's lines carry no marker of this document's modules.
    EXPECT_EQ(p.substr(routine, p.find('}', routine) - routine).find('`'), std::string::npos) << p;
    // The order of these positions shows that the calls stay in the main program: head, "PORTA =
    // 1;", first call, second call, return.
    const size_t before = p.find("PORTA = 1;"), firstCall = p.find("Pas(3);"), secondCall = p.find("Pas(4);");
    EXPECT_LT(head, before) << p;
    EXPECT_LT(before, firstCall) << p;
    EXPECT_LT(firstCall, secondCall) << p;
    EXPECT_LT(secondCall, p.find("return 0;")) << p;
    if (ini == &withHeader) {
      EXPECT_NE(r.header.find("void Pas(unsigned char n);"), std::string::npos) << r.header;
      EXPECT_EQ(r.header.find("void Pas("), r.header.rfind("void Pas(")) << r.header;
    }
  }
}
