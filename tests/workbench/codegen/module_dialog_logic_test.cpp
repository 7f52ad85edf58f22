// Sequence and start module dialog logic and the code construction page, without windows.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "codegen/code_construction.h"
#include "codegen/sequence_fields.h"
#include "codegen/start_fields.h"
#include "codegen/toolchain.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_stream.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "support/run_tool.h"

namespace {

// Each call builds a new box, so modules and undo steps of one test cannot leak into the next.
std::unique_ptr<TOBox> makeBox() { return std::make_unique<TOBox>(TPrinterPage{4950, 7000}); }

// Top grows by 200 with the module count the box reports, which keeps successive modules at the
// same Left but at different heights. The returned pointer lets a test change fields directly,
// without going through the dialog functions.
TFigure* addModule(TOBox& box, uint8_t type, const std::string& title) {
  TFigure* m = box.Pbx().AddFigure();
  m->SetTyp(type);
  m->Title = title;
  m->Left = 100;
  m->Top = 100 + 200 * box.ModuleCount();
  m->Visible = true;
  return m;
}

// The streamed text serves as a snapshot: two equal strings mean that nothing the box writes out
// has changed between them.
std::string streamOf(TOBox& box) {
  std::string s;
  box.WriteStream(s, false);
  return s;
}

class DialogLogic : public ::testing::Test {
 protected:
  // LangChar lives outside the fixture, so it is set again before each test. Several functions
  // called here, such as AppendInterruptCall, take no language argument.
  void SetUp() override { LangChar = 'c'; }
  // Must stay declared before scope_, which is built from a reference to it. Members are destroyed
  // in reverse order, so the scope ends while the recorder still exists.
  RecordingMessageService messages_;
  ScopedMessageService scope_{messages_};
};

TEST_F(DialogLogic, SequenceCodeProblems) {
  struct Case {
    const char* text;
    bool assembler;
    std::vector<std::string> problems;
  };
  // Problems are compared as an ordered list: "if(a){" must report the brace before the semicolon.
  // A lone "}" reports only the brace, and text as short as "abc" is not asked for a semicolon.
  const Case cases[] = {
      {"x = 1", false, {"\";\" manquant"}},
      {"abc", false, {}},
      {"abcd", true, {}},
      {"x = 1; // a { b", false, {}},
      {"if(a){", false, {"\"}\" manquant ou \"{\" superflu", "\";\" manquant"}},
      {"}", false, {"\"{\" manquant ou \"}\" superflu"}},
      {"do x++ while(1)", false, {}},
      {"\r\nabcd", false, {}},
      {"dot = 1", false, {"\";\" manquant"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SequenceCodeProblems(c.text, c.assembler), c.problems) << c.text;
  // 300 - 256 = 44, so a counter held in one byte would find the 44 closing braces balanced. The
  // final ";" rules out the semicolon problem, leaving the brace imbalance as the single entry.
  std::string many(300, '{');  // counts past a byte do not wrap
  EXPECT_EQ(SequenceCodeProblems(many + std::string(44, '}') + ";", false).size(), 1u);
}

TEST_F(DialogLogic, LevelsCallsAndSimpleModules) {
  // The level is the number of letters between the base name and the extension: "AB" gives 2, "A"
  // gives 1, and nothing there gives 0.
  EXPECT_EQ(FileLevel("D:\\p\\moteur.AB.alm"), 2);
  EXPECT_EQ(FileLevel("D:\\p\\moteur.alm"), 0);
  EXPECT_EQ(FileLevel("/home/u/mes.projets/moteur.alm"), 0);  // dots of folders do not count
  EXPECT_EQ(FileLevel("moteur.A.alm"), 1);
  EXPECT_TRUE(IsSimpleModule(""));
  EXPECT_TRUE(IsSimpleModule("D:\\a.b.c\\moteur.alm"));
  EXPECT_FALSE(IsSimpleModule("moteur.A.alm"));
  // The first argument is the level refused, the second that of the current flowchart. The level
  // accepted is one more than the second, here 0 + 1 = 1.
  EXPECT_EQ(LevelMessage(3, 0),
            "Niveau incorrect pour cette sous structure: 3\r\rDe niveau 0, cet algorigamme n'accepte\r"
            "que les macrostructures de niveau 1\r\rImpossible de continuer...");
  EXPECT_EQ(SubProgramCallLine('b', "Moteur"), "Gosub Moteur");
  EXPECT_EQ(SubProgramCallLine('c', "Moteur"), "Moteur();  // Appel fonction interne");
  EXPECT_EQ(SubProgramCallLine('p', "Moteur"), "Moteur();");
  // Both sources begin with a comment in their own language, which has to be skipped before the
  // routine's name is looked for.
  EXPECT_EQ(SourceRoutineName('c', "// x\r\nvoid Moteur(int a)\r\n{"), "Moteur");
  EXPECT_EQ(SourceRoutineName('p', "{ x }\r\nProcedure Moteur(a: integer);"), "Moteur");
  // The placeholder is followed by a backslash and the folder also ends with one; the result must
  // hold just one of them.
  EXPECT_EQ(ReplaceFilePlaceholders("<ProjDir>\\m.A.alm", "D:\\p\\", "R:\\"), "D:\\p\\m.A.alm");
  EXPECT_EQ(ReplaceFilePlaceholders("<DirPlexoria>\\Composants\\x.alm", "D:\\p\\", "R:\\"), "R:\\Composants\\x.alm");
  // The refusal quotes the file name without folder or extension. An empty string means the link
  // is accepted.
  EXPECT_EQ(LinkedHeaderRefusal("Sous programme partagé: Moteur", "D:\\p\\m.A.alm", 2),
            "\"m.A\" contient un sous programme.\rIl ne peut être inséré directement.");
  EXPECT_EQ(LinkedHeaderRefusal("void Moteur(void)", "m.A.alm", 1), "");
}

// One set of fields goes through load, validation, writing and undo, and each step starts from
// what the previous ones left in f, in the module and in the recorded messages. Reordering the
// steps changes what the later checks mean.
TEST_F(DialogLogic, SequenceValidationAndWriting) {
  auto box = makeBox();
  TFigure* seq = addModule(*box, ftSequence, "A");
  seq->Look = flCall;
  seq->File = "moteur.A.alm";
  TSequenceFields f = LoadSequence(*seq, false);
  EXPECT_EQ(f.mode, 1);
  EXPECT_FALSE(f.modeEnabled);  // two dots: not a simple module
  EXPECT_EQ(f.aspect, 1);
  seq->File = "";
  f = LoadSequence(*seq, false);
  EXPECT_EQ(f.mode, 0);
  EXPECT_EQ(f.aspect, 0);  // a simple module opens on the general action
  EXPECT_EQ(LoadSequence(*seq, true).aspect, 1);

  const TSequenceContext context{'c', "", "", true};
  f.title = "Allumer\r\nla LED";
  f.text = "PORTB = 1";
  messages_.queueAnswers({false});  // "No": keep the text without ";"
  ASSERT_TRUE(ValidateSequence(f, *seq, context));
  EXPECT_EQ(messages_.shown().at(0).text, ErrCodeQuestion("\";\" manquant"));
  // Validation also completes the fields it is given: the comment is taken from the text, and the
  // symbol from the first line of the title alone.
  EXPECT_EQ(f.comment, "PORTB = 1");
  EXPECT_EQ(f.symbol, ExprToName("Allumer"));
  // Taken after validation and before the write, so the comparison after Undo covers the write
  // alone. The same snapshot is used further down to show that a refused validation leaves the box
  // untouched.
  const std::string before = streamOf(*box);
  // Trailing spaces and blank lines are added to check that writing trims them; the stored text
  // must end at "1".
  f.text += "  \r\n\r\n";
  WriteSequence(*box, *seq, f, 'c', false);
  EXPECT_EQ(seq->Text, "PORTB = 1");
  EXPECT_EQ(seq->Look, flAction);
  // A single Undo has to restore the text, the look and everything else streamed, so the whole
  // write must count as one undo step.
  box->Undo();
  EXPECT_EQ(streamOf(*box), before);

  messages_.clear();
  f.title = "";
  EXPECT_FALSE(ValidateSequence(f, *seq, context));
  f.title = "a\r\nb\r\nc";
  f.text = "x";
  EXPECT_FALSE(ValidateSequence(f, *seq, context));
  // Two refusals give exactly two messages: validation stops at the first fault. The three-line
  // title passes, and the one-letter text is what gets refused.
  ASSERT_EQ(messages_.shown().size(), 2u);
  EXPECT_EQ(messages_.shown()[0].text, "La séquence doit avoir un titre");
  EXPECT_EQ(messages_.shown()[1].text, "La séquence doit contenir au moins une instruction");

  // A missing linked flowchart is refused before anything is written.
  messages_.clear();
  f = LoadSequence(*seq, false);
  f.title = "T";
  f.mode = 1;
  f.file = "absent.A.alm";
  EXPECT_FALSE(ValidateSequence(f, *seq, context));
  EXPECT_EQ(streamOf(*box), before);

  // One that exists, named by its stored path, is taken; one holding a shared sub-program is
  // refused as a process, by its name.
  TempDir dir;
  auto linked = makeBox();
  addModule(*linked, ftSequence, "B");
  // The same flowchart is saved twice under the same name and only the header differs, so the
  // header alone decides between acceptance and refusal.
  for (const char* header : {"processus", "Sous programme partagé"}) {
    ASSERT_TRUE(SaveBinary(*linked, dir.file("moteur.A.alm"), header));
    messages_.clear();
    f.file = toStoredPath(dir.file("moteur.A.alm"));
    EXPECT_EQ(ValidateSequence(f, *seq, context), std::string(header) == "processus") << header;
    if (std::string(header) == "processus") {
      EXPECT_TRUE(messages_.shown().empty()) << messages_.shown().at(0).text;
    } else {
      ASSERT_EQ(messages_.shown().size(), 1u);
      // rfind with position 0 tests for a prefix, so the rest of the message is left unchecked.
      EXPECT_EQ(messages_.shown()[0].text.rfind("\"moteur.A\" contient un processus externe", 0), 0u);
    }
  }
  // A component module calls the sub-programs its file holds: its call is taken.
  seq->Kind = 4;
  // f.file still names the file saved by the last pass of the loop, the one with the shared
  // sub-program header. What mode 1 has just refused must be accepted here.
  f.mode = 2;
  messages_.clear();
  EXPECT_TRUE(ValidateSequence(f, *seq, context));
  EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(DialogLogic, FileOfModeZeroIsEmptiedExceptForComponents) {
  auto box = makeBox();
  TFigure* seq = addModule(*box, ftSequence, "A");
  seq->File = "x.alm";
  TSequenceFields f = LoadSequence(*seq, false);
  f.mode = 0;
  f.text = "x = 1;";
  WriteSequence(*box, *seq, f, 'c', false);
  EXPECT_EQ(seq->File, "");
  // Set again because the previous write emptied it. With Kind 4 the same mode 0 must leave the
  // file name in place.
  seq->File = "x.alm";
  seq->Kind = 4;
  WriteSequence(*box, *seq, f, 'c', false);
  EXPECT_EQ(seq->File, "x.alm");
  f.mode = 1;
  // The extension is replaced on writing while the level letter stays: "y.A.txt" becomes
  // "y.A.alm".
  f.file = "y.A.txt";
  seq->Kind = 0;
  WriteSequence(*box, *seq, f, 'c', false);
  EXPECT_EQ(seq->File, "y.A.alm");
}

TEST_F(DialogLogic, StartTypesSymbolsAndPaste) {
  // In C, "char" and "int" each bring their unsigned form, while "id" and "class" are dropped. The
  // Pascal list comes back unchanged.
  EXPECT_EQ(StartTypeList("char int id float class bit", 'c'),
            (std::vector<std::string>{"char", "unsigned char", "int", "unsigned int", "float", "bit"}));
  EXPECT_EQ(StartTypeList("Byte Word", 'p'), (std::vector<std::string>{"Byte", "Word"}));
  // The first argument selects the layout: 3 gives "it", type and interrupt, 2 gives name and
  // type, 0 the name alone, and 1 keeps the old symbol passed last.
  EXPECT_EQ(StartSymbol(3, "it", "void", "Timer0", "x"), "it void Timer0");
  EXPECT_EQ(StartSymbol(2, "calc", "int", "", "x"), "calc int");
  EXPECT_EQ(StartSymbol(0, "main", "int", "", "x"), "main");
  EXPECT_EQ(StartSymbol(1, "n", "t", "k", "ancien"), "ancien");
  // Lines without a scope letter get "G", while "L" and "#define" lines keep their start.
  // Semicolons and comments are removed, but the space before a comment remains, hence the blank
  // before some line ends.
  EXPECT_EQ(ConvertPastedDeclarations("int compteur; // nombre"), "G int compteur \r\n");
  EXPECT_EQ(ConvertPastedDeclarations("\r\nchar c[4]; /* t */\r\nL int i;\r\n#define N 3"),
            "\r\nG char c[4] \r\nL int i\r\n#define N 3\r\n");
  EXPECT_EQ(IncludeLine("<avr/io.h>", "/usr/x/mes.h"), "#include <mes.h>");
  EXPECT_EQ(IncludeLine("pic.h", "/home/u/mes defs.h"), "#include \"/home/u/mes defs.h\"");
  // The argument is broken after "&" and the next line is indented by 11 spaces, the length of
  // "OpenTimer0(", so the flags line up.
  EXPECT_EQ(AppendInterruptCall("x = 1;", "OpenTimer0", "T0_ON & T0_8BIT"),
            "x = 1;\r\nOpenTimer0(T0_ON &\r\n           T0_8BIT);");
  EXPECT_EQ(InterruptComment("12 TIMER0_OVF_vect"), "12 TIMER0_OVF_vect\r\n\r\nInterruption");
}

TEST_F(DialogLogic, StartFieldsKeepAnUnknownType) {
  auto box = makeBox();
  TFigure* start = addModule(*box, ftStart, "Test depart");
  start->Kind = snSubProgram;
  start->Symbol = "calcul uint24_t";
  TStartFields f = LoadStart(*start, 'c');
  // The module's title "Test depart" loads as an empty field, which is why the first validation
  // below fails until a title is typed.
  EXPECT_EQ(f.title, "");
  EXPECT_EQ(f.name, "calcul");
  EXPECT_EQ(f.type, "uint24_t");
  EXPECT_FALSE(ValidateStart(f));
  f.title = "Calcul";
  ASSERT_TRUE(ValidateStart(f));
  EXPECT_EQ(f.comment, "Calcul");
  WriteStart(*box, *start, f, "");
  EXPECT_EQ(start->Symbol, "calcul uint24_t");
  // "Le type" is refused as a type, whereas the unknown "uint24_t" was accepted and written back
  // unchanged.
  f.type = "Le type";
  EXPECT_FALSE(ValidateStart(f));
  EXPECT_EQ(messages_.shown().back().text, "Le type est incorrect");

  // A component shows the name its routine bears; without one, the title's.
  start->Kind = snComponent;
  start->Title = "Lire capteur";
  EXPECT_EQ(LoadStart(*start, 'c').name, "calcul");
  start->Symbol.clear();
  EXPECT_EQ(LoadStart(*start, 'c').name, ExprToName("Lire capteur"));
  start->Kind = snInterruptSubProgram;
  start->Symbol = "it char 12";
  // An interrupt routine loads as "void" whatever type its symbol carries, here "char".
  EXPECT_EQ(LoadStart(*start, 'c').type, "void");
  EXPECT_FALSE(InterruptCallPlanted(*box, "OpenTimer0"));
  addModule(*box, ftSequence, "S")->Text = "OpenTimer0(1);";
  EXPECT_TRUE(InterruptCallPlanted(*box, "OpenTimer0"));
}

TEST_F(DialogLogic, PinStatements) {
  struct Case {
    char lang;
    const char* dir;
    char port;
    int pins;
    uint8_t inputs;
    bool single;
    int pin;
    bool direct;
    const char* expected;
  };
  // A set bit in inputs means an input pin. "ddr" registers take the complement (0xFC gives 0x03),
  // "tris" registers the mask itself, cut to the port's pins (0xFF on 6 pins gives 0x3F). For a
  // single pin 3, the masks are 8 to set and 255 - 8 = 247 to clear. The register name keeps the
  // letter case of dir.
  const Case cases[] = {
      {'c', "ddr", 'B', 8, 0xFC, false, 0, false, "ddrb = 0x03"},
      {'c', "tris", 'A', 6, 0xFF, false, 0, false, "trisa = 0x3F"},
      {'c', "TRIS", 'A', 8, 0x0F, false, 0, false, "TRISA = 0x0F"},
      {'b', "ddr", 'B', 8, 0xFC, false, 0, false, "ddrb = $03"},
      {'p', "ddr", 'B', 8, 0xFC, false, 0, false, "ddrb := $03"},
      {'c', "ddr", 'B', 8, 0xF7, true, 3, false, "ddrb |= 0b00001000"},
      {'c', "ddr", 'B', 8, 0xFF, true, 3, false, "ddrb &= 0b11110111"},
      {'b', "ddr", 'B', 8, 0xF7, true, 3, false, "ddrb = ddrb Or 8"},
      {'p', "ddr", 'B', 8, 0xFF, true, 3, false, "ddrb := ddrb And 247"},
      {'c', "tris", 'C', 8, 0x04, true, 2, false, "trisc |= 0b00000100"},
      {'c', "tris", 'C', 8, 0x04, true, 2, true, "trisc.2 = 1"},
      {'p', "ddr", 'D', 8, 0x00, true, 5, true, "ddrd.5 := 1"},
      {'c', "", 'B', 8, 0, false, 0, false, ""},
  };
  for (const Case& c : cases) {
    // The "." separator is passed in every case, so the direct flag alone decides between "trisc
    // |= 0b00000100" and "trisc.2 = 1".
    TPinRequest r{c.lang, c.dir, c.port, c.pins, c.inputs, c.single, c.pin, c.direct, "."};
    EXPECT_EQ(PinStatement(r), c.expected) << c.expected;
  }
  EXPECT_EQ(InsertPinStatement("x = 1;", "ddrb = 0x03", 'c'), "ddrb = 0x03;\r\nx = 1;");
  EXPECT_EQ(InsertPinStatement("", "ddrb = $03", 'b'), "ddrb = $03 ");
}

TEST_F(DialogLogic, PortTableFromTheToolchain) {
  TempDir dir;
  const std::string path = dir.file("f.ini");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before IniFile opens it.
  std::ofstream(path, std::ios::binary) << "[Info]\r\nLangageCible = C\r\n[Ports]\r\nA = PORTA 6 entrées analogiques\r\n"
                                           "B = PORTB 0\r\nD = PORTD\r\nDirection = tris\r\nAccesBits = .\r\n";
  const IniFile ini(path);
  const TPortTable t = ReadPortTable(&ini);
  // Port B declares 0 pins and is left out, so index 1 is port D, which gives no number and gets 8
  // pins. Indexes do not follow port letters.
  ASSERT_EQ(t.ports.size(), 2u);
  EXPECT_EQ(t.ports[0].reg, "PORTA");
  EXPECT_EQ(t.ports[0].pins, 6);
  EXPECT_EQ(t.ports[0].entry, "PortA 6 entrées analogiques ");
  EXPECT_EQ(t.ports[1].pins, 8);
  EXPECT_EQ(t.direction, "tris");
  EXPECT_EQ(t.accesBits, ".");
}

TEST_F(DialogLogic, Actions) {
  // Stands in for the user's choices: each call returns the next one, then -1 once the list is
  // used up. The lambda is mutable because its position advances between calls.
  auto answers = [](std::vector<int> a) {
    return [a, i = size_t{0}](const std::string&, const std::string&, const std::string&) mutable {
      return i < a.size() ? a[i++] : -1;
    };
  };
  struct Case {
    int action;
    char lang;
    const char* before;
    std::vector<int> choices;
    const char* after;
  };
  // Choices are zero-based. {5, 1} sets bit 5, so the mask is 32; {0, 0} clears bit 0, giving 255
  // - 1 = 254; choice 2 for a shift means 3 places.
  const Case cases[] = {
      {0, 'c', "V", {}, "V = "},
      {0, 'p', "V", {}, "V := "},
      {1, 'c', "V", {5, 1}, "V |= 0b00100000;  // 0x20   32"},
      {1, 'c', "V", {0, 0}, "V &= 0b11111110;  // 0xFE   254"},
      {2, 'p', "X", {2}, "X Shr 3 "},
      {3, 'c', "X", {0}, "X<<1 "},
      {4, 'c', "i", {}, "i-- "},
      {5, 'c', "x = i", {0}, "x = ++i"},
      {5, 'c', "x = i", {1}, "x = i++ "},
      {4, 'b', "x", {}, "Dec x"},
      {5, 'p', "a := b", {}, "a := Inc(b,1)"},
      {7, 'c', "", {}, "while( .. )\t\r\n  {\t\r\n  ---------\r\n  }\t"},
      {8, 'p', "x ", {}, "x \r\nRepeat\t\r\n  ---------\r\nUntil .."},
  };
  for (const Case& c : cases) {
    std::string memo = c.before;
    EXPECT_TRUE(ApplyAction(c.action, memo, c.lang, "", answers(c.choices))) << c.after;
    EXPECT_EQ(memo, c.after);
  }
  std::string memo = "V";
  // With a bit separator the single bit is addressed directly, so only its number is asked for and
  // one answer is enough.
  EXPECT_TRUE(ApplyAction(1, memo, 'c', ".", answers({4})));
  EXPECT_EQ(memo, "V.4 = ");
  messages_.clear();
  memo = "a = ";
  EXPECT_FALSE(ApplyAction(0, memo, 'c', "", answers({})));  // right after an operator
  memo = "x";
  EXPECT_FALSE(ApplyAction(2, memo, 'b', "", answers({1})));
  EXPECT_FALSE(ApplyAction(1, memo, 'c', "", answers({8})));  // "Annuler"
  EXPECT_EQ(memo, "x");
  // Three refusals but two messages: cancelling the choice says nothing and leaves the memo as it
  // was.
  ASSERT_EQ(messages_.shown().size(), 2u);
  EXPECT_EQ(messages_.shown()[0].text, "Action interdite ici");
  EXPECT_EQ(messages_.shown()[1].text, "Cette action n'est pas possible en langage Basic");
}

TEST_F(DialogLogic, OperationsComparisonsSymbolsAndTransfer) {
  struct Case {
    bool operation;
    int item;
    char lang;
    const char* before;
    const char* after;
  };
  // Unary operators wrap or prefix the last operand only, so "x = a" becomes "x = ~a". Binary ones
  // are appended with a trailing space, ready for the next operand.
  const Case cases[] = {
      {true, 1, 'c', "x = a", "x = ~a"},   {true, 2, 'p', "b", "Not b"},
      {true, 4, 'p', "p", "p^ "},          {true, 5, 'c', "a", "&a"},
      {true, 9, 'c', "a", "a && "},        {true, 15, 'p', "a", "a Mod "},
      {false, 0, 'c', "a", "a == "},       {false, 0, 'b', "a", "a = "},
      {false, 1, 'c', "x = a", "x = !(a) "}, {false, 3, 'c', "a", "(a) "},
      {false, 3, 'p', "a", "a <> 0 "},
  };
  for (const Case& c : cases) {
    std::string memo = c.before;
    EXPECT_TRUE(c.operation ? ApplyOperation(c.item, memo, c.lang) : ApplyComparison(c.item, memo, c.lang)) << c.after;
    EXPECT_EQ(memo, c.after);
  }
  std::string memo = "a";
  EXPECT_FALSE(ApplyOperation(0, memo, 'c'));
  EXPECT_FALSE(ApplyOperation(12, memo, 'b'));
  EXPECT_EQ(messages_.shown().back().text, "Cette opération n'est pas possible en langage Basic");

  messages_.clear();
  memo = "PORTB";
  // The warning does not block the insertion: the symbol is still appended. After an operator, as
  // in "a = ", the message count must stay at 1.
  AppendSymbol(memo, "compteur");
  EXPECT_EQ(memo, "PORTBcompteur");
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text,
            "Les symboles \"PORTB\" et \"compteur\"\rdoivent être séparés par un opérateur");
  memo = "a = ";
  AppendSymbol(memo, "b");
  EXPECT_EQ(messages_.shown().size(), 1u);

  std::string text = "x = 1;";
  // Only the statement line receives a ";"; the loop head and the braces do not.
  EXPECT_TRUE(TransferText("while( .. )\t\r\n  {\t\r\n  a = 1\r\n  }\t", text, false, 'c'));
  EXPECT_EQ(text, "x = 1;\r\nwhile( .. )\t \r\n  {\t \r\n  a = 1;\r\n  }\t ");
  text = "c;";
  // The flag set to true puts the transferred lines before the existing text instead of after it.
  EXPECT_TRUE(TransferText("a\r\nb", text, true, 'c'));
  EXPECT_EQ(text, "a;\r\nb;\r\nc;");
  // A trailing comment keeps the ";" out of it; quoted "//" is no comment.
  text = "";
  EXPECT_TRUE(TransferText("a = 1 // réglage\r\n// seul\r\nb = 2; // fait\r\nputs(\"//\") // x", text, false, 'c'));
  EXPECT_EQ(text, "a = 1; // réglage\r\n// seul\r\nb = 2; // fait\r\nputs(\"//\"); // x");
  text = "";
  // In Basic a space takes the place of the ";".
  EXPECT_TRUE(TransferText("a = 1", text, false, 'b'));
  EXPECT_EQ(text, "a = 1 ");
  EXPECT_FALSE(TransferText("", text, false, 'c'));
  EXPECT_EQ(messages_.shown().back().text, "Impossible car l'éditeur est vide..");
}

}  // namespace
