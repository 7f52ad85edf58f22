// The assistants' texts: delay split, bit test and assignment, declaration lines and
// their enabling rule, the table and the evaluator's block.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "assistants/bit_assistants.h"
#include "assistants/declaration_assistant.h"
#include "assistants/delay_generator.h"
#include "assistants/evaluator_text.h"
#include "assistants/table_generator.h"
#include "platform/message_service.h"

namespace {

// A toolchain that knows only a millisecond routine. The maximum is text, as shown by the cases
// that pass words or negative numbers.
TDelayToolchain msToolchain(const std::string& max, const std::string& name = "R") {
  TDelayToolchain t;
  t.correction = false;
  t.maxMs = max;
  t.nameMs = name;
  return t;
}

// The two crystal values are equal by default, so a case that turns correction on must pass
// different ones to see an effect.
TDelayRequest request(uint64_t us, double x0 = 4000, double xq = 4000) {
  TDelayRequest r;
  r.durationUs = us;
  r.crystalAtOpening = x0;
  r.crystalTyped = xq;
  return r;
}

// Each case fixes the exact text for a duration, CR LF line ends included, and the type of the
// loop counter, which is empty when no loop is written. One second with a maximum of 255 is 1000 =
// 3 x 255 + 235: a loop of three full calls, then R(235). Two full calls are written out instead
// of looped, as 250 = 100 + 100 + 50 shows.
TEST(DelayGenerator, SplitsOverTheUnits) {
  struct Case {
    const char* what;
    TDelayToolchain toolchain;
    TDelayRequest request;
    std::string code;
    std::string loopType;
  };
  // With both units present, 500 us is below one millisecond, so only the microsecond routine is
  // used: 5 x 90 + 50.
  TDelayToolchain avr;
  avr.correction = false;
  avr.maxMs = "250";
  avr.nameMs = "_delay_ms";
  avr.maxUs = "90";
  avr.nameUs = "_delay_us";
  // With correction on, the duration scales with the typed crystal over the opening one: 10 ms at
  // 8000 against 4000 becomes 20 ms.
  TDelayToolchain corrected = msToolchain("1000");
  corrected.correction = true;
  TDelayToolchain basic = msToolchain("65535", "Pause");
  TDelayToolchain lk;
  lk.correction = false;
  lk.maxUs = "255";
  lk.nameUs = "U";
  // 70,000,000 us is 70,000 ms, which splits into 65535 + 4465 with Basic's call syntax.
  TDelayRequest basicRequest = request(70000000);
  basicRequest.lang = 'b';
  TDelayRequest lk84 = request(31);
  lk84.compilerBase = "LK84C";
  TDelayRequest lk87 = request(31);
  lk87.compilerBase = "lk87x";
  // In the 300 ms case with a maximum of 1, the last unit is written after the loop, so the loop
  // runs 299 times. That is past 255, hence the wider counter type. The 10.5 ms case has no
  // microsecond routine, so its half millisecond adds no call.
  const Case cases[] = {
      {"1 s, maximum 255", msToolchain("255"), request(1000000),
       "for(_dly=0;_dly<3;_dly++)\r\n{\r\n  R(255) ;\r\n}\r\nR(235) ;\r\n", "char"},
      {"1 s, maximum 1000: one call", msToolchain("1000"), request(1000000), "R(1000) ;\r\n", ""},
      {"two full calls are written out", msToolchain("100"), request(250000), "R(100) ;\r\nR(100) ;\r\nR(50) ;\r\n", ""},
      {"more than 255 full calls", msToolchain("1"), request(300000),
       "for(_dly=0;_dly<299;_dly++)\r\n{\r\n  R(1) ;\r\n}\r\nR(1) ;\r\n", "unsigned int"},
      {"a rest below the unit never repeats the maximum", msToolchain("10"), request(10500), "R(10) ;\r\n", ""},
      {"crystal correction doubles", corrected, request(10000, 4000, 8000), "R(20) ;\r\n", ""},
      {"Basic writes Pause", basic, basicRequest, "Pause 65535\r\nPause 4465\r\n", ""},
      {"lk84c divides the microseconds", lk, lk84, "U(10) ;\r\n", ""},
      {"lk87x takes one", lk, lk87, "U(30) ;\r\n", ""},
      {"AVR 500 us", avr, request(500), "for(_dly=0;_dly<5;_dly++)\r\n{\r\n  _delay_us(90) ;\r\n}\r\n_delay_us(50) ;\r\n", "char"},
  };
  for (const Case& c : cases) {
    const TDelayResult r = GenerateDelay(c.toolchain, c.request);
    EXPECT_TRUE(r.produced) << c.what;
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.loopType, c.loopType) << c.what;
  }
}

TEST(DelayGenerator, UnusableMaximaAndCrystalsProduceNoEndlessLoop) {
  // A maximum of 0 or not a number used to loop for ever: the unit is skipped with a warning.
  for (const char* max : {"0", "abc", "-5"}) {
    const TDelayResult r = GenerateDelay(msToolchain(max), request(1000000));
    EXPECT_TRUE(r.code.empty()) << max;
    ASSERT_EQ(r.warnings.size(), 1u) << max;
  }
  // A routine without a name counts as unusable too and gives one warning.
  EXPECT_EQ(GenerateDelay(msToolchain("255", ""), request(1000)).warnings.size(), 1u);
  // A crystal of zero on either side is refused even though this toolchain has correction off.
  EXPECT_FALSE(GenerateDelay(msToolchain("255"), request(1000, 0, 4000)).produced);
  EXPECT_FALSE(GenerateDelay(msToolchain("255"), request(1000, 4000, 0)).produced);
  // Crystals keep their fraction; a huge maximum does not overflow.
  EXPECT_DOUBLE_EQ(DelayCrystal("32,768"), 32.768);
  // Text after the number makes the whole crystal value invalid, and 0 reports that.
  EXPECT_EQ(DelayCrystal("8 MHz"), 0);
  // The maximum is the largest unsigned 64-bit value, so 900,000 ms must fit in a single call.
  EXPECT_EQ(GenerateDelay(msToolchain("18446744073709551615"), request(900000000)).code, "R(900000) ;\r\n");
}

TEST(DelayGenerator, DurationTextAndCommentedCode) {
  // 61,002,003 us is 60 s + 1 s + 2 ms + 3 us. Units that are zero are left out, as the next check
  // shows, and each part ends with a space.
  EXPECT_EQ(DelayDurationText(61002003), "1mn 1s 2ms 3us ");
  EXPECT_EQ(DelayDurationText(500), "500us ");
  // The remark goes on the first line only, however many calls follow, and uses the comment marker
  // of the language.
  EXPECT_EQ(DelayCommentedCode("R(10) ;\r\nR(2) ;\r\n", 'c', "10ms ", "8000"),
            "R(10) ; // 10ms avec quartz 8000 kHz\r\nR(2) ;\r\n");
  EXPECT_EQ(DelayCommentedCode("Pause 5\r\n", 'b', "5ms ", "4000"), "Pause 5 '' 5ms avec quartz 4000 kHz\r\n");
}

TEST(BitAssistants, TestAndAssignmentTexts) {
  struct TestCase {
    TBitTest t;
    const char* text;
  };
  // A test for ones keeps the chosen bits with AND and compares with the mask. A test for zeros
  // sets all the other bits with OR and compares with the complement: mask 0x0F gives (PORTB |
  // 0xF0) == 0xF0, true only when the low four bits are 0. Only the first word of the register
  // text is used, so a description may follow the name.
  const TestCase tests[] = {
      {{"PORTB Sortie du port B", 0x0F, 1, true, false, 1}, "(( PORTB & 0x0F ) == 0x0F )"},
      {{"PORTB", 0x0F, 0, true, false, 1}, "(( PORTB | 0xF0 ) == 0xF0 )"},
      {{"PORTB", 0x0F, 1, false, true, 0}, " (PORTB & 15) != 15"},
      {{"PORTB", 0x0F, 1, true, true, 1}, " (PORTB & 0x0F) == 0x0F"},
      {{"PINA", 0x81, 0, true, true, 1}, " (PINA | 0x7E) == 0x7E"},
      {{"PORTB", 0xFF, 0, true, false, 1}, ""},  // all eight at 0: nothing to compare
      {{"PORTB", 0x00, 0, true, false, 1}, ""},  // no bit chosen: no always-true test
      {{"", 0x01, 1, true, false, 1}, ""},
  };
  for (const TestCase& c : tests) EXPECT_EQ(BitTestText(c.t), c.text) << int(c.t.mask);
  // For a test at 0 the mask is the complement within eight bits: 0xFF - 0x0F = 0xF0.
  EXPECT_EQ(BitTestMask({"PORTB", 0x0F, 0, true, false, 1}), 0xF0);

  struct AssignCase {
    TBitAssign a;
    const char* text;
  };
  // Clearing uses AND with the complement, setting uses OR and inverting uses XOR. The trailing
  // pattern lists bit 7 first: in XXXXXX11 the two low bits are set and the X bits keep their
  // value, while an underscore marks an inverted bit. An empty mask produces no statement.
  const AssignCase assigns[] = {
      {{"PORTB", 0xF0, 0, false, true, 1}, "PORTB &= 0x0F; // 0000XXXX"},
      {{"V", 0x01, 2, false, false, 2}, "V = V ^ 0b00000001; // XXXXXXX_"},
      {{"PORTB", 0x03, 1, false, false, 1}, "PORTB = PORTB | 0x03; // XXXXXX11"},
      {{"PORTB", 0x03, 1, true, true, 1}, "PORTB = 0x03; // 000000XX"},
      {{"PORTB", 0x03, 2, true, false, 1}, "PORTB = PORTB ^ 0x03; // XXXXXX__"},  // no "others" for a complement
      {{"PORTB", 0x00, 1, false, false, 1}, ""},
  };
  for (const AssignCase& c : assigns) EXPECT_EQ(BitAssignText(c.a), c.text) << int(c.a.mask);
}

TEST(DeclarationAssistant, LinesAndEnablingRule) {
  // The prefix is G for visibility 0 and L for 1. An empty modifier and "(Aucun)" are both left
  // out, and an unknown language letter gives an empty line.
  EXPECT_EQ(DeclarationLine({'c', "Compteur", "char", "volatile", 0}), "G volatile char Compteur;");
  EXPECT_EQ(DeclarationLine({'c', "i", "int", "(Aucun)", 1}), "L int i;");
  EXPECT_EQ(DeclarationLine({'p', "n", "Byte", "", 1}), "L n : Byte;");
  EXPECT_EQ(DeclarationLine({'b', "B0", "Byte", "", 0}), "G B0 Var Byte");
  EXPECT_EQ(DeclarationLine({'x', "a", "int", "", 0}), "");
  struct Rule {
    TDeclarationChoice c;
    bool mainStart;
    bool allowed;
  };
  // In Pascal, visibility 0 is accepted only with mainStart and 1 only without it. In C,
  // visibility 2 is refused with mainStart. A blank name or an empty type is refused whatever the
  // rest.
  const Rule rules[] = {
      {{'p', "n", "Byte", "", 1}, false, true},  {{'p', "n", "Byte", "", 0}, false, false},
      {{'p', "n", "Byte", "", 0}, true, true},   {{'p', "n", "Byte", "", 1}, true, false},
      {{'c', "a", "int", "", 2}, true, false},   {{'c', "a", "int", "", 2}, false, true},
      {{'b', "a", "Byte", "", 1}, false, false}, {{'c', " ", "int", "", 0}, true, false},
      {{'c', "a", "", "", 0}, true, false},
  };
  for (const Rule& r : rules)
    EXPECT_EQ(DeclarationAllowed(r.c, r.mainStart), r.allowed) << r.c.lang << r.c.visibility << r.mainStart;
  EXPECT_EQ(DeclarationWordHint("int"), "Mot de 16 bits signé [-32 768..+32 767]");
  // The stored index is text: one that is not a number, or that falls outside the 5 entries, falls
  // back to 0.
  EXPECT_EQ(DefaultModifierIndex("2", 5), 2);
  EXPECT_EQ(DefaultModifierIndex("x", 5), 0);
  EXPECT_EQ(DefaultModifierIndex("9", 5), 0);
}

// Reads the numbers back from the generated source. The lines are joined first because a long
// table is spread over several of them.
std::vector<long> tableValues(const TTableResult& t) {
  std::string all;
  for (const std::string& l : t.lines) all += l;
  std::vector<long> v;
  // C opens its values with a brace and Pascal with a parenthesis; the Pascal bounds use square
  // brackets, so they are not mistaken for the start. Basic has neither, so reading starts just
  // after "Data ", five characters long.
  const size_t open = all.find_first_of("{(");
  std::istringstream in(all.substr(open == std::string::npos ? all.find("Data ") + 5 : open + 1));
  // Extraction skips line breaks as white space, and the loop ends at the closing bracket, which
  // is not a number.
  for (long n; in >> n;) {
    v.push_back(n);
    if (in.peek() == ',') in.ignore();
  }
  return v;
}

TEST(TableGenerator, SineTableInEachLanguage) {
  // The default request is already a 64-point C table, so the first part sets nothing.
  TTableRequest r;
  const TTableResult c = BuildTable(r);
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.lines.front().rfind("char Table64[] = {127,", 0), 0u);
  EXPECT_EQ(c.lines.back().substr(c.lines.back().size() - 3), "} ;");
  for (const std::string& l : c.lines) EXPECT_LE(l.size(), 70u) << l;
  const std::vector<long> v = tableValues(c);
  ASSERT_EQ(v.size(), 64u);
  // The sine is centred on 127 with an amplitude of 127, so the values span 0 to 254 and fit in a
  // byte.
  EXPECT_EQ(*std::max_element(v.begin(), v.end()), 254);
  EXPECT_EQ(*std::min_element(v.begin(), v.end()), 0);

  r.lang = 'b';
  const TTableResult b = BuildTable(r);
  EXPECT_EQ(b.lines.front().rfind("Table64:\r\nData 127,", 0), 0u);
  EXPECT_NE(b.lines.back().back(), ';');
  r.lang = 'p';
  r.points = 256;
  const TTableResult p = BuildTable(r);
  // The upper bound is the number of points less one: 256 points give 0..255.
  EXPECT_EQ(p.lines.front().rfind("Const Table256: array[0..255] of byte = (", 0), 0u);
  EXPECT_EQ(tableValues(p).size(), 256u);
}

TEST(TableGenerator, RefusalsAndErrors) {
  // 0 means refused. Both 1 and 257 are out of range while 256 is accepted, even with blanks
  // around it.
  for (const char* n : {"0", "1", "257", "", "12a"}) EXPECT_EQ(TablePoints(n), 0) << n;
  EXPECT_EQ(TablePoints(" 256 "), 256);
  TTableRequest r;
  // BuildTable refuses a bad count itself as well, without relying on TablePoints.
  r.points = 1;
  EXPECT_FALSE(BuildTable(r).ok);
  r.points = 4;
  // 300 does not fit in a byte, so the callback is asked at each of the 4 points. Answering true
  // lets the table finish, and answering false abandons it.
  r.yOfX = "300";
  int asked = 0;
  EXPECT_TRUE(BuildTable(r, [&](int, double) { return ++asked, true; }).ok);
  EXPECT_EQ(asked, 4);
  EXPECT_FALSE(BuildTable(r, [](int, double) { return false; }).ok);
  // A recording service takes any message the broken formulas raise.
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  r.yOfX = "2*(X";
  const TTableResult e = BuildTable(r);
  EXPECT_FALSE(e.ok);
  // Field 2 is the formula for y and field 1 the one for x. At the last check both are broken, and
  // the x formula is the one reported.
  EXPECT_EQ(e.errorField, 2);
  EXPECT_GT(e.errorPos, 0);
  r.xOfN = "n+";
  EXPECT_EQ(BuildTable(r).errorField, 1);
}

TEST(EvaluatorText, Blocks) {
  struct Case {
    const char* expr;
    std::vector<const char*> lines;  // lines expected among the block
  };
  // 10*sin(pi/4) is about 7.07; its integer part 7 is 0007 in hexadecimal, and as two bytes it
  // reads NUL then BEL. -1 shows as 65535 unsigned because the integer part is cut to 16 bits.
  const Case cases[] = {
      {"10*sin(pi/4)", {"Résultat du calcul : 7.071068", "\tDécimal signé :\t7", "\tHexadécimal :\t0007",
                        "\tBinaire :\t\t111", "\tASCII :\t\t<NUL>  <BEL>"}},
      {"-1", {"\tDécimal signé :\t-1", "\tDécimal non signé:\t65535", "\tHexadécimal :\tFFFF"}},
      {"65.5", {"\tDécimal signé :\t65", "\tASCII :\t\t<NUL>  'A'"}},
      {"0", {"\tCodage IEEE :\t00 00 00 00", "\tCodage MSBin :\t00 00 00 00"}},
      {"2*(3", {"Erreur dans l'expression."}},
  };
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  for (const Case& c : cases) {
    // Each expected line is searched for on its own, so the order of the block and its other lines
    // are not checked.
    const TEvaluation e = EvaluateBlock(c.expr);
    for (const char* l : c.lines)
      EXPECT_NE(std::find(e.lines.begin(), e.lines.end(), l), e.lines.end()) << c.expr << ": " << l;
  }
  // Huge, infinite and undefined values keep a sound 16-bit part.
  long long i = 0;
  unsigned u = 0;
  // 1e19 is beyond the largest long long, about 9.22e18, so a direct conversion would be
  // undefined; the unsigned part must still stay below 65536.
  EXPECT_TRUE(SixteenBitPart(1e19 + 65536.0 * 3 + 5, i, u));
  EXPECT_LT(u, 65536u);
  EXPECT_FALSE(SixteenBitPart(INFINITY, i, u));
  EXPECT_FALSE(SixteenBitPart(NAN, i, u));
  // A refused value leaves 0 in the unsigned part, not an earlier result.
  EXPECT_EQ(u, 0u);
  // The fraction is cut towards zero, giving -65537. Adding 2 x 65536 brings that to 65535, the
  // same low 16 bits.
  EXPECT_TRUE(SixteenBitPart(-65537.9, i, u));
  EXPECT_EQ(i, -65537);
  EXPECT_EQ(u, 65535u);
}

}  // namespace
