// Routed text that the shipped toolchains' compilers and the interpreter accept, and that
// does what the flowchart says.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "codegen/router.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "router_fixtures.h"
#include "support/run_tool.h"

namespace {

std::string shippedToolchain(const std::string& name) {
  return std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/" + name;
}

bool hasMessage(const TRouteResult& r, const std::string& part) {
  for (const TRouteMessage& m : r.messages)
    if (m.text.find(part) != std::string::npos) return true;
  return false;
}

class RoutedForToolchains : public ::testing::Test {
 protected:
  // Declared before the scope that takes a reference to it: members are built in this order and
  // destroyed in reverse, so the service outlives its scope.
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

// An assembler sequence of two lines and an assembler decision whose "yes" branch must not
// run on into its "no" branch: built and run on this machine.
TEST_F(RoutedForToolchains, AssemblerLinesStaySeparateAndTheDecisionTakesOneBranch) {
  if (!std::filesystem::exists("/usr/bin/gcc")) GTEST_SKIP() << "gcc absent";
  // "jmp else" leaves by output 1, so x = 2 is printed; "nop" falls through to output 0 and prints
  // 1. If the yes branch ran on into the no branch, the "nop" case would print 2 as well.
  struct Case {
    const char* test;  // the decision's assembler: jumps to "else" or not
    const char* printed;
  } cases[] = {{"jmp else", "2"}, {"nop", "1"}};
  TempDir dir;
  for (const Case& c : cases) {
    auto box = routerBox();
    TFigure* s = routerModule(*box, ftStart, "Début", "G int x;", 0, 0);
    // Two instructions parted by a line break: if routing joined them into one assembler line, gcc
    // would reject the text.
    TFigure* a = routerModule(*box, ftSequence, "Attendre", "nop\r\nnop", 0, 1);
    a->Kind |= kKindAssembler;
    TFigure* t = routerModule(*box, ftDecision, "Saut ?", c.test, 0, 2);
    t->Kind |= kKindAssembler;
    TFigure* yes = routerModule(*box, ftSequence, "Oui", "x = 1;", 0, 3);
    TFigure* no = routerModule(*box, ftSequence, "Non", "x = 2;", 1, 3);
    TFigure* show = routerModule(*box, ftSequence, "Afficher", "printf(\"%d\", x);", 0, 4);
    TFigure* e = routerModule(*box, ftEnd, "Fin", "", 0, 5);
    box->RouteLink(s, a, 0);
    box->RouteLink(a, t, 0);
    box->RouteLink(t, yes, 0);
    box->RouteLink(t, no, 1);
    // Both branches meet again at the printing module, so the printed digit tells which one ran
    // last.
    box->RouteLink(yes, show, 0);
    box->RouteLink(no, show, 0);
    box->RouteLink(show, e, 0);
    const IniFile ini(routerData("c.ini"));
    const TRouteResult r = RouteDocument(routerContext(*box, ini, "asm"));
    ASSERT_FALSE(r.aborted) << r.program;
    const std::string source = dir.file("asm.c"), program = dir.file("asm");
    // The routed text is in CP1252; it is converted before writing so that gcc reads the accented
    // titles as UTF-8.
    ASSERT_TRUE(writeFileAtomic(source, cp1252ToUtf8(r.program)));
    const ToolRun built = runProgram("/usr/bin/gcc", {"-Wall", "-o", program, source});
    ASSERT_EQ(built.code, 0) << built.err << "\n" << r.program;
    const ToolRun run = runProgram(program, {});
    EXPECT_EQ(run.out, c.printed) << c.test << "\n" << r.program;

    // Pascal's assembler cannot reach the program's labels: the decision is refused.
    const IniFile pascal(routerData("pascal.ini"));
    // The same flowchart is routed a second time, with only the toolchain changed, so the abort
    // comes from what Pascal can express and not from the drawing.
    const TRouteResult p = RouteDocument(routerContext(*box, pascal, "asm"));
    EXPECT_TRUE(p.aborted);
    EXPECT_TRUE(hasMessage(p, "Décision en assembleur \"Saut ?\" : la filière ne permet pas"));
  }
}

// An interrupt routine whose start module names only the routine.
TEST_F(RoutedForToolchains, InterruptRoutinesGetATypeAndAKnownVector) {
  // The symbol holds the routine's name, then optionally a type and a vector. For the AVR
  // toolchain, a lone "Horloge" is used as the vector itself and reported as unknown, 12 becomes
  // TIMER0_OVF_vect, and INT0_vect is kept as written.
  struct Case {
    const char* toolchain;
    const char* symbol;
    const char* head;
    bool unknownVector;
  } cases[] = {
      {"C PIC16F877A SDCC.ini", "Horloge", "void Horloge(void) __interrupt 0", false},
      {"Tavrin.ini", "Horloge", "void Horloge(void)", false},
      {"generique/c.ini", "Horloge", "void Horloge(void)", false},
      {"C Atmel ATmega32 avr-gcc.ini", "Horloge", "ISR(Horloge)", true},
      {"C Atmel ATmega32 avr-gcc.ini", "Horloge void 12", "ISR(TIMER0_OVF_vect)", false},
      {"C Atmel ATmega32 avr-gcc.ini", "Horloge void INT0_vect", "ISR(INT0_vect)", false},
  };
  for (const Case& c : cases) {
    auto box = routerBox();
    ASSERT_TRUE(box->LoadFromFile(routerData("flowcharts/interrupt.alt")));
    // The symbol is replaced in memory after loading, so one sample file serves each row of the
    // table.
    for (int i = 0; i < box->ModuleCount(); ++i)
      if (box->Module(i)->Symbol == "Horloge") box->Module(i)->Symbol = c.symbol;
    const IniFile ini(shippedToolchain(c.toolchain));
    const TRouteResult r = RouteDocument(routerContext(*box, ini, "interrupt"));
    ASSERT_FALSE(r.aborted) << c.toolchain;
    // The line break in front pins the head to the start of a line, and the space behind it stops
    // its last word from matching a longer one.
    EXPECT_NE(r.program.find("\r\n" + std::string(c.head) + " "), std::string::npos)
        << c.toolchain << "\n" << r.program;
    // Compared as a flag, so a missing warning fails, and so does a needless one.
    EXPECT_EQ(hasMessage(r, "n'est pas un vecteur d'interruption de la filière"), c.unknownVector)
        << c.toolchain << " " << c.symbol;
  }
}

// The simulation window's run: the routed text with the port registers declared on its
// second line, the simulation headers' folder on the include path.
TEST_F(RoutedForToolchains, SimulationToolchainTextRunsInTheInterpreter) {
  // A private root, because routing writes into the Projets folder of the data root.
  TempDir root;
  std::filesystem::create_directories(root.path() + "/Projets");
  std::filesystem::create_directories(root.path() + "/Filieres");
  std::filesystem::copy_file(shippedToolchain("Tavrin.ini"), root.path() + "/Filieres/Tavrin.ini");
  const std::string sim = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Sim";
  struct Case {
    const char* name;
    const char* printed;  // null: the program waits for an interrupt, it is only loaded
  } cases[] = {{"interrupt", nullptr}, {"subprogram", "5"}};
  for (const Case& k : cases) {
    auto box = routerBox();
    ASSERT_TRUE(box->LoadFromFile(routerData(std::string("flowcharts/") + k.name + ".alt")));
    const IniFile ini(root.path() + "/Filieres/Tavrin.ini");
    TRouteContext c = routerContext(*box, ini, k.name);
    // The temporary path has no separator at its end, so a backslash is added to close the folder
    // in its stored form.
    c.dataRoot = toStoredPath(root.path()) + "\\";
    c.simulation = true;
    const TRouteResult r = RouteDocument(c);
    ASSERT_FALSE(r.aborted) << k.name;
    std::vector<std::string> lines = TextToLines(r.program);
    ASSERT_GE(lines.size(), 2u);
    // Index 1 is the second line. Since it is empty, the declaration can take its place without
    // moving any later line.
    EXPECT_EQ(lines[1], "") << "the second line is kept for the registers\n" << r.program;
    // 0xB5 is the micro sign in CP1252. The literal is cut in two because C is also a hexadecimal
    // digit: in one piece, the escape would be read as \xB5C.
    lines[1] = "unsigned char portb; // registres du \xB5" "C";
    const std::string file = root.file(std::string(k.name) + ".c");
    ASSERT_TRUE(writeFileAtomic(file, cp1252ToUtf8(LinesToText(lines))));
    // The printing program runs to its end. The one that waits for an interrupt would not finish
    // by itself, so it is started with -S and receives "q" on its standard input.
    const ToolRun run = k.printed ? runProgram(builtProgram("tavrin"), {"-I", sim, file}, {}, {}, 30)
                                  : runProgram(builtProgram("tavrin"), {"-I", sim, "-S", file}, {}, "q\n", 30);
    EXPECT_EQ(run.code, 0) << k.name << "\n" << run.err << run.out;
    // The error output is searched as well as the exit code, so an error reported along with code
    // 0 still fails the test.
    EXPECT_EQ(run.err.find("Erreur"), std::string::npos) << k.name << "\n" << run.err;
    if (k.printed) {
      EXPECT_EQ(run.out, k.printed) << k.name;
    }
  }
}

}  // namespace
