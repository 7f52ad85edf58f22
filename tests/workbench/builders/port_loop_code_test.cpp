/*
 * Checks three generators that turn a few settings into one source statement: loop openings and
 * closings, pin direction writes, and port reads or writes. Each is called with a language letter,
 * 'c', 'b' or 'p', and its text is compared exactly, so spacing, letter case and \r\n breaks count
 * as part of the contract. The loop and direction tests pass everything as arguments. The port
 * test instead keeps changing one input object, so its checks depend on their order.
 */
#include "builders/port_loop_code.h"

#include <gtest/gtest.h>

TEST(IterationStatement, BeginAndEndInEachLanguage) {
  // The condition is always " i <= 10"; its leading space is copied through, hence "while( i" and
  // the double space in "While  i". Negation depends on the keyword: C's while continues on true,
  // so icLeaveIf gets the "!", whereas Pascal's Until stops on true, so icStayIf gets the "Not".
  const struct {
    char lang;
    bool begin;
    TIterationForm form;
    TIterationCond cond;
    const char* text;
    const char* label;
  } cases[] = {
      {'c', true, itDecisionFirst, icStayIf, "while( i <= 10)\r\n{", "0..N"},
      {'c', true, itDecisionFirst, icLeaveIf, "while(!( i <= 10))\r\n{", "0..N"},
      {'b', true, itDecisionFirst, icLeaveIf, "While NOT  i <= 10 Do", "0..N"},
      {'p', true, itDecisionFirst, icStayIf, "While  i <= 10 Do\r\nBegin", "0..N"},
      {'c', true, itDecisionLast, icStayIf, "do\r\n{", "Répéter.."},
      {'c', true, itCounted, icStayIf, "for(i=0; i <= 10;i++)\r\n{", "For.."},
      {'c', true, itCounted, icLeaveIf, "for(i=0;!( i <= 10);i++)\r\n{", "For.."},
      {'c', true, itCounted, icForever, "for(;;)\r\n{", "For.."},
      {'b', true, itCounted, icStayIf, "For i = 0 To 10", "For.."},
      {'p', true, itCounted, icStayIf, "For i := 0 To 10\r\nBegin", "For.."},
      {'c', false, itDecisionFirst, icStayIf, "}", "0..N"},
      {'b', false, itDecisionFirst, icStayIf, "EndWhile", "0..N"},
      {'c', false, itDecisionLast, icStayIf, "}\r\nwhile( i <= 10);", "1..N"},
      {'c', false, itDecisionLast, icLeaveIf, "}\r\nwhile(!( i <= 10));", "1..N"},
      {'p', false, itDecisionLast, icStayIf, "Until Not ( i <= 10);", "1..N"},
      {'b', false, itDecisionLast, icForever, "Until FALSE", "perpétuelle"},
      {'p', false, itCounted, icStayIf, "End;", "For"},
  };
  for (const auto& c : cases) {
    const TIterationStatement s = IterationStatement(c.lang, c.begin, c.form, c.cond, " i <= 10");
    // The casts print the enums as numbers, so a failure message identifies the table row.
    EXPECT_EQ(s.text, c.text) << c.lang << c.begin << int(c.form) << int(c.cond);
    EXPECT_EQ(s.label, c.label) << c.text;
  }
  // What an automatic end after a C begin gets.
  const TIterationStatement doWhile = IterationStatement('c', true, itDecisionLast, icLeaveIf, "x");
  // A begin call also returns the matching end, so endText must carry the same negated condition
  // that a separate end call would produce.
  EXPECT_EQ(doWhile.endTitle, "Fin de do..while");
  EXPECT_EQ(doWhile.endText, "}\r\nwhile(!(x));");
  EXPECT_EQ(IterationStatement('c', true, itCounted, icStayIf, "i < 3").endTitle, "Fin de la\r\nboucle for(..)");
  EXPECT_EQ(IterationStatement('c', true, itDecisionFirst, icForever, "").endTitle, "Fin de boucle\rinfinie");
}

TEST(PinDirectionStatement, WholePortOrOnePinByPrefix) {
  // A "t" prefix counts set arrows as inputs: the port value is the complement on its pins.
  EXPECT_EQ(PinDirectionStatement('c', "tris", 'B', 5, 0xE1, 0, false), "trisb = 0x1E;");
  // 0xE1 is 1110 0001. Pin 0 is set, so it becomes 0, while pin 1 is clear and becomes 1; over
  // five pins the complement is 0x1E.
  EXPECT_EQ(PinDirectionStatement('c', "tris", 'B', 5, 0xE1, 0, true), "trisb.0 = 0;");
  EXPECT_EQ(PinDirectionStatement('c', "tris", 'B', 5, 0xE1, 1, true), "trisb.1 = 1;");
  EXPECT_EQ(PinDirectionStatement('c', "DDR", 'B', 8, 0x0F, 0, false), "DDRB = 0x0F;");
  EXPECT_EQ(PinDirectionStatement('b', "DDR", 'C', 8, 0x80, 7, true), "DDRC.7 = 1");
  EXPECT_EQ(PinDirectionStatement('p', "DDR", 'D', 8, 0xA5, 0, false), "DDRD := $A5;");
  EXPECT_EQ(PinDirectionStatement('b', "ddr", 'a', 8, 0x01, 0, false), "ddra = $01");
  EXPECT_EQ(PinDirectionStatement('c', "", 'B', 8, 0x01, 0, false), "");
  // Without "." bit access a C pin is set or cleared through a mask.
  EXPECT_EQ(PinDirectionStatement('c', "DDR", 'B', 8, 0x08, 3, true, false), "DDRB |= 0x08;");
  // Pin 3 gives mask 0x08. The "t" prefix inverts the set arrow, so the bit is cleared with the
  // complement 0xF7 where DDR would set it.
  EXPECT_EQ(PinDirectionStatement('c', "tris", 'B', 8, 0x08, 3, true, false), "trisb &= 0xF7;");
}

TEST(PortStatement, ReadAndWriteForms) {
  // Fields not reassigned carry over: the mask 0x05 set for the And case also serves both Or
  // cases.
  TPortStatementInput in;
  in.portWord = "PortB";
  in.variable = "ImagePortB";
  in.prefix = "";
  EXPECT_EQ(PortStatement(in), "ImagePortB = portb;");
  in.prefix = "PIN";
  EXPECT_EQ(PortStatement(in), "ImagePortB = PINB;");
  in.access = paAnd;
  in.mask = 0x05;
  EXPECT_EQ(PortStatement(in), "ImagePortB = PINB & 0x05;");
  in.language = 'b';
  in.access = paOr;
  EXPECT_EQ(PortStatement(in), "ImagePortB = PINB Or $05");
  in.language = 'p';
  EXPECT_EQ(PortStatement(in), "ImagePortB := PINB Or $05;");

  in.read = false;
  in.language = 'c';
  in.prefix = "port";
  in.access = paWhole;
  in.variable = "$FF";
  EXPECT_EQ(PortStatement(in), "PORTB = $FF;");
  in.access = paOneBit;
  // The mask and singlePin must name the same bit: 0x08 is bit 3, as in PB3.
  in.mask = 0x08;
  in.singlePin = "PB3";
  in.variable = "x";
  EXPECT_EQ(PortStatement(in), "PORTB.3 = x.3;");
  in.directBits = false;
  // 0xF7 keeps the other seven port bits and x & 0x08 supplies only bit 3.
  EXPECT_EQ(PortStatement(in), "PORTB = (PORTB & 0xF7) | (x & 0x08);");
  // Even with direct bits on again, the 'b' and 'p' forms still use masks.
  in.directBits = true;
  in.language = 'b';
  EXPECT_EQ(PortStatement(in), "PORTB = PORTB And $F7 Or (x And $08)");
  in.language = 'p';
  EXPECT_EQ(PortStatement(in), "PORTB := (PORTB And $F7) Or (x and (1 shl 3));");

  // Worth declaring: a named variable in a whole or one-bit access, or a masked read.
  EXPECT_TRUE(PortStatementDeclares(in));
  // The object is still a write here, so the masked access is refused until read is turned on.
  in.access = paAnd;
  EXPECT_FALSE(PortStatementDeclares(in));
  in.read = true;
  EXPECT_TRUE(PortStatementDeclares(in));
  in.variable = "Variable ";
  EXPECT_FALSE(PortStatementDeclares(in));

  // A constant written to the port is never offered as a variable; a name always is.
  in.read = false;
  // A whole write accepts a named variable, so from here only the variable's text decides the
  // result.
  in.access = paWhole;
  for (const char* constant : {"0x55", "  0x55", "$55", "85", "0b0101", "'U'", "x + 1"}) {
    in.variable = constant;
    EXPECT_FALSE(PortStatementDeclares(in)) << constant;
  }
  // "face" consists solely of hex digits, but without a 0x or $ prefix it must count as a name.
  for (const char* name : {"ImagePortB", "x", "_led", "face"}) {
    in.variable = name;
    EXPECT_TRUE(PortStatementDeclares(in)) << name;
  }
}
