// The register values the AVR builder writes, against the controllers' bit layouts. Each
// expected value is written with the bit names of the toolchain's own device headers, and
// avr-gcc checks them (one static assertion per register) for the ATmega32, ATmega16 and
// ATmega8535; the generated sequences also build there without a warning.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "builders/avr_builder.h"
#include "builders/builder.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "support/run_tool.h"

namespace {

// One test configuration with the register values it should give. The same row is built for each
// of the three controllers, so the registers and bit names it uses must exist in all their device
// headers.
struct RegisterCase {
  // Pasted unescaped into the message string of a C static assertion, so it must hold no double
  // quote or backslash.
  const char* name;
  // Split at the first '=' and applied in this order through SetAvrChoice.
  std::vector<std::string> choices;                                // KEY=VALUE
  // The value is C source text that avr-gcc evaluates, not this program. Registers that the
  // sequence writes but the row omits are not compared.
  std::vector<std::pair<const char*, const char*>> expected;      // register, value with bit names
};

// Counts come from F_CPU x T / N. Timer 0 at 5 ms, /256 and 8 MHz gives 156.25, rounded to 156,
// hence OCR0 = 156-1. Timer 1 at 1 kHz and /8 gives 1000 counts, so the compare value 999 (0x03E7)
// splits into 0x03 and 0xE7. Timer 2 on 32.768 kHz with /256 makes 128 counts in a second, so the
// preload is 256 - 128 = 128.
const RegisterCase kCases[] = {
    {"timer0 CTC toggle /256",
     {"t0.used=1", "t0.clock=4", "t0.compare=1", "t0.clear=1", "t0.ovf=1", "t0.value=5", "t0.unit=ms",
      "crystal=8000"},
     {{"TCCR0", "(1<<WGM01)|(1<<COM00)|(1<<CS02)"}, {"TIMSK", "(1<<TOIE0)"}, {"TCNT0", "0"}, {"OCR0", "156-1"}}},
    {"timer0 fast PWM",
     {"t0.used=1", "t0.clock=1", "t0.pwm=1", "t0.clear=1", "t0.compare=2", "t0.cmp=1", "t0.value=40", "t0.unit=kHz",
      "crystal=8000"},
     {{"TCCR0", "(1<<WGM00)|(1<<WGM01)|(1<<COM01)|(1<<CS00)"}, {"TIMSK", "(1<<OCIE0)"}}},
    {"timer1 CTC every interrupt",
     {"t1.used=1", "t1.clock=2", "t1.clear=1", "t1.compare=1", "t1.compareb=3", "t1.cmp=1", "t1.ovf=1", "t1.cmpb=1",
      "t1.capt=1", "t1.rising=1", "t1.noise=1", "t1.value=1", "t1.unit=kHz", "crystal=8000"},
     {{"TCCR1A", "(1<<COM1A0)|(1<<COM1B1)|(1<<COM1B0)"},
      {"TCCR1B", "(1<<ICNC1)|(1<<ICES1)|(1<<WGM12)|(1<<CS11)"},
      {"TIMSK", "(1<<TICIE1)|(1<<OCIE1A)|(1<<OCIE1B)|(1<<TOIE1)"},
      {"OCR1AH", "((1000-1)>>8)"},
      {"OCR1AL", "((1000-1)&255)"},
      {"TCNT1H", "0"},
      {"TCNT1L", "0"}}},
    {"timer1 normal mode preloads the counter",
     {"t1.used=1", "t1.clock=2", "t1.ovf=1", "t1.value=1", "t1.unit=kHz", "crystal=8000"},
     {{"TCNT1H", "((65536-1000)>>8)"}, {"TCNT1L", "((65536-1000)&255)"}, {"TCCR1B", "(1<<CS11)"}}},
    {"timer1 10-bit PWM /1024",
     {"t1.used=1", "t1.clock=5", "t1.pwm=3", "t1.compare=3", "t1.value=1", "t1.unit=s", "crystal=8000"},
     {{"TCCR1A", "(1<<COM1A1)|(1<<COM1A0)|(1<<WGM11)|(1<<WGM10)"}, {"TCCR1B", "(1<<CS12)|(1<<CS10)"}}},
    {"timer2 /32 compare",
     {"t2.used=1", "t2.clock=3", "t2.compare=2", "t2.ovf=1", "t2.cmp=1", "t2.value=1", "t2.unit=ms", "crystal=8000"},
     {{"TCCR2", "(1<<COM21)|(1<<CS21)|(1<<CS20)"}, {"TIMSK", "(1<<OCIE2)|(1<<TOIE2)"}}},
    {"timer2 /1024 PWM",
     {"t2.used=1", "t2.clock=7", "t2.pwm=1", "t2.compare=3", "t2.value=20", "t2.unit=ms", "crystal=8000"},
     {{"TCCR2", "(1<<WGM20)|(1<<COM21)|(1<<COM20)|(1<<CS22)|(1<<CS21)|(1<<CS20)"}}},
    {"timer2 on its own crystal",
     {"t2.used=1", "t2.async=1", "t2.crystal=32.768", "t2.clock=6", "t2.value=1", "t2.unit=Hz", "t2.ovf=1",
      "crystal=8000"},
     {{"ASSR", "(1<<AS2)"}, {"TCCR2", "(1<<CS22)|(1<<CS21)"}, {"TCNT2", "128"}}},
    {"external interrupts",
     {"int0=Un front descendant", "int1=Un front montant", "int2=Un front montant"},
     {{"MCUCR", "(1<<ISC11)|(1<<ISC10)|(1<<ISC01)"},
      {"GICR", "(1<<INT1)|(1<<INT0)|(1<<INT2)"},
      {"MCUCSR", "(1<<ISC2)"}}},
    {"external interrupts: level and change",
     {"int0=Un changement d'état", "int1=Un niveau 0", "int2=Un front descendant"},
     {{"MCUCR", "(1<<ISC00)"}, {"GICR", "(1<<INT1)|(1<<INT0)|(1<<INT2)"}, {"MCUCSR", "0"}}},
    {"converter on timer 0 overflow",
     {"adc=1", "adc.prescaler=128", "adc.int=1", "adc.start=1", "adc.trigger=4", "adc.left=1", "crystal=8000"},
     {{"ADMUX", "(1<<ADLAR)"},
      {"ADCSRA", "(1<<ADEN)|(1<<ADSC)|(1<<ADATE)|(1<<ADIE)|(1<<ADPS2)|(1<<ADPS1)|(1<<ADPS0)"},
      {"SFIOR", "(1<<ADTS2)"}}},
    {"converter free running, comparator",
     {"adc=1", "adc.prescaler=8", "adc.free=1", "ca=1", "ca.source=La sortie passe à 1", "ca.bandgap=1", "ca.int=1",
      "ca.capture=1", "ca.mux=1", "crystal=8000"},
     {{"ADCSRA", "(1<<ADEN)|(1<<ADSC)|(1<<ADATE)|(1<<ADPS1)|(1<<ADPS0)"},
      {"SFIOR", "(1<<ACME)"},
      {"ACSR", "(1<<ACBG)|(1<<ACIE)|(1<<ACIC)|(1<<ACIS1)|(1<<ACIS0)"}}},
    {"comparator on a falling output",
     {"ca=1", "ca.source=La sortie passe à 0", "crystal=8000"},
     {{"ACSR", "(1<<ACIS1)"}, {"SFIOR", "0"}}},
    {"USART 8 bits even parity, double speed",
     {"uart=1", "baud=9600", "u2x=1", "rx=1", "tx=1", "rx.int=1", "parity=Paire", "crystal=8000"},
     {{"UCSRA", "(1<<U2X)"},
      {"UCSRB", "(1<<RXCIE)|(1<<RXEN)|(1<<TXEN)"},
      {"UCSRC", "(1<<URSEL)|(1<<UPM1)|(1<<UCSZ1)|(1<<UCSZ0)"}}},
    {"USART 9 bits odd parity",
     {"uart=1", "baud=4800", "tx=1", "tx.int=1", "udre.int=1", "parity=Impaire", "charsize=9", "crystal=8000"},
     {{"UCSRB", "(1<<TXCIE)|(1<<UDRIE)|(1<<TXEN)|(1<<UCSZ2)"},
      {"UCSRC", "(1<<URSEL)|(1<<UPM1)|(1<<UPM0)|(1<<UCSZ1)|(1<<UCSZ0)"},
      {"UBRRL", "103"}}},
    {"USART 7 bits",
     {"uart=1", "baud=2400", "tx=1", "charsize=7", "crystal=8000"},
     {{"UCSRC", "(1<<URSEL)|(1<<UCSZ1)"}, {"UCSRB", "(1<<TXEN)"}}},
    {"SPI master",
     {"spi=1", "spi.int=1", "spi.master=1", "spi.lsb=1", "spi.cpol=1", "spi.cpha=1", "spi.clock=64", "spi.2x=1",
      "crystal=8000"},
     {{"SPCR", "(1<<SPIE)|(1<<SPE)|(1<<DORD)|(1<<MSTR)|(1<<CPOL)|(1<<CPHA)|(1<<SPR1)"}, {"SPSR", "(1<<SPI2X)"}}},
    {"SPI slave /128",
     {"spi=1", "spi.clock=128", "crystal=8000"},
     {{"SPCR", "(1<<SPE)|(1<<SPR1)|(1<<SPR0)"}}},
    {"TWI slave with general call",
     {"twi=1", "twi.rate=32", "twi.prescaler=4", "twi.address=21", "twi.gencall=1", "twi.ack=1", "twi.int=1",
      "crystal=8000"},
     {{"TWBR", "32"}, {"TWSR", "(1<<TWPS0)"}, {"TWCR", "(1<<TWEA)|(1<<TWEN)|(1<<TWIE)"},
      {"TWAR", "(0x21<<1)|(1<<TWGCE)"}}},
    // A rate in Hz: SCL = F_CPU / (16 + 2 * TWBR * 4^TWPS), TWBR on 8 bits.
    {"TWI at 100 kHz", {"twi=1", "twi.rate=100000", "twi.address=21", "crystal=8000"},
     {{"TWBR", "(8000000/100000 - 16)/2"}, {"TWSR", "0"}}},
    {"TWI at 1 kHz", {"twi=1", "twi.rate=1000", "twi.address=21", "crystal=8000"},
     {{"TWBR", "250"}, {"TWSR", "(1<<TWPS1)"}}},
};

// The last value written to each register by "NAME = 0xHH;" lines.
std::map<std::string, std::string> assignments(const std::string& text) {
  // A later write to a register replaces the earlier one, so the map holds the state the sequence
  // leaves behind, not the order of the writes.
  std::map<std::string, std::string> values;
  for (const std::string& raw : TextToLines(ToCrLf(text))) {
    const std::string line = TrimAll(raw);
    // Literal hexadecimal assignments alone match; a decimal or symbolic value is ignored and its
    // register then counts as not written.
    const size_t eq = line.find(" = 0x");
    // Assignments in lines that start as comments are skipped, because they do not reach the
    // controller.
    if (eq == std::string::npos || line.rfind("//", 0) == 0) continue;
    const std::string name = TrimAll(line.substr(0, eq));
    const size_t end = line.find(';', eq);
    // Offset 3 steps over " = " and keeps the 0x prefix: "TCCR0 = 0x1C;" has eq at 5 and stores
    // "0x1C". The text can then go straight into C source or be parsed as hexadecimal.
    values[name] = line.substr(eq + 3, end - eq - 3);
  }
  return values;
}

const IniFile& toolchain() {
  // A static local is loaded once and lives until the program ends, so the address given to Init
  // remains valid for builders that build returns.
  static const IniFile ini(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C Atmel ATmega32 avr-gcc.ini");
  return ini;
}

// Keeps the generated text and the computed display values of one configuration together, so a
// test can compare what is shown with what is written.
struct Built {
  TBuilder builder;
  TAvrShown shown;
};

// Runs the whole chain for one configuration: choices, computation, then code generation. The
// checks are EXPECT rather than ASSERT because a fatal assertion returns without a value and
// cannot be used in a function that returns Built; after a failure the remaining steps still run.
Built build(const std::vector<std::string>& choices, int controller) {
  TAvrChoices c;
  c.controller = controller;
  for (const std::string& kv : choices) {
    const size_t eq = kv.find('=');
    EXPECT_TRUE(SetAvrChoice(c, kv.substr(0, eq), kv.substr(eq + 1))) << kv;
  }
  Built b;
  // Must precede GenerateAvr, which takes these results along with the choices.
  b.shown = ComputeAvr(c);
  b.builder.Init(1, kAvrPageCaptions, &toolchain(), false, false);
  EXPECT_TRUE(b.shown.valid) << choices.front();
  GenerateAvr(c, b.shown, b.builder);
  return b;
}

// Gathers all the cases into one C source per controller, with the written values as static
// assertions and each sequence as a function body, then lets the compiler judge both. A wrong bit
// therefore shows up as a compile error naming the case and register.
TEST(AvrRegisters, EveryValueMatchesTheDeviceHeadersBitNames) {
  if (!std::filesystem::exists("/usr/bin/avr-gcc")) GTEST_SKIP() << "avr-gcc absent: register values not checked";
  TempDir dir;
  // The compiler's device name and the builder's controller number must designate the same chip,
  // otherwise values are checked against the wrong header.
  const struct {
    const char* mcu;
    int controller;
  } kMcus[] = {{"atmega32", 3}, {"atmega16", 2}, {"atmega8535", 1}};
  for (const auto& mcu : kMcus) {
    std::string source = "#include <avr/io.h>\n#include <avr/interrupt.h>\n#define BIT(n) (1<<(n))\n";
    // Gives each case's function a distinct name within the file. The functions are not static, so
    // -Wall does not report them as unused.
    int n = 0;
    for (const RegisterCase& rc : kCases) {
      const Built b = build(rc.choices, mcu.controller);
      const auto values = assignments(b.builder.SequenceText(' ', b.builder.DisableFirst));
      for (const auto& [reg, expected] : rc.expected) {
        const auto found = values.find(reg);
        // A missing register ends the whole test here, before the iterator is dereferenced below;
        // the remaining cases and controllers are not tried.
        ASSERT_NE(found, values.end()) << mcu.mcu << " " << rc.name << ": " << reg << " not written";
        // For the first case on the ATmega32, WGM01, COM00 and CS02 are bits 3, 4 and 2, so the
        // assertion compares 0x1C with 0x08 + 0x10 + 0x04.
        source += "_Static_assert(" + found->second + " == (" + expected + "), \"" + rc.name + ": " + reg + " = " +
                  found->second + "\");\n";
      }
      // The sequence itself builds, in a function of its own.
      source += "void init" + std::to_string(n++) + "(void)\n{\n" +
                cp1252ToUtf8(ToCrLf(b.builder.SequenceText(' ', b.builder.DisableFirst))) + "\n}\n";
    }
    const std::string file = dir.file(std::string(mcu.mcu) + ".c");
    ASSERT_TRUE(writeFileAtomic(file, source));
    // Compiling without linking is enough, since static assertions are decided at compile time and
    // the source has no main. -Werror turns a warning in a generated sequence into a failure.
    const ToolRun r = runProgram("/usr/bin/avr-gcc", {"-mmcu=" + std::string(mcu.mcu), "-std=gnu11", "-Wall", "-Wextra",
                                                      "-Werror", "-c", file, "-o", dir.file("out.o")});
    EXPECT_EQ(r.code, 0) << mcu.mcu << "\n" << r.err;
  }
}

// The value written to a register as a number ("0x.." lines), or -1 when not written.
long writtenValue(const std::map<std::string, std::string>& values, const std::string& reg) {
  const auto v = values.find(reg);
  // -1 cannot be mistaken for a register byte, which lies between 0 and 255, so callers can tell
  // an absent write from a written zero.
  if (v == values.end() || v->second.rfind("0x", 0) != 0) return -1;
  return std::stol(v->second.substr(2), nullptr, 16);
}

// The TWI clock at each prescaler (1, 4, 16, 64) and two crystals: a rate in Hz that only
// that prescaler reaches with an 8-bit TWBR, and a TWBR typed directly with that prescaler
// chosen. The SCL shown is F_CPU / (16 + 2 TWBR 4^TWPS) recomputed from the registers
// written, and a rate in Hz comes out within 1 % with the least prescaler that fits.
TEST(AvrRegisters, TwiRateAtEveryPrescalerShowsTheSclOfTheRegisters) {
  for (const unsigned long f : {8000000UL, 16000000UL}) {
    for (unsigned twps = 0; twps < 4; ++twps) {
      // Shifting by twice the index gives 4^twps: 1, 4, 16, 64.
      const unsigned factor = 1u << (2 * twps);
      // Aims at TWBR = 200, which fits in 8 bits, while the next smaller prescaler would need
      // about 800. At 8 MHz with prescaler 4 this is 8000000 / 1616, rounded to 4950 Hz.
      const unsigned long byRate = std::lround(static_cast<double>(f) / (16 + 2.0 * 200 * factor));
      // The text "37" marks the directly typed TWBR. It cannot collide with a computed rate, the
      // lowest of which is 312 Hz, at 8 MHz with prescaler 64.
      for (const std::string& rate : {std::to_string(byRate), std::string("37")}) {
        const bool direct = rate == "37";
        std::vector<std::string> kv = {"twi=1", "twi.rate=" + rate, "twi.address=21",
                                       "crystal=" + std::to_string(f / 1000)};
        // The prescaler is given just for a typed TWBR; for a rate in Hz the builder has to find
        // it, which the TWSR check below verifies.
        if (direct) kv.push_back("twi.prescaler=" + std::to_string(factor));
        const Built b = build(kv, 3);
        const std::string where = std::to_string(f) + " Hz, rate " + rate + ", prescaler " + std::to_string(factor);
        const auto values = assignments(b.builder.SequenceText(' ', b.builder.DisableFirst));
        const long twbr = writtenValue(values, "TWBR"), twsr = writtenValue(values, "TWSR");
        ASSERT_GE(twbr, 0) << where;
        // The prescaler bits are the two lowest of TWSR, so the written byte equals the index
        // itself. An absent register reads as -1 and fails too.
        ASSERT_EQ(twsr, static_cast<long>(twps)) << where;
        // Integer division drops the fraction, and the displayed text must agree to the hertz:
        // 8000000 / 416 gives "19230 Hz", although the rate asked for was 19231.
        const unsigned long scl = f / (16 + 2 * static_cast<unsigned long>(twbr) * factor);
        EXPECT_EQ(b.shown.scl, std::to_string(scl) + " Hz") << where;
        // A typed TWBR must come through unchanged. There is no requested rate to approach, so the
        // tolerance and least-prescaler checks are left out.
        if (direct) {
          EXPECT_EQ(twbr, 37) << where;
          continue;
        }
        EXPECT_NEAR(static_cast<double>(scl), static_cast<double>(byRate), byRate * 0.01) << where;
        // A smaller prescaler would need more than 8 bits.
        if (twps > 0) {
          // The limit is 255.5 because anything below it would still round to 255 and fit. For
          // 4950 Hz at 8 MHz, prescaler 1 would need (1616.2 - 16) / 2, about 800.
          EXPECT_GT((static_cast<double>(f) / static_cast<double>(byRate) - 16) / (2.0 * (factor / 4)), 255.5) << where;
        }
      }
    }
  }
}

// Cleared on comparison, a timer starts from 0 and compares one count before the period's
// counts; otherwise it is preloaded with the counts before its overflow. For each timer, at two
// dividers, the counts are F_CPU x T / N, and the period obtained is what the registers make.
TEST(AvrRegisters, ClearOnCompareStartsAtZeroAndComparesBeforeThePeriodsEnd) {
  const struct {
    int timer;
    // The position depends on the timer: /64 is entry 3 for timer 0 but entry 4 for timer 2, whose
    // list also contains /32. It must agree with the divider field.
    const char* clock;      // list index
    unsigned divider;
    const char* value;      // period in ms
    // Number of counts until the counter overflows, one more than its highest value.
    unsigned top;
  } kTimers[] = {{0, "3", 64, "1", 256},  {0, "5", 1024, "30", 256}, {1, "2", 8, "10", 65536},
                 {1, "4", 256, "500", 65536}, {2, "4", 64, "2", 256}, {2, "7", 1024, "20", 256}};
  for (const auto& t : kTimers) {
    for (const bool clear : {true, false}) {
      const std::string n = std::to_string(t.timer);
      std::vector<std::string> kv = {"t" + n + ".used=1", "t" + n + ".clock=" + t.clock, "t" + n + ".value=" + t.value,
                                     "t" + n + ".unit=ms", "crystal=8000", "t" + n + ".clear=" + (clear ? "1" : "0")};
      const Built b = build(kv, 3);
      const std::string where = "timer " + n + " /" + std::to_string(t.divider) + " " + t.value + " ms" +
                                (clear ? " cleared on compare" : "");
      const auto values = assignments(b.builder.SequenceText(' ', b.builder.DisableFirst));
      // Rounded to whole counts, so the period may differ from the request: 30 ms at /1024 is
      // 234.375 counts, taken as 234, which makes 29.952 ms. That is why the obtained period is
      // compared with the registers and not with the requested value.
      const long counts = std::lround(8e6 * std::atof(t.value) / 1000 / t.divider);
      // Guards the table: a period of top counts or more does not fit, and the expected preload
      // would be zero or negative.
      ASSERT_LT(counts, static_cast<long>(t.top)) << where;
      long preload, compare;
      if (t.timer == 1) {
        // The shift binds tighter than the OR, so the high byte is moved up first. For 10 ms at /8
        // the preload is 65536 - 10000 = 55536, written as 0xD8 and 0xF0.
        preload = writtenValue(values, "TCNT1H") << 8 | writtenValue(values, "TCNT1L");
        compare = writtenValue(values, "OCR1AH") << 8 | writtenValue(values, "OCR1AL");
      } else {
        preload = writtenValue(values, "TCNT" + n);
        compare = writtenValue(values, "OCR" + n);
      }
      const double obtained = b.shown.timers[static_cast<size_t>(t.timer)].obtainedPeriod;
      // Timer 0 at 1 ms and /64 needs 125 counts: cleared on compare it starts at 0 and compares
      // at 124, otherwise it is preloaded with 256 - 125 = 131.
      if (clear) {
        EXPECT_EQ(preload, 0) << where;
        EXPECT_EQ(compare, counts - 1) << where;
        // The counter runs 0 .. compare: compare + 1 counts a period.
        EXPECT_NEAR(obtained, (compare + 1) * t.divider / 8e6, 1e-9) << where;
      } else {
        EXPECT_EQ(preload, static_cast<long>(t.top) - counts) << where;
        EXPECT_NEAR(obtained, (static_cast<long>(t.top) - preload) * t.divider / 8e6, 1e-9) << where;
      }
    }
  }
}

// A rate no prescaler reaches with the crystal is refused by name and writes no TWBR.
TEST(AvrRegisters, UnreachableTwiRateIsRefused) {
  // Hides the file-level table of the same name inside this test. The limits follow from the SCL
  // formula: TWBR 0 gives F_CPU / 16, and TWBR 255 with prescaler 64 gives F_CPU / 32656. At 8 MHz
  // that is 500000 and 245 Hz, at 16 MHz 1000000 and 490 Hz.
  const struct {
    const char* rate;
    const char* crystal;
    const char* range;
  } kCases[] = {{"600000", "8000", "de 245 à 500000 Hz"}, {"300", "16000", "de 490 à 1000000 Hz"}};
  for (const auto& k : kCases) {
    // The steps of build are repeated here without its check that the result is valid, since an
    // error is the wanted outcome.
    TAvrChoices c;
    c.controller = 3;
    for (const std::string& kv : {std::string("twi=1"), std::string("twi.rate=") + k.rate,
                                  std::string("twi.address=21"), std::string("crystal=") + k.crystal})
      ASSERT_TRUE(SetAvrChoice(c, kv.substr(0, kv.find('=')), kv.substr(kv.find('=') + 1)));
    const TAvrShown s = ComputeAvr(c);
    // Exactly one error is required, and this also protects the access to the first element below.
    ASSERT_EQ(s.errors.size(), 1u) << k.rate;
    EXPECT_EQ(s.errors[0], std::string("Débit I2C de ") + k.rate + " Hz impossible avec ce quartz (" + k.range + ")");
    TBuilder b;
    b.Init(1, kAvrPageCaptions, &toolchain(), false, false);
    GenerateAvr(c, s, b);
    // Generation is run despite the error, to show that the refused rate leaves no TWBR assignment
    // in the sequence.
    EXPECT_EQ(assignments(b.SequenceText(' ', b.DisableFirst)).count("TWBR"), 0u) << k.rate;
  }
}

}  // namespace
