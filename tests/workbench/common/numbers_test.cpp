/*
 * Exercises the conversions between numbers and text: parsing decimal, hexadecimal and binary
 * notations, formatting integers and reals, turning periods into seconds, and packing a value into
 * two four-byte float layouts. The parser reports bad text through the message service, so its
 * tests install a recorder first and then check both the returned value and what was shown. The
 * formatters return their results directly and need no recorder.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <random>

#include "platform/message_service.h"

namespace {

// Member order matters: rec is built before scope takes hold of it, and scope is destroyed first,
// so the recorder outlives its use as the current service.
struct Quiet {
  RecordingMessageService rec;
  ScopedMessageService scope{rec};
};

}  // namespace

TEST(TextToInt, ReadsEveryNotation) {
  Quiet q;
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"255", 255},   {"$FF", 255},      {"0xff", 255},    {"FFh", 255},     {"ffH", 255},
      {"%1010", 10},  {" 42 ", 42},      {"#$10", 16},     {"##12", 12},     {"$", 0},
      {"0x", 0},      {"", 0},           {"%", 0},         {"$$1F", 31},     {"0x1F", 31},
      {"1Fh", 31},    {"%101", 5},       {"007", 7},       {"2147483647", 2147483647},
      {"$FFFFFFFF", -1},                 {"$000000010", 16},
      {"%11111111111111111", 0xFFFF},  // digits beyond the sixteenth add nothing
      {"%10000000000000001", 1},
      // Nothing left once trimmed: read as 0, like the empty text.
      {"   ", 0},     {"###", 0},        {"$$$", 0},       {" 0x ", 0},
  };
  for (auto& c : cases) EXPECT_EQ(TextToInt(c.text, true), c.value) << c.text;
  // Texts with nothing left after trimming count as valid, so even with showing switched on no
  // message appears.
  EXPECT_TRUE(q.rec.shown().empty());
}

TEST(TextToInt, BadTextShowsErrorOrReadsZero) {
  Quiet q;
  EXPECT_EQ(TextToInt("12a", true), kBadNumber);
  ASSERT_EQ(q.rec.shown().size(), 1u);
  EXPECT_EQ(q.rec.shown()[0].kind, 3);
  EXPECT_EQ(q.rec.shown()[0].text, "Mauvais format numérique pour \" 12a \"\r\rAbandon..");
  q.rec.clear();

  // Signs, inner blanks, an upper-case 0X prefix and values beyond 32 bits are refused. Decimal
  // stops at 2147483647, while hexadecimal may fill all 32 bits, which is why $FFFFFFFF reads as
  // -1 but $100000000 fails.
  const char* bad[] = {"% 1010", "-5", "+5", "1 2", "$G1", "0x1G", "%102", "1.5", "0X10",
                       "2147483648", "$100000000", "99999999999999999999999"};
  for (const char* text : bad) {
    EXPECT_EQ(TextToInt(text, true), kBadNumber) << text;
    EXPECT_EQ(TextToInt(text, false), 0) << text;
  }
  EXPECT_EQ(q.rec.shown().size(), std::size(bad));  // only the showing calls spoke
  // The message holds the text as transformed so far.
  q.rec.clear();
  // The blanks are trimmed and 0x is rewritten as $ before the G is met, so the message shows $1G
  // and not the caller's text.
  TextToInt(" 0x1G ", true);
  EXPECT_EQ(q.rec.shown().at(0).text, "Mauvais format numérique pour \" $1G \"\r\rAbandon..");
}

TEST(TextToInt, SurvivesRandomBytes) {
  Quiet q;
  // The fixed seed gives the same 3000 texts on each run. Lengths go from 0 to 23, and about two
  // thirds of the characters come from the alphabet, so that many texts get past the prefix
  // checks.
  std::mt19937 rng(12345);
  const std::string alphabet = "0123456789abcdefABCDEFhHxX$%# \t-+.\xA3\xFF";
  for (int i = 0; i < 3000; ++i) {
    std::string text(rng() % 24, '\0');
    for (char& c : text)
      c = (rng() % 3 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
    const int32_t shown = TextToInt(text, true);
    const int32_t silent = TextToInt(text, false);
    if (shown == kBadNumber) {
      // A readable text may itself have the value kBadNumber, so the silent call may return that
      // as well as 0.
      EXPECT_TRUE(silent == 0 || silent == kBadNumber) << text;
    } else {
      EXPECT_EQ(shown, silent) << text;
    }
  }
}

TEST(Formatters, Integers) {
  // Just the low byte is used: 0x1FF becomes 0xFF, hence 255.
  EXPECT_EQ(ByteToText(0, 0x1FF), "255");
  EXPECT_EQ(ByteToText(1, 10), "0x0A");
  EXPECT_EQ(ByteToText(2, 5), "0b00000101");
  EXPECT_EQ(ByteToText(7, 5), "???");
  EXPECT_EQ(IntToBinary(5, 8, 0), "00000101");
  EXPECT_EQ(IntToBinary(5, 0, 1), " 1 0 1");
  EXPECT_EQ(IntToBinary(0, 0, 0), "0");
  EXPECT_EQ(IntToBinary(0xFFFF, 0, 0), std::string(16, '1'));
  EXPECT_EQ(IntToBinary(1, 40, 0), std::string(21, '0') + "1");  // at most 21 zeros in front
  // The width counts characters, not digits: " 1 0 1" takes six, so two zeros go in front to reach
  // eight.
  EXPECT_EQ(IntToBinary(5, 8, 1), "00 1 0 1");
  EXPECT_EQ(IntToBase(255, 16), "ff");
  EXPECT_EQ(IntToBase(0xFFFFFFFFu, 2), std::string(32, '1'));
  EXPECT_EQ(IntToBase(0, 7), "0");
  EXPECT_EQ(IntToBase(10, 1), "");
  EXPECT_TRUE(IsHexText(""));
  EXPECT_TRUE(IsHexText("$aF09"));
  EXPECT_TRUE(IsHexText("0x1f"));
  EXPECT_FALSE(IsHexText("x1f"));
  EXPECT_FALSE(IsHexText("1g"));
}

TEST(Formatters, RealsIgnoreTheLocale) {
  // A comma-decimal locale, where one is installed, must change nothing.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  struct Case {
    int precision;
    double value;
    const char* text;
  } cases[] = {
      {7, 7.0710678, "7.071068"}, {3, -4, "-4"},         {3, 1234, "1.23E3"},
      {3, 123, "123"},            {3, 0.00001, "0.00001"}, {3, 0.000001234, "1.23E-6"},
      {15, 0.1, "0.1"},           {3, 0, "0"},           {3, 99.96, "100"},
      {3, 999.6, "1E3"},          {2, 0.5, "0.5"},
  };
  // The precision counts significant digits. With 3, 1234 has too many integer digits and turns
  // into 1.23E3; 999.6 rounds up to 1000 and so becomes 1E3, while 99.96 rounds to 100 and still
  // fits.
  for (auto& c : cases) EXPECT_EQ(FloatToText(c.precision, c.value), c.text) << c.value;
  // The comma is read as a decimal point, and the second argument is a fraction added on top: 1.5
  // * (1 + 0.1) = 1.65.
  EXPECT_EQ(FormatScaledValue("1,5", 0.1), "1.65");
  EXPECT_EQ(FormatScaledValue("10", 0), "10.00");
  EXPECT_EQ(FormatScaledValue("1/0", 0), "0.00");  // unreadable reads as 0
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(Formatters, PeriodsAndRanges) {
  EXPECT_DOUBLE_EQ(ConvertPeriod(0, 20), 0.02);
  EXPECT_DOUBLE_EQ(ConvertPeriod(1, 3), 3);
  // Units 2 to 4 are frequencies and are inverted: 50 gives 1/50, and unit 3 works in thousands,
  // so 2 gives 1/2000. A zero frequency or an unknown unit yields 1.
  EXPECT_DOUBLE_EQ(ConvertPeriod(2, 50), 0.02);
  EXPECT_DOUBLE_EQ(ConvertPeriod(3, 2), 0.0005);
  EXPECT_DOUBLE_EQ(ConvertPeriod(4, 4), 0.00000025);
  EXPECT_EQ(ConvertPeriod(2, 0), 1);
  EXPECT_EQ(ConvertPeriod(9, 5), 1);
  EXPECT_TRUE(Between(5, 10, 1, false));
  // With the last argument true the bounds must come in ascending order; with false they may be
  // swapped.
  EXPECT_FALSE(Between(5, 10, 1, true));
  EXPECT_TRUE(Between(10, 1, 10, true));
  uint16_t a = 1, b = 2;
  SwapWordValues(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(FloatEncodings, ControllerByteOrders) {
  using Bytes = std::array<uint8_t, 4>;
  struct Case {
    double value;
    Bytes a, b;
  } cases[] = {
      {1.0, {0x40, 0x80, 0, 0}, {0x81, 0x00, 0, 0}},
      {-1.0, {0xC0, 0x80, 0, 0}, {0x81, 0x80, 0, 0}},
      {0.0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {0.5, {0x40, 0x00, 0, 0}, {0x80, 0x00, 0, 0}},
      {-2.5, {0xC1, 0x20, 0, 0}, {0x82, 0xA0, 0, 0}},
      {1e-40, {0x00, 0x01, 0x16, 0xC2}, {0x00, 0x01, 0x16, 0xC2}},  // first byte 0: left as is
  };
  for (auto& c : cases) {
    Bytes out{};
    // Layout A is the big-endian single with its first byte raised by one: 1.0 is 3F 80 00 00 and
    // becomes 40 80 00 00. Layout B puts the whole exponent in the first byte and the sign on top
    // of the second: -2.5 gives 82 A0.
    FloatToCtrlFormatA(out, c.value);
    EXPECT_EQ(out, c.a) << c.value;
    FloatToCtrlFormatB(out, c.value);
    EXPECT_EQ(out, c.b) << c.value;
  }
  Bytes out{};
  FloatToCtrlFormatA(out, 0xFFFFFFFFp0);  // 0x4F800000
  EXPECT_EQ(out, (Bytes{0x50, 0x80, 0, 0}));
  // Negative infinity is FF 80 00 00, and raising the first byte wraps it to 00.
  FloatToCtrlFormatA(out, -1e300);  // beyond single precision: the infinity's bytes
  EXPECT_EQ(out, (Bytes{0x00, 0x80, 0, 0}));
}
