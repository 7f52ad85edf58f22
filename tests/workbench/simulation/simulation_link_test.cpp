#include "simulation/simulation_link.h"

#include <gtest/gtest.h>

TEST(SimulationLink, RegisterListAndSourceFile) {
  const std::string program = "// prog\r\n\r\nvoid main(void){\r\n  ddrb = 1; porta = 2; portax = 3;\r\n}\r\n";
  int pins = 16;
  const std::string list = SimRegisterList(program, "port", "ddr", &pins);
  EXPECT_EQ(list, " porta ddrb");
  EXPECT_EQ(pins, 16);
  EXPECT_EQ(SimSourceText(program, list),
            "// prog\r\nunsigned char porta,ddrb; // registres du \xB5" "C\r\nvoid main(void){\r\n"
            "  ddrb = 1; porta = 2; portax = 3;\r\n}\r\n");
  // Ports e and f need the 48-pin view; a word that only begins with a name does not count.
  pins = 16;
  EXPECT_EQ(SimRegisterList("porte=1; trisf=0; portcx=1;", "port", "tris", &pins), " porte trisf");
  EXPECT_EQ(pins, 48);
  // Registers written in capitals (a chart drawn for a toolchain that names them so).
  pins = 16;
  EXPECT_EQ(SimRegisterList("DDRB = 0xFF; PORTB = n; PORTDX = 1; portc = 0;", "port", "ddr", &pins), " PORTB DDRB portc");
  EXPECT_EQ(pins, 32);
  // A name is a register only as a whole word: with a letter, digit or '_' on either side
  // it is another name; port a in capitals is found as well.
  EXPECT_EQ(SimRegisterList("portbz=1; portb9=1; PORTBZ=1; aportb=1; _portb=1; portba=1; Zportb=1;", "port", "ddr", nullptr), "");
  EXPECT_EQ(SimRegisterList("PORTA = 1; DDRA = 0;", "port", "ddr", nullptr), " PORTA DDRA");
}

// A controller with input registers of their own: the program's input register is listed
// whether or not the program also writes the port (a button with its pull-up switched on).
TEST(SimulationLink, InputRegisterListedBesideThePort) {
  struct Case {
    const char* program;
    const char* list;
    int pins;
  } cases[] = {
      {"DDRD &= ~(1 << PD2);\nPORTD |= (1 << PD2);\nwhile (PIND & (1 << PD2))\n  ;", " PORTD PIND DDRD", 32},
      {"n = PIND & 4;", " PIND", 32},
      {"PORTB |= 1; n = pinb;", " PORTB pinb", 16},
      {"n = pine;", " pine", 48},
  };
  for (const Case& c : cases) {
    int pins = 16;
    EXPECT_EQ(SimRegisterList(c.program, "port", "ddr", &pins, "pin"), c.list) << c.program;
    EXPECT_EQ(pins, c.pins) << c.program;
  }
}

TEST(SimulationLink, SecondLineWithTextKeepsItAfterACompleteDeclaration) {
  struct Case {
    std::string program, expected;
  } cases[] = {
      {"a\nint x; // note\nb", "a\r\nunsigned char porta; int x; // note\r\nb\r\n"},
      {"a\n#include <x.h>\nb", "unsigned char porta; a\r\n#include <x.h>\r\nb\r\n"},
      {"only", "only\r\nunsigned char porta; // registres du \xB5" "C\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(SimSourceText(c.program, " porta"), c.expected) << c.program;
  EXPECT_EQ(SimSourceText("a\nint x;\n", ""), "a\r\nint x;\r\n");
}

TEST(SimulationLink, CommandIsAnArgumentVector) {
  const SimCommand debug = SimCommandFor("/data root/", "/tmp/a b/Source_C.tmp", true);
  EXPECT_EQ(debug.program, "/data root/Bin/Plexoria.Sim");
  EXPECT_EQ(debug.arguments, (std::vector<std::string>{"-I/data root/Sim", "-S", "/tmp/a b/Source_C.tmp"}));
  const SimCommand run = SimCommandFor("/r/", "/t/Source_C.tmp", false);
  EXPECT_EQ(run.arguments, (std::vector<std::string>{"-I/r/Sim", "/t/Source_C.tmp"}));
}

TEST(SimulationLink, LineKindsAndNamedLines) {
  EXPECT_EQ(ClassifySimLine("\xFFG"), SimLineKind::GlobalsMarker);
  EXPECT_EQ(ClassifySimLine("\xFFL"), SimLineKind::LocalsMarker);
  EXPECT_EQ(ClassifySimLine("\xFF" "Fichier:Source_C.tmp Ligne:12 "), SimLineKind::Position);
  EXPECT_EQ(ClassifySimLine("Erreur: Symbole x non d\xE9" "fini ici Fichier:/t/Source_C.tmp Ligne:12"), SimLineKind::Error);
  // A construct the interpreter does not take refuses the program at its line: no run
  // happened, whatever the exit code; a limitation that names no line is only said.
  EXPECT_EQ(ClassifySimLine("Limitation: litt\xE9ral compos\xE9 (type){ ... } non support\xE9 "
                            "Fichier:/t/Source_C.tmp Ligne:19"),
            SimLineKind::Error);
  EXPECT_EQ(ClassifySimLine("Limitation: G__graph : programme de trac\xE9 non disponible"), SimLineKind::Output);
  EXPECT_EQ(ClassifySimLine("Attention truc"), SimLineKind::Warning);
  EXPECT_EQ(ClassifySimLine("!Retour de main()"), SimLineKind::Event);
  EXPECT_EQ(ClassifySimLine("bonjour"), SimLineKind::Output);

  auto n = ReadNamedLine("Erreur: Symbole x non d\xE9" "fini ici Fichier:/t/Source_C.tmp Ligne:12");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->number, 12);
  EXPECT_EQ(n->text, "Erreur: Symbole x non d\xE9" "fini ici ");
  EXPECT_EQ(ReadNamedLine("\xFF" "Fichier:Source_C.tmp Ligne:7 ")->number, 7);
  EXPECT_FALSE(ReadNamedLine("Ligne: x"));
  EXPECT_FALSE(ReadNamedLine("rien"));

  const std::vector<std::string> editor{"void main(void)", "{", "  a = 1;", "  }", "b"};
  EXPECT_EQ(GetLine(3, editor), 2);
  EXPECT_EQ(GetLine(2, editor), 0);   // "{" shows the line before
  EXPECT_EQ(GetLine(4, editor), 4);   // "}" shows the line after
  EXPECT_EQ(GetLine(99, editor), 4);  // limited to the last line
  EXPECT_EQ(GetLine(1, {}), -1);
}

TEST(SimulationLink, ListingLinesAnchoredOnTheAddress) {
  struct Case {
    std::string line, type, name, value;
  } cases[] = {
      {"Source_C.tmp 2 0x7f00 unsigned char porta 5 5", "U_char", "porta", "5"},
      {"Source_C.tmp 3 0x7f00 int compteur -3 fffffffd", "int", "compteur", "-3"},
      {"Source_C.tmp 5 0x7f00 Aucun LED 3 3", "Aucun", "LED", "3"},
      {"Source_C.tmp 5 0x7f00 static const int table 7 7", "const int", "table", "7"},
      {"a b.c 5 0x7f00 fichier a b.c static long long big 9000000000 218711a00", "long long", "big", "9000000000"},
      {"Source_C.tmp 8 0x7f00 int t[4]=0x7f10", "int", "t", "0x7f10"},
      {"Source_C.tmp 9 0x7f00 double d 1.5", "double", "d", "1.5"},
      {"Source_C.tmp 9 0x7f00 struct pt p , size=8", "struct pt", "p", ""},
      {"Source_C.tmp 6 0x7f00 fichier f 3 3", "fichier", "f", "3"},  // a type named "fichier"
  };
  for (const Case& c : cases) {
    auto e = ParseListingLine(c.line);
    ASSERT_TRUE(e) << c.line;
    EXPECT_EQ(e->type, c.type) << c.line;
    EXPECT_EQ(e->name, c.name) << c.line;
    EXPECT_EQ(e->value, c.value) << c.line;
  }
  EXPECT_FALSE(ParseListingLine("Aucune table de variables"));
  EXPECT_EQ(ParseListingLine("/tmp/a b/Source_C.tmp 2 0x7f00 int x 1 1")->file, "Source_C.tmp");
  EXPECT_EQ(SimValue("9000000000"), 9000000000LL);
  EXPECT_EQ(SimValue("1.5"), 0);
}

TEST(SimulationLink, FormatPortValuesAndAssignments) {
  EXPECT_EQ(FormatSimValue("10", "int", 1), "0x0A");
  EXPECT_EQ(FormatSimValue("10", "int", 0), "10");
  EXPECT_EQ(FormatSimValue("5", "U_char", 2), "0b101");
  EXPECT_EQ(FormatSimValue("-1", "char", 1), "0xFF");
  EXPECT_EQ(FormatSimValue("-2", "short", 1), "0xFFFE");
  EXPECT_EQ(FormatSimValue("-2", "short", 2), "0b1111111111111110");
  EXPECT_EQ(FormatSimValue("-1", "signed char", 1), "0xFF");
  EXPECT_EQ(FormatSimValue("-1", "long long", 1), "0xFFFFFFFFFFFFFFFF");
  EXPECT_EQ(FormatSimValue("-1", "int", 1), "0xFFFFFFFF");
  EXPECT_EQ(FormatSimValue("300", "U_short", 2), "0b100101100");
  EXPECT_EQ(FormatSimValue("1.5", "double", 1), "1.5");
  EXPECT_EQ(FormatSimValue("3", "Aucun", 1), "3");

  EXPECT_EQ(ModifPortValue(1, 2, true, false, false), 5);   // input pin A2 to 1 with porta = 1
  EXPECT_EQ(ModifPortValue(0, 8, true, true, false), 1);    // B0 made an output, ddrb = 0
  EXPECT_EQ(ModifPortValue(0xFF, 0, true, true, true), 0xFE);  // tris: an output clears the bit
  EXPECT_EQ(ModifPortValue(0, 0, true, false, true), 1);    // port register: "1" sets, tris or not

  EXPECT_EQ(SimAssignment("porta", "5"), "{porta=5;}");
  EXPECT_FALSE(SimAssignment("x", "1;}\ns"));
  EXPECT_FALSE(SimAssignment("x", ""));
}
