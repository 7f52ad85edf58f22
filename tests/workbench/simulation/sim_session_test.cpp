#include "simulation/sim_session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "../common/forms/test_app.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

struct Mark {
  int line, kind;
  std::string hint;
};

class FakeEditor : public SimEditor {
 public:
  std::string text;
  int current = -1;
  std::vector<Mark> marks;     // the marks in place
  std::vector<Mark> history;   // every mark made
  std::string Text() const override { return text; }
  int CurrentLine() const override { return current; }
  void SetCurrentLine(int line) override { current = line; }
  void MarkLine(int line, int kind, const std::string& hint) override {
    marks.push_back({line, kind, hint});
    history.push_back({line, kind, hint});
  }
  void ClearMarks() override { marks.clear(); }
};

class FakeView : public SimView {
 public:
  std::vector<std::string> output;
  std::vector<std::string> messages;
  std::vector<std::string> waits;  // "+text" shown, "-text" hidden
  std::string caption;
  bool enabled = true;
  void AppendOutput(const std::string& t, uint32_t) override { output.push_back(t); }
  void SetOutput(const std::string& t, uint32_t) override {
    output.clear();
    if (!t.empty()) output.push_back(t);
  }
  void AddMessage(const std::string& t, int) override { messages.insert(messages.begin(), t); }
  void ClearMessages() override { messages.clear(); }
  void SetCaption(const std::string& c) override { caption = c; }
  void EnableActions(bool e) override { enabled = e; }
  void Refresh() override {}
  std::function<void(bool)> onWait;  // run when the wait is shown or hidden
  void ShowWait(bool shown, const std::string& text) override {
    waits.push_back((shown ? "+" : "-") + text);
    if (onWait) onWait(shown);
  }
};

bool spinUntil(const std::function<bool()>& pred, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return pred();
}

// A data root holding the interpreter as Bin/Plexoria.Sim and the simulation header.
class SimSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp();
    const std::string root = dir.path() + "/";
    fs::create_directories(root + "Bin");
    fs::create_directories(root + "Sim");
    fs::create_symlink(builtProgram("tavrin"), root + "Bin/Plexoria.Sim");
    fs::copy_file(std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Sim/plexosim.h", root + "Sim/plexosim.h");
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
  }
  void TearDown() override { unsetenv("PLEXODESK_DATA_ROOT"); }
  std::string markedLines() const {
    std::string s;
    for (const Mark& m : editor.history) s += std::to_string(m.line) + ":" + std::to_string(m.kind) + " ";
    return s;
  }
  const VarGridModel::Row* row(SimSession& s, const std::string& name) {
    for (const auto& r : s.Grid().Rows())
      if (r.name == name) return &r;
    return nullptr;
  }

  TempDir dir;
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  FakeEditor editor;
  FakeView view;
};

const char* const kProgram =
    "// essai\r\n"
    "\r\n"
    "int compte;\r\n"
    "int carre(int x)\r\n"
    "{\r\n"
    "  return x * x;\r\n"
    "}\r\n"
    "void main(void)\r\n"
    "{\r\n"
    "  int i=0;\r\n"
    "  ddra = 0x0F;\r\n"
    "  compte = carre(3);\r\n"
    "  porta = compte;\r\n"
    "  compte = porta + 1;\r\n"
    "}\r\n";

}  // namespace

TEST_F(SimSessionTest, StepsMarkTheLinesAndFillTheGrid) {
  editor.text = kProgram;
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  EXPECT_EQ(s.RegisterList(), " porta ddra");

  s.Step(SimSession::StepInto);  // starts the session: the first statement of main
  EXPECT_EQ(view.caption, "Simulation en cours");
  ASSERT_EQ(editor.marks.size(), 1u) << markedLines();
  EXPECT_EQ(editor.marks[0].line, 10);  // "ddra = 0x0F;": the declaration runs without a pause
  EXPECT_EQ(editor.marks[0].kind, 2);
  ASSERT_TRUE(row(s, "compte")) << [&] {
    std::string t;
    for (const auto& r : s.Grid().Rows()) t += r.name + "=" + r.raw + " ";
    return t;
  }();
  EXPECT_EQ(row(s, "porta")->type, "U_char");

  s.Step(SimSession::StepInto);
  EXPECT_EQ(editor.marks.at(0).line, 11);
  for (int b = 0; b < 8; ++b) EXPECT_EQ(s.Pins().Pin(b).direction, b < 4 ? 1 : 0);

  s.Step(SimSession::StepOver);  // over carre()
  EXPECT_EQ(editor.marks.at(0).line, 12);
  EXPECT_EQ(row(s, "compte")->raw, "9");
  EXPECT_TRUE(row(s, "compte")->changed);

  // An input pin's level: A4 is an input; porta shows 0 before the assignment runs.
  ASSERT_TRUE(s.ClickLevel(4));
  s.Step(SimSession::StepInto);  // porta = compte (9): the click's value is overwritten
  EXPECT_EQ(row(s, "porta")->raw, "9");
  EXPECT_EQ(editor.marks.at(0).line, 13);

  s.Step(SimSession::StepInto);  // main returns: the session ends with the final values
  EXPECT_TRUE(messages.shown().empty()) << messages.shown().back().text;
  EXPECT_TRUE(spinUntil([&] { return !s.Running() && view.caption == "Simulation inactive"; }));
  EXPECT_TRUE(editor.marks.empty());
  ASSERT_TRUE(row(s, "compte"));
  EXPECT_EQ(row(s, "compte")->raw, "10");
  EXPECT_FALSE(row(s, "plexo_fin_ok"));
  EXPECT_EQ(view.output.back(), "D\xE9" "bogage termin\xE9");
}

// Stepping into a function of an included header (as _delay_ms of the controller's
// simulation header): the program has no line for it, so the mark stays on the call and
// moves on once the function returns.
TEST_F(SimSessionTest, SteppingIntoAHeadersFunctionKeepsTheMarkOnTheCall) {
  const std::string header = dir.path() + "/attente.h";
  std::string text;
  for (int i = 0; i < 30; ++i) text += "\r\n";  // the function lies past the program's last line
  text += "int attente;\r\nvoid attendre(int n)\r\n{\r\n  attente = n;\r\n}\r\n";
  ASSERT_TRUE(writeFileAtomic(header, text));
  editor.text =
      "// essai\r\n"
      "#include \"" + header + "\"\r\n"
      "void main(void)\r\n"
      "{\r\n"
      "  int i=0;\r\n"
      "  attendre(3);\r\n"
      "  i = attente;\r\n"
      "}\r\n";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  s.Step(SimSession::StepInto);
  ASSERT_EQ(editor.marks.size(), 1u) << markedLines();
  ASSERT_EQ(editor.marks[0].line, 5) << markedLines();
  s.Step(SimSession::StepInto);  // into attendre()
  ASSERT_EQ(editor.marks.size(), 1u) << markedLines();
  EXPECT_EQ(editor.marks[0].line, 5) << markedLines();
  for (int step = 0; step < 4 && editor.marks.size() == 1 && editor.marks[0].line == 5; ++step)
    s.Step(SimSession::StepInto);
  ASSERT_EQ(editor.marks.size(), 1u) << markedLines();
  EXPECT_EQ(editor.marks[0].line, 6) << markedLines();
  for (const Mark& m : editor.history) EXPECT_LT(m.line, 7) << markedLines();
  EXPECT_TRUE(messages.shown().empty()) << messages.shown().back().text;
  s.Stop();
}

// A chart drawn for a toolchain whose registers are in capitals, routed for the simulation
// after its window opened: the registers are declared (not made locals by the
// interpreter), the pins follow PORTB, and a free run from a stopped line ends with the
// final values; Stop leaves no line marked.
TEST_F(SimSessionTest, PortsInCapitalsMoveThePinsAndARunEndsWithTheFinalValues) {
  editor.text = "\r\nAucun algorigramme\r\nn'a \xE9t\xE9 rout\xE9";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  EXPECT_EQ(s.RegisterList(), "");
  editor.text =
      "/** Programme pour la simulation **/\r\n"
      "\r\n"
      "unsigned char n;\r\n"
      "void main(void)\r\n"
      "{\r\n"
      "  DDRB = 0xFF;\r\n"
      "  n = 0;\r\n"
      "  while(n < 8)\r\n"
      "  {\r\n"
      "    PORTB = n;\r\n"
      "    n++;\r\n"
      "  }\r\n"
      "  PORTB = 5;\r\n"
      "}\r\n";
  s.Step(SimSession::StepInto);
  EXPECT_EQ(s.RegisterList(), " PORTB DDRB");
  s.Step(SimSession::StepInto);  // DDRB = 0xFF
  ASSERT_TRUE(row(s, "DDRB"));
  EXPECT_EQ(row(s, "DDRB")->scope, "Globale");
  EXPECT_EQ(row(s, "DDRB")->raw, "255");
  for (int step = 0; step < 7; ++step) s.Step(SimSession::StepInto);  // n = 0, then two passes
  EXPECT_EQ(row(s, "n")->raw, "2");
  EXPECT_EQ(row(s, "PORTB")->raw, "2");
  EXPECT_EQ(s.Pins().Pin(PinModel::index('b', 0)).level, '0');
  EXPECT_EQ(s.Pins().Pin(PinModel::index('b', 1)).level, '1');
  EXPECT_EQ(s.Pins().Pin(PinModel::index('b', 0)).direction, 1);
  EXPECT_FALSE(editor.marks.empty());

  s.Run();  // on freely from the line shown
  ASSERT_TRUE(spinUntil([&] { return !s.Running() && view.caption == "Simulation inactive"; }));
  EXPECT_EQ(row(s, "n")->raw, "8") << [&] {
    std::string t;
    for (const auto& o : view.output) t += o + "|";
    return t;
  }();
  EXPECT_EQ(row(s, "PORTB")->raw, "5");
  EXPECT_EQ(s.Pins().Pin(PinModel::index('b', 0)).level, '1');
  EXPECT_EQ(s.Pins().Pin(PinModel::index('b', 1)).level, '0');
  EXPECT_EQ(s.Pins().Pin(PinModel::index('b', 2)).level, '1');
  EXPECT_TRUE(editor.marks.empty());
  EXPECT_EQ(view.output.back(), "Ex\xE9" "cution termin\xE9" "e");
  EXPECT_TRUE(messages.shown().empty());

  // Run to a line the program never reaches: it ends with its final values; Stop after a
  // step leaves no mark.
  s.Step(SimSession::StepInto);
  EXPECT_FALSE(editor.marks.empty());
  s.Stop();
  EXPECT_TRUE(editor.marks.empty());
  s.Step(SimSession::StepInto);
  editor.current = 5;  // "DDRB = 0xFF;": never reached again
  s.Step(SimSession::RunToCursor);
  ASSERT_TRUE(spinUntil([&] { return !s.Running() && view.caption == "Simulation inactive"; }));
  EXPECT_EQ(row(s, "n")->raw, "8");
  EXPECT_TRUE(editor.marks.empty());
}

TEST_F(SimSessionTest, PinClickSendsTheRegisterValueAndTheListingShowsIt) {
  editor.text =
      "// broches\r\n"
      "\r\n"
      "void main(void){\r\n"
      "  ddra = 0x03;\r\n"
      "  porta = 1;\r\n"
      "  ddra = 0x03;\r\n"
      "  ddra = 0x03;\r\n"
      "}\r\n";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  s.Step(SimSession::StepInto);
  s.Step(SimSession::StepInto);
  s.Step(SimSession::StepInto);  // porta = 1 done
  ASSERT_EQ(row(s, "porta")->raw, "1");
  ASSERT_TRUE(s.ClickLevel(2));  // A2 is an input: porta becomes 5
  s.Step(SimSession::StepInto);
  EXPECT_EQ(row(s, "porta")->raw, "5");
  EXPECT_EQ(s.Pins().Pin(2).level, '1');
  EXPECT_FALSE(s.ClickLevel(0));  // an output
  EXPECT_EQ(messages.shown().back().text, "Impossible d'appliquer un niveau logique sur une sortie");
  EXPECT_FALSE(s.Assign("porta", "1;}\ns"));
  s.Stop();
  EXPECT_FALSE(s.Assign("porta", "3"));  // nothing runs any more
  EXPECT_EQ(row(s, "porta")->shown, "5");
}

// A program routed for the ATmega32 reads its inputs from PINx: pressing an input pin in the
// pin view sets the bit there, and the program reads it.
TEST_F(SimSessionTest, PressingAnInputPinSetsWhatTheProgramReads) {
  fs::copy_file(std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Sim/ATmega32.h", dir.path() + "/Sim/ATmega32.h");
  editor.text =
      "/** bouton **/\r\n"
      "\r\n"
      "#include \"plexosim.h\"\r\n"
      "#include \"ATmega32.h\"\r\n"
      "unsigned char n;\r\n"
      "void main(void){\r\n"
      "  DDRD = 0x01;\r\n"
      "  n = PIND & 0x04;\r\n"
      "  n = PIND & 0x04;\r\n"
      "}\r\n";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{"port", "ddr", "pin"});
  EXPECT_EQ(s.RegisterList(), " PIND DDRD");
  s.Step(SimSession::StepInto);
  s.Step(SimSession::StepInto);  // DDRD = 0x01
  ASSERT_TRUE(row(s, "PIND")) << "the input register is in the grid";
  EXPECT_EQ(s.Pins().Pin(PinModel::index('d', 2)).direction, 0);
  ASSERT_TRUE(s.ClickLevel(PinModel::index('d', 2))) << (messages.shown().empty() ? "" : messages.shown().back().text);
  s.Step(SimSession::StepInto);  // n = PIND & 0x04
  EXPECT_EQ(row(s, "n")->raw, "4");
  EXPECT_EQ(row(s, "PIND")->raw, "4");
  EXPECT_EQ(s.Pins().Pin(PinModel::index('d', 2)).level, '1');
  ASSERT_TRUE(s.ClickLevel(PinModel::index('d', 2)));  // released
  s.Step(SimSession::StepInto);
  EXPECT_EQ(row(s, "n")->raw, "0");
  EXPECT_EQ(s.Pins().Pin(PinModel::index('d', 2)).level, '0');
  EXPECT_TRUE(messages.shown().empty());
  s.Stop();
}

// The LED-and-button exercise of the ATmega32's dedicated modules: the program writes PORTD
// (the pull-up) and reads PIND. The button reads released (1) as soon as the pull-up is on,
// each pass of the wait is a step that comes back, and a click that presses the button lets
// the program go on and light the LED.
TEST_F(SimSessionTest, TheButtonWaitHoldsUntilThePinIsPressed) {
  fs::copy_file(std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Sim/ATmega32.h", dir.path() + "/Sim/ATmega32.h");
  editor.text =
      "/** bouton **/\r\n"
      "\r\n"
      "#include \"plexosim.h\"\r\n"
      "#include \"ATmega32.h\"\r\n"
      "void main(void){\r\n"
      "  DDRB |= (1 << PB0);\r\n"
      "  DDRD &= ~(1 << PD2);\r\n"
      "  PORTD |= (1 << PD2);\r\n"
      "  while (PIND & (1 << PD2))\r\n"
      "    ;\r\n"
      "  PORTB |= (1 << PB0);\r\n"
      "}\r\n";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{"port", "ddr", "pin"});
  EXPECT_EQ(s.RegisterList(), " PORTB DDRB PORTD PIND DDRD");
  const int button = PinModel::index('d', 2), led = PinModel::index('b', 0);
  const auto current = [&] { return editor.marks.empty() ? -1 : editor.marks.back().line; };
  // Up to the wait, the pull-up on (a stop shows the line where the statement's text ends).
  for (int i = 0; i < 4; ++i) s.Step(SimSession::StepInto);
  ASSERT_EQ(current(), 9) << markedLines();
  ASSERT_TRUE(row(s, "PIND"));
  EXPECT_EQ(row(s, "PIND")->raw, "4");
  EXPECT_EQ(s.Pins().Pin(button).level, '1');
  for (int pass = 0; pass < 3; ++pass) {
    s.Step(SimSession::StepInto);
    EXPECT_TRUE(s.Running());
    EXPECT_EQ(current(), 9) << pass << ": " << markedLines();
  }
  EXPECT_EQ(s.Pins().Pin(led).level, '0');
  ASSERT_TRUE(s.ClickLevel(button)) << (messages.shown().empty() ? "" : messages.shown().back().text);
  EXPECT_EQ(s.Pins().Pin(button).level, '0');
  s.Step(SimSession::StepInto);
  EXPECT_EQ(current(), 10) << markedLines();
  EXPECT_EQ(row(s, "PIND")->raw, "0");  // pressed: no longer the pull-up's level
  s.Step(SimSession::StepInto);
  EXPECT_EQ(row(s, "PORTB")->raw, "1");
  EXPECT_EQ(s.Pins().Pin(led).level, '1');
  EXPECT_TRUE(messages.shown().empty()) << messages.shown().back().text;
  s.Stop();
}

// A free run stopped by the user is no success: no "Exécution terminée" after the stop.
TEST_F(SimSessionTest, StoppingARunReportsNoSuccess) {
  editor.text = "#include <stdio.h>\r\n\r\nvoid main(void)\r\n{\r\n  printf(\"debut\\n\");\r\n  fflush(stdout);\r\n  while (1) ;\r\n}\r\n";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  s.Run();
  ASSERT_TRUE(spinUntil([&] { return std::find(view.output.begin(), view.output.end(), "debut") != view.output.end(); }));
  s.Stop();
  ASSERT_TRUE(spinUntil([&] { return !s.Running() && view.caption == "Simulation inactive"; }));
  EXPECT_EQ(std::find(view.output.begin(), view.output.end(), "Ex\xE9" "cution termin\xE9" "e"), view.output.end());
  EXPECT_EQ(view.output.back(), "Le processus est arr\xEAt\xE9");
}

TEST_F(SimSessionTest, RunToCursorAndRun) {
  editor.text = kProgram;
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  editor.current = 12;  // "porta = compte;"
  s.Step(SimSession::RunToCursor);
  ASSERT_FALSE(editor.marks.empty()) << markedLines();
  EXPECT_EQ(editor.marks[0].line, 12);
  EXPECT_EQ(row(s, "compte")->raw, "9");
  s.Stop();

  // A free run shows the program's lines, its blank lines left out.
  editor.text = "#include <stdio.h>\r\n\r\nvoid main(void)\r\n{\r\n  printf(\"a=%d\\n\\nb\\n\", 3);\r\n}\r\n";
  s.Go(SimRegisters{});
  s.Run();
  ASSERT_TRUE(spinUntil([&] { return !s.Running() && view.caption == "Simulation inactive"; }));
  const auto a = std::find(view.output.begin(), view.output.end(), "a=3");
  ASSERT_NE(a, view.output.end());
  ASSERT_NE(a + 1, view.output.end());
  EXPECT_EQ(a[1], "b");
  EXPECT_EQ(view.output.back(), "Ex\xE9" "cution termin\xE9" "e");
}

// A free run of a program that never ends (as every controller's program loops) stopped
// by a step, a check or another run: the stopped run is no session that ended. Nothing says
// "Débogage terminé" or "Exécution terminée" of it, and a step starts a session that is
// said to run until it ends; closed then, the window stops it. Once the session has ended,
// the window closes without a word.
TEST_F(SimSessionTest, ARunStoppedByTheNextCommandIsNotSaidToHaveEnded) {
  editor.text = "int a;\r\nvoid main(void)\r\n{\r\n  a = 1;\r\n  while (a) { a = 2; }\r\n}\r\n";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  const auto said = [&](const char* text) { return std::find(view.output.begin(), view.output.end(), text) != view.output.end(); };
  for (int next : {SimSession::StepInto, SimSession::RunAction, SimSession::Check}) {
    s.Run();
    ASSERT_TRUE(spinUntil([&] { return s.Running(); })) << next;
    if (next == SimSession::RunAction) s.Run();
    else if (next == SimSession::Check) s.Verify();
    else s.Step(next);
    EXPECT_FALSE(said("D\xE9" "bogage termin\xE9")) << next;
    EXPECT_FALSE(said("Ex\xE9" "cution termin\xE9" "e")) << next;
    EXPECT_FALSE(said("V\xE9rification: Aucune erreur d\xE9tect\xE9" "e")) << next;
    if (next == SimSession::StepInto) {
      EXPECT_TRUE(s.Running());
      EXPECT_EQ(view.caption, "Simulation en cours");
    }
    s.Stop();
  }
  // A session stepped to its end: closed, the window says nothing.
  editor.text = "int a;\r\nvoid main(void)\r\n{\r\n  a = 1;\r\n}\r\n";
  for (int i = 0; i < 4 && !said("D\xE9" "bogage termin\xE9"); ++i) {
    s.Step(SimSession::StepInto);
    spinUntil([&] { return !s.Running(); }, 2000);
  }
  ASSERT_TRUE(said("D\xE9" "bogage termin\xE9"));
  messages.clear();
  s.Close();
  EXPECT_TRUE(messages.shown().empty()) << messages.shown().front().text;
}

TEST_F(SimSessionTest, AnErrorLineMarksTheEditorAndEndsTheSession) {
  editor.text = "void main(void)\r\n\r\n{\r\n  int i;\r\n  i = 1;\r\n  i = inconnu + 1;\r\n}\r\n";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  s.Step(SimSession::StepInto);
  s.Step(SimSession::StepInto);
  s.Step(SimSession::StepInto);
  ASSERT_TRUE(spinUntil([&] { return !s.Running(); }));
  bool marked = false;
  for (const Mark& m : editor.history) marked |= m.line == 5 && m.kind == 0 && m.hint == "Ligne en erreur";
  EXPECT_TRUE(marked) << markedLines();
  // The program ended on the error: its line stays marked.
  ASSERT_EQ(editor.marks.size(), 1u) << markedLines();
  EXPECT_EQ(editor.marks[0].line, 5);
  EXPECT_EQ(editor.marks[0].kind, 0);
  ASSERT_FALSE(view.messages.empty());
  EXPECT_NE(view.messages[0].find("inconnu"), std::string::npos);
  EXPECT_EQ(view.messages[0].find("Fichier:"), std::string::npos);
  EXPECT_EQ(view.output, std::vector<std::string>{"Erreur d\xE9tect\xE9" "e"});
  EXPECT_TRUE(s.ErrorSeen());
  EXPECT_FALSE(s.Busy());
}

TEST_F(SimSessionTest, AnErrorWhileLoadingMarksItsLine) {
  editor.text = "// e\r\n\r\nint t[2] = {1,2,3};\r\nvoid main(void){\r\n  t[0] = 1;\r\n}\r\n";
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  s.Step(SimSession::StepInto);
  EXPECT_FALSE(s.Running());
  EXPECT_FALSE(s.Busy());
  ASSERT_FALSE(editor.history.empty());
  EXPECT_EQ(editor.history.back().line, 2);
  ASSERT_EQ(editor.marks.size(), 1u);
  EXPECT_EQ(editor.marks[0].line, 2);
  EXPECT_EQ(view.output, std::vector<std::string>{"Erreur d\xE9tect\xE9" "e"});
  EXPECT_TRUE(messages.shown().empty());  // no "Impossible de ..." after the error
}

// A step that takes long shows the wait, named after what is awaited, and hides it once the
// answer has come. The program waits for a file that only the shown wait creates: the wait
// is seen whatever the speed of the machine.
TEST_F(SimSessionTest, ALongStepShowsTheWaitUntilTheAnswer) {
  const std::string go = dir.file("go");
  editor.text = "// attente\r\n#include <stdio.h>\r\nlong n;\r\nvoid main(void)\r\n{\r\n  while (fopen(\"" + go +
                "\", \"r\") == 0) n++;\r\n  n = 1;\r\n}\r\n";
  view.onWait = [&go](bool shown) {
    if (shown) {
      ASSERT_TRUE(writeFileAtomic(go, "x"));
    }
  };
  SimSession s(&editor, &view);
  s.Go(SimRegisters{});
  // A wait that is never shown gives up after 30 s.
  s.stepMs = 10;
  s.waitSteps = 3000;
  editor.current = 6;  // "n = 1;"
  s.Step(SimSession::RunToCursor);
  ASSERT_FALSE(editor.marks.empty()) << markedLines();
  EXPECT_EQ(editor.marks[0].line, 6);
  EXPECT_EQ(view.waits, (std::vector<std::string>{"+rejoindre la ligne 7", "-rejoindre la ligne 7"}));
  s.Stop();
}
