// The C converter: the modules, titles, looks, links and messages it makes for each
// construct, and its refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codegen/c_to_flowchart.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_stream.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace {

// Runs C source text through TC2A into an in-memory TOBox and checks the modules, links, titles
// and messages that come out. Most tests go through convert(), which fills a Conversion: it
// prepares the text, builds the flowchart if preparation allows it, and returns box, converter,
// text and recorded messages together. PrepareTexte may rewrite the text it is given, so
// ConstruitAlgo must afterwards receive that same string. Tests that need a special setting, or a
// box that is not empty, drive a Conversion by hand in the same order.
struct Conversion {
  std::unique_ptr<TOBox> box = std::make_unique<TOBox>(TPrinterPage{4950, 7000});
  TC2A c2a;
  std::string text;
  bool ok = false;
  RecordingMessageService messages;

  // Dereferences what Module(i) returns, so i must name a module that exists.
  const TFigure& m(int i) const { return *box->Module(i); }
  // The first log line that is a diagnostic (types 0 to 2).
  const TConvMessage* diagnostic() const {
    // The loop binds by reference, so the pointer returned refers into Log itself and is good only
    // as long as that entry is.
    for (const TConvMessage& l : c2a.Log)
      if (l.type <= 2) return &l;
    return nullptr;
  }
};

// Prepares and builds text as the panel's two buttons do.
std::unique_ptr<Conversion> convert(const std::string& text, const std::string& page = "/tmp/essai.alm") {
  // Held on the heap, so returning the result moves a pointer and the members keep their
  // addresses.
  auto c = std::make_unique<Conversion>();
  // This recorder is in place only until convert returns; a test that calls the converter again
  // afterwards installs its own.
  ScopedMessageService scope(c->messages);
  c->text = text;
  c->c2a.Ouvre();
  c->c2a.PrepareTexte(c->text, page);
  // The && keeps ConstruitAlgo from running when preparation left BuildEnabled off; ok is then
  // false and the box stays empty.
  c->ok = c->c2a.BuildEnabled && c->c2a.ConstruitAlgo(*c->box, c->text);
  return c;
}

std::string main(const std::string& body) { return "void main()\r\n{\r\n" + body + "\r\n}\r\n"; }

TEST(C2A, TwoAssignmentsOnOneLineGiveTwoSequences) {
  auto c = convert("void main()\r\n{\r\n  a = 1; b = 2;\r\n}");
  ASSERT_TRUE(c->ok);
  ASSERT_EQ(c->box->ModuleCount(), 4);
  EXPECT_EQ(c->m(0).Typ, ftStart);
  EXPECT_EQ(c->m(0).Title, "main");
  EXPECT_EQ(c->m(1).Title, "a=1");
  EXPECT_EQ(c->m(1).Text, "a = 1;\r\n");
  EXPECT_EQ(c->m(2).Title, "b=2");
  EXPECT_EQ(c->m(3).Typ, ftEnd);
  EXPECT_EQ(c->m(3).Title, "main");
  // Links are compared by address: each module must lead to the very object that follows it in the
  // box, and three links join the four modules.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c->m(i).DownStream[0], &c->m(i + 1)) << i;
  // One row is 36 pixels and a module takes two.
  EXPECT_EQ(c->m(2).Top - c->m(1).Top, 72);
  EXPECT_TRUE(c->c2a.RouteEnabled);
}

TEST(C2A, LoopsGiveThreeChainedModules) {
  struct Case {
    const char* body;
    const char* head;
    const char* headText;
    const char* tailText;
  } cases[] = {
      {"for (i = 0; i < 10; i++)\r\n{\r\n  x += i;\r\n}", "FOR A", "for (i = 0; i < 10; i++)\r\n{\r\n",
       "} // Fin de boucle for\r\n"},
      {"while (x < 3) x++;", "WHILE.. A", "while (x < 3)\r\n{\r\n", "} // Fin de boucle while\r\n"},
      {"do\r\n{\r\n  x++;\r\n}\r\nwhile (x < 3);", "DO..WHILE A", "do\r\n{\r\n", "}\r\nwhile (x < 3);\r\n"},
  };
  // Each case gives start, loop head, body, loop tail and end. The while case is written without
  // braces, yet its head text gains "{" and its tail "}", so the three texts in sequence still
  // form a complete loop. For do..while the condition moves to the tail.
  for (const Case& k : cases) {
    auto c = convert(main(k.body));
    ASSERT_TRUE(c->ok) << k.body;
    ASSERT_EQ(c->box->ModuleCount(), 5) << k.body;
    EXPECT_EQ(c->m(1).Title, k.head);
    EXPECT_EQ(c->m(1).Look, flIterationBegin);
    EXPECT_EQ(c->m(1).Text, k.headText);
    EXPECT_EQ(c->m(2).Look, flAction);
    EXPECT_EQ(c->m(3).Title, k.head);
    EXPECT_EQ(c->m(3).Look, flIterationEnd);
    EXPECT_EQ(c->m(3).Text, k.tailText);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c->m(i).DownStream[0], &c->m(i + 1)) << k.body << i;
  }
  // A second for loop takes the next letter.
  auto c = convert(main("for(;;) a();\r\nfor(;;) b();"));
  ASSERT_TRUE(c->ok);
  // Index 4 is the head of the second loop: the start module and the head, body and tail of the
  // first loop come before it.
  EXPECT_EQ(c->m(4).Title, "FOR B");
}

TEST(C2A, LiteralsNeverChangeTheStructure) {
  auto c = convert(main("printf(\"{ if (x) ; } // for\");\r\nc = '}'; s = \"a;b\";"));
  ASSERT_TRUE(c->ok);
  // Start, three statements and end. A brace, ";" or "//" read as code inside the quotes would
  // change this count or cut the texts below.
  ASSERT_EQ(c->box->ModuleCount(), 5);
  EXPECT_EQ(c->m(1).Text, "printf(\"{ if (x) ; } // for\");\r\n");
  EXPECT_EQ(c->m(2).Text, "c = '}';\r\n");
  EXPECT_EQ(c->m(3).Text, "s = \"a;b\";\r\n");
}

TEST(C2A, TitlesAreCutAtElevenCharacters) {
  // These titles carry neither blanks nor the final ";". Without them "abcdefghij = 1;" has 12
  // characters and keeps its first 11 before "..", while "abcdefg=1" has 9 and stays whole.
  const std::pair<const char*, const char*> cases[] = {
      {"abcdefghij = 1;", "abcdefghij=.."},   // longer: cut, ".."
      {"abcdefghi = 1;", "abcdefghi=1.."},    // exactly 11: ".." too
      {"abcdefg = 1;", "abcdefg=1"},
      {";", nullptr},                         // a lone ";" makes no module
  };
  for (const auto& [statement, title] : cases) {
    auto c = convert(main(statement));
    ASSERT_TRUE(c->ok) << statement;
    // A null title marks the case without a module of its own. Only start and end remain, and the
    // title check has to be skipped: it would read the end module and compare a string with a null
    // pointer.
    if (!title) {
      EXPECT_EQ(c->box->ModuleCount(), 2) << statement;
      continue;
    }
    EXPECT_EQ(c->m(1).Title, title);
  }
}

TEST(C2A, IfWithoutElse) {
  auto c = convert(main("if (x > 3) y = 1;\r\nz = 2;"));
  ASSERT_TRUE(c->ok);
  ASSERT_EQ(c->box->ModuleCount(), 5);
  const TFigure &test = c->m(1), &yes = c->m(2), &next = c->m(3);
  EXPECT_EQ(test.Typ, ftDecision);
  EXPECT_EQ(test.Title, "A:A");
  EXPECT_EQ(test.Text, "x > 3");
  EXPECT_EQ(test.Structure, "AA1");  // rebuilt as a one-branch alternative
  EXPECT_EQ(yes.Title, "A:B");
  EXPECT_EQ(yes.Structure, "AB1");
  EXPECT_GT(yes.Top, test.Bottom());
  EXPECT_EQ(next.Top - yes.Top, 72);
  EXPECT_GT(next.Left, yes.Left);  // one column to the right
  // The shift is smaller than a module's width, so the two overlap horizontally and need different
  // rows; hence the 72 pixels checked above.
  EXPECT_LT(next.Left - yes.Left, yes.Width);
  // DownStream[0] is the exit taken when the condition holds, DownStream[1] the other one. Without
  // an else the second exit goes straight to the module where the yes branch rejoins.
  EXPECT_EQ(test.DownStream[0], &yes);
  EXPECT_EQ(test.DownStream[1], &next);
  EXPECT_EQ(yes.DownStream[0], &next);
  EXPECT_NE(test.Hint.find("if("), std::string::npos);
}

// An "else" after an unbraced "if" inside the Yes branch belongs to that inner "if", as C
// reads it: the outer decision has no else branch.
TEST(C2A, DanglingElseBelongsToTheNearestIf) {
  auto c = convert(main("if (a > 2)\r\n  if (a > 10)\r\n    b = 1;\r\n  else\r\n    b = 2;\r\nc = 3;"));
  ASSERT_TRUE(c->ok);
  // Start, outer decision, yes branch, "c = 3" and end: the inner "if" does not become a decision
  // here but stays as text in the yes branch, together with its "else".
  ASSERT_EQ(c->box->ModuleCount(), 5);
  const TFigure &test = c->m(1), &yes = c->m(2), &next = c->m(3);
  EXPECT_EQ(test.Text, "a > 2");
  EXPECT_NE(yes.Text.find("else"), std::string::npos) << yes.Text;
  EXPECT_NE(yes.Text.find("b = 2;"), std::string::npos) << yes.Text;
  EXPECT_EQ(test.DownStream[1], &next);
  EXPECT_EQ(yes.DownStream[0], &next);
  // An "else" that the inner "if" already has goes to the outer one.
  auto both = convert(main("if (a > 2)\r\n  if (a > 10) b = 1; else b = 2;\r\nelse\r\n  b = 3;\r\nc = 3;"));
  ASSERT_TRUE(both->ok);
  // rfind with position 0 can match only at the very beginning, so a result of 0 means that the
  // text starts with "b = 3;".
  EXPECT_EQ(both->m(3).Text.rfind("b = 3;", 0), 0u) << both->m(3).Text;
  EXPECT_EQ(both->m(1).DownStream[1], &both->m(3));
  // An "if" closed inside the braces of a branch takes no "else" from outside them.
  auto braced = convert(main("if (a > 2)\r\n  if (a > 10)\r\n  {\r\n    if (b) c = 1;\r\n  }\r\n  else\r\n  {\r\n"
                             "    if (c) b = 1;\r\n  }\r\nelse\r\n  b = 3;\r\nc = 3;"));
  // The yes branch holds three "if" and one "else" of its own. Pairing them by count alone would
  // hand the last "else" to an inner "if"; the braces have to end the two nested ones.
  ASSERT_TRUE(braced->ok);
  EXPECT_EQ(braced->m(3).Text.rfind("b = 3;", 0), 0u) << braced->m(3).Text;
  EXPECT_EQ(braced->m(1).DownStream[1], &braced->m(3));
}

TEST(C2A, IfWithElseAndTwoDecisionsInARow) {
  auto c = convert(main("if (a)\r\n{\r\n  b = 1;\r\n}\r\nelse\r\n{\r\n  b = 2;\r\n}\r\nif (c) d = 1;\r\ne = 1;"));
  ASSERT_TRUE(c->ok);
  const TFigure &first = c->m(1), &yes = c->m(2), &no = c->m(3), &second = c->m(4);
  EXPECT_EQ(no.Title, "A:C");
  EXPECT_EQ(no.Top, yes.Top);
  EXPECT_GE(no.Left - yes.Left, yes.Width);  // two columns to the right
  EXPECT_EQ(first.DownStream[1], &no);
  // Both branches join on the second decision, back in the base column.
  EXPECT_EQ(yes.DownStream[0], &second);
  EXPECT_EQ(no.DownStream[0], &second);
  EXPECT_EQ(second.CenterX(), first.CenterX());
  EXPECT_EQ(second.Title, "B:A");
  // The last digit follows the number of branches: 2 with an else, where the decision of
  // IfWithoutElse gave "AA1".
  EXPECT_EQ(first.Structure, "AA2");
}

TEST(C2A, FunctionsBecomeSubPrograms) {
  auto c = convert(
      "int total;\r\nvoid main()\r\n{\r\n  total = f(2, 3);\r\n}\r\n"
      "int f(int a, int b)\r\n{\r\n  int s;\r\n  s = a + b;\r\n  return s;\r\n}\r\n"
      "void interrupt horloge()\r\n{\r\n  total++;\r\n}\r\n");
  ASSERT_TRUE(c->ok);
  // Declarations are stored in the text of start modules behind a letter: "G" here for the
  // file-level variable, "P" and "L" below for the parameters and the local variable of f.
  EXPECT_EQ(c->m(0).Text, "G int total;\r\n");
  const TFigure* f = nullptr;
  const TFigure* it = nullptr;
  // The search starts at 1 because module 0 is the start of main. It filters on ftStart since an
  // end module can bear the same title as its start, as main's does. The interrupt function is
  // found under "Interruption", not under its name horloge.
  for (int i = 1; i < c->box->ModuleCount(); ++i) {
    if (c->m(i).Typ != ftStart) continue;
    if (c->m(i).Title == "f") f = &c->m(i);
    if (c->m(i).Title == "Interruption") it = &c->m(i);
  }
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Kind, snSubProgram);
  EXPECT_EQ(f->Text, "P int a, int b;\r\nL int s;");
  EXPECT_EQ(f->Symbol, "f int ");
  EXPECT_GT(f->Left, c->m(0).Left);
  ASSERT_TRUE(it);
  EXPECT_EQ(it->Kind, snInterruptSubProgram);
}

TEST(C2A, ReturnInMainWarns) {
  auto c = convert(main("x = 1;\r\nreturn 0;"));
  ASSERT_TRUE(c->ok);
  const TConvMessage* d = c->diagnostic();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->text, "Attention ligne 4 : Sortie de \"main\"");
  // line counts from 0 while the message counts from 1: "return 0;" is the fourth line of the
  // text, so index 3.
  EXPECT_EQ(d->line, 3);
  EXPECT_EQ(d->mark, 5);
  // Advice and warnings are not shown while the error panel is tall.
  Conversion quiet;
  // The same statement as above with the panel tall: the build still succeeds, but the log holds
  // no entry of type 2 or lower.
  quiet.c2a.ErrorPanelTall = true;
  std::string text = main("return 0;");
  quiet.c2a.PrepareTexte(text, "x");
  ASSERT_TRUE(quiet.c2a.ConstruitAlgo(*quiet.box, text));
  EXPECT_EQ(quiet.diagnostic(), nullptr);
}

TEST(C2A, ErrorsLeaveTheDocumentAsItWas) {
  const std::pair<std::string, std::string> cases[] = {
      {main("x = 1;\r\nif (x) ;"), "Erreur ligne 4 : IF terminé prématurément. \";\" superflu ?"},
      {main("case 1: x = 1;"), "Erreur ligne 3 : case hors switch"},
      {main("x = 1;\r\nbreak;"), "Erreur ligne 4 : break/continue hors de toute itération"},
      {main("x = 1;\r\nelse x = 2;"), "Erreur ligne 4 : else sans if"},
      {"void f()\r\n{\r\n  x = 1;\r\n}\r\nvoid main()\r\n{\r\n", "Erreur ligne 6 : \"}\" manquante"},
      {main("for x = 1;"), "Erreur ligne 3 : \"(\" attendu"},
  };
  for (const auto& [text, message] : cases) {
    RecordingMessageService quiet;
    ScopedMessageService scope(quiet);
    // Set up by hand, since convert() leaves no moment to put a figure into the box before the
    // build.
    Conversion c;
    c.text = text;
    c.c2a.PrepareTexte(c.text, "x");
    // The document held a flowchart before: it is still there.
    c.box->Pbx().NewFigure(ftStart);
    EXPECT_FALSE(c.c2a.ConstruitAlgo(*c.box, c.text)) << text;
    EXPECT_EQ(c.box->ModuleCount(), 1) << text;
    const TConvMessage* d = c.diagnostic();
    ASSERT_TRUE(d) << text;
    EXPECT_EQ(d->text.substr(0, message.size()), message);
    EXPECT_EQ(d->mark, 0);
    // A refused build switches off both building and routing.
    EXPECT_FALSE(c.c2a.BuildEnabled);
    EXPECT_FALSE(c.c2a.RouteEnabled);
  }
}

TEST(C2A, TooManyModulesIsRefused) {
  std::string body;
  for (int i = 0; i < 300; ++i) body += "x = " + std::to_string(i) + ";\r\n";
  auto c = convert(main(body));
  EXPECT_FALSE(c->ok);
  // Nothing of the 300 statements stays behind in the box, not even a start module.
  EXPECT_EQ(c->box->ModuleCount(), 0);
  ASSERT_TRUE(c->diagnostic());
  EXPECT_NE(c->diagnostic()->text.find("Trop de modules"), std::string::npos);
}

TEST(C2A, PreparationWrapsOrCompletesTheText) {
  // Statements alone are wrapped in a function named after the page.
  auto c = convert("/* moteur */\r\nx = 1;\r\n\r\ny = 2;", "/home/u/moteur.alm");
  ASSERT_TRUE(c->ok);
  EXPECT_EQ(c->c2a.Log[0].text, "Texte encapsulé dans \"Moteur()\"");
  // Wrapping drops the comment and the blank line, indents the statements by two blanks and
  // capitalises the page's name without its folder and extension.
  EXPECT_EQ(c->text, "void Moteur()\r\n{\r\n  x = 1;\r\n  y = 2;\r\n}\r\n");
  EXPECT_EQ(c->m(0).Title, "Moteur");
  // Functions without main: an empty main goes in front of the first one.
  auto d = convert("int g;\r\nint f(int x) // carré\r\n{\r\n  return x * x;\r\n}\r\n");
  ASSERT_TRUE(d->ok);
  // "int g;\r\n" is 8 characters long, so the added main begins right after the global declaration
  // and before f.
  EXPECT_EQ(d->text.find("void main()"), d->text.find("int g;\r\n") + 8);
  EXPECT_EQ(d->m(0).Title, "main");
  // An empty text is refused before anything is built.
  Conversion e;
  e.text = " \r\n";
  e.c2a.PrepareTexte(e.text, "x");
  EXPECT_FALSE(e.c2a.BuildEnabled);
  EXPECT_EQ(e.c2a.Log.back().text, "Impossible : texte vide..");
}

TEST(C2A, MissingTargetFunction) {
  Conversion c;
  c.text = "int f()\r\n{\r\n  x = 1;\r\n}\r\n";
  // Set directly because PrepareTexte, which would have put an empty main in front of f, is left
  // out here.
  c.c2a.BuildEnabled = true;
  EXPECT_FALSE(c.c2a.ConstruitAlgo(*c.box, c.text));
  ASSERT_TRUE(c.diagnostic());
  EXPECT_EQ(c.diagnostic()->text, "Erreur : Fonction \"main\" introuvable");
  // There is no line to point at when the function does not exist, hence -1.
  EXPECT_EQ(c.diagnostic()->line, -1);
}

TEST(C2A, SequencesWithControlKeywordsBecomeSubFlowcharts) {
  TempDir dir;
  const std::string parent = dir.file("moteur.alm");
  auto c = convert(main("while (i < 5)\r\n{\r\n  if (i > 2) j++; else j--;\r\n  i++;\r\n}"));
  ASSERT_TRUE(c->ok);
  TFigure& body = *c->box->Module(2);
  ASSERT_TRUE(HasControlKeyword(body));
  {
    // Without a saved document nothing is converted; "No" keeps the module as it is.
    RecordingMessageService answers;
    ScopedMessageService scope(answers);
    answers.queueAnswers({true, false});
    EXPECT_EQ(c->c2a.SequencesEnSousAlgos(*c->box, "", ""), 0);
    EXPECT_EQ(c->c2a.SequencesEnSousAlgos(*c->box, "moteur", parent), 0);
    ASSERT_EQ(answers.shown().size(), 2u);
    // The 25 characters compared count "é" as a single byte; in UTF-8 the same words would take
    // 26.
    EXPECT_EQ(answers.shown()[1].text.substr(0, 25), "Le texte de la séquence:\r");
  }
  RecordingMessageService answers;
  ScopedMessageService scope(answers);
  answers.queueAnswers({true});
  EXPECT_EQ(c->c2a.SequencesEnSousAlgos(*c->box, "moteur", parent), 1);
  EXPECT_EQ(body.Look, flCall);
  EXPECT_EQ(body.Title, "Sous structure\r\nA");
  EXPECT_EQ(body.File.substr(body.File.size() - 12), "moteur.A.alm");
  const std::string header = ReadHeaderText(dir.file("moteur.A.alm"));
  EXPECT_NE(header.find("\r\nif (i > 2)"), std::string::npos) << header;
  TOBox sub(TPrinterPage{4950, 7000});
  ASSERT_TRUE(sub.LoadBinary(dir.file("moteur.A.alm")));
  EXPECT_EQ(sub.Module(0)->Kind, snSharedProcess);
  // The "if" that was plain text in the parent's sequence has become a decision in the saved file.
  EXPECT_EQ(sub.Module(1)->Typ, ftDecision);
  // An existing file is replaced only with the user's leave.
  body.Look = flAction;
  // Turns the module back into a plain sequence. The file moteur.A.alm from the first conversion
  // is still on disk, so the first answer accepts the conversion and the second refuses the
  // replacement.
  body.File.clear();
  answers.queueAnswers({true, false});
  EXPECT_EQ(c->c2a.SequencesEnSousAlgos(*c->box, "moteur", parent), 0);
  EXPECT_EQ(answers.shown().back().text, "Le fichier \"moteur.A.alm\" existe déjà.\rLe remplacer ?");
}

}  // namespace
