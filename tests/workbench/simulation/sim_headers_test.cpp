// The simulation headers run in the interpreter as a simulated program uses them: every flag a
// program waits on comes up once what it waits for has happened (and not before), and every
// delay adds its own duration to the simulated time, for each controller's header.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/string_utils.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

// Runs a program that includes plexosim.h and then header, with the data folder's Sim
// headers on the include path, and gives its lines "name value" as a map.
std::map<std::string, std::string> runWithHeader(const std::string& header, const std::string& body) {
  TempDir dir;
  // A wait that never ends is cut after 100000 reads and reported as "jamais".
  const std::string source = "#include <stdio.h>\n#include \"plexosim.h\"\n#include \"" + header +
                             "\"\n"
                             "long plexo_n;\n"
                             "#define WAIT(name, cond) for (plexo_n = 0; (cond) && plexo_n < 100000; plexo_n++) ; "
                             "printf(\"%s %s\\n\", name, plexo_n < 100000 ? \"fin\" : \"jamais\");\n"
                             "int main(void)\n{\n" +
                             body + "\n  return 0;\n}\n";
  const std::string file = dir.file("prog.c");
  EXPECT_TRUE(writeFileAtomic(file, source));
  const std::string sim = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Sim";
  const ToolRun r = runProgram(builtProgram("tavrin"), {"-I" + sim, file}, {}, {}, 60);
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  std::map<std::string, std::string> values;
  for (const std::string& line : TextToLines(r.out)) {
    const size_t blank = line.rfind(' ');
    if (blank != std::string::npos) values[line.substr(0, blank)] = line.substr(blank + 1);
  }
  return values;
}

struct Expected {
  const char* name;
  const char* value;
};

void check(const std::map<std::string, std::string>& got, const std::vector<Expected>& expected, const char* header) {
  for (const Expected& e : expected) {
    const auto v = got.find(e.name);
    ASSERT_TRUE(v != got.end()) << header << ": " << e.name << " not printed";
    EXPECT_EQ(v->second, e.value) << header << ": " << e.name;
  }
}

// The delays of plexosim.h (both toolchains) and of <util/delay.h> (the AVR's), one at a time
// from a zero simulated time, in microseconds.
const char* kDelays = R"(
  plexo_temps_us = 0; delay_us(1); printf("delay_us(1) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_us(250); printf("delay_us(250) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_us(65535); printf("delay_us(65535) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_ms(1); printf("delay_ms(1) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_ms(500); printf("delay_ms(500) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_ms(60000); printf("delay_ms(60000) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_s(1); printf("delay_s(1) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_s(10); printf("delay_s(10) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_s(1000); printf("delay_s(1000) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_ms(3); delay_us(7); delay_s(2); printf("sum %ld\n", plexo_temps_us);
  plexo_temps_us = 0; delay_us(0); delay_ms(0); delay_s(0); printf("zero %ld\n", plexo_temps_us);
)";

const std::vector<Expected> kDelayTimes = {
    {"delay_us(1)", "1"},          {"delay_us(250)", "250"},      {"delay_us(65535)", "65535"},
    {"delay_ms(1)", "1000"},       {"delay_ms(500)", "500000"},   {"delay_ms(60000)", "60000000"},
    {"delay_s(1)", "1000000"},     {"delay_s(10)", "10000000"},   {"delay_s(1000)", "1000000000"},
    {"sum", "2003007"},            {"zero", "0"}};

TEST(SimHeaders, Atmega32FlagsComeUpWhenAwaitedAndDelaysAddTheirTime) {
  const std::string body = std::string(kDelays) + R"(
  plexo_temps_us = 0; _delay_ms(1); printf("_delay_ms(1) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; _delay_ms(2.5); printf("_delay_ms(2.5) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; _delay_ms(1000); printf("_delay_ms(1000) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; _delay_ms(0.0015); printf("_delay_ms(0.0015) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; _delay_us(1); printf("_delay_us(1) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; _delay_us(1.5); printf("_delay_us(1.5) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; _delay_us(0.4); printf("_delay_us(0.4) %ld\n", plexo_temps_us);
  plexo_temps_us = 0; _delay_us(300); printf("_delay_us(300) %ld\n", plexo_temps_us);
  /* The converter: nothing before a start, ADSC cleared and ADIF set after one. */
  ADCSRA = (1<<ADEN)|(1<<ADPS2)|(1<<ADPS1);
  printf("ADIF avant %d\n", (ADCSRA >> ADIF) & 1);
  printf("ADEN %d\n", (ADCSRA >> ADEN) & 1);
  ADCSRA |= (1<<ADSC);
  WAIT("ADSC", ADCSRA & (1<<ADSC))
  printf("ADIF apres %d\n", (ADCSRA >> ADIF) & 1);
  printf("prescaler %d\n", ADCSRA & 7);
  ADCSRA = (1<<ADEN);
  printf("ADIF efface %d\n", (ADCSRA >> ADIF) & 1);
  ADCSRA = (1<<ADEN)|(1<<ADSC);
  WAIT("ADIF", !(ADCSRA & (1<<ADIF)))
  WAIT("bit_is_clear ADSC", ADCSR & BIT(ADSC))
  /* The USART's transmitter is ready. */
  WAIT("UDRE", !(UCSRA & (1<<UDRE)))
  UDR = 'x';
  WAIT("UDRE apres UDR", !(UCSRA & (1<<UDRE)))
  /* Interrupts switched by sei() and cli(). */
  sei(); printf("sei %d\n", plexo_inter);
  cli(); printf("cli %d\n", plexo_inter);
)";
  const auto got = runWithHeader("ATmega32.h", body);
  check(got, kDelayTimes, "ATmega32.h");
  check(got,
        {{"_delay_ms(1)", "1000"},
         {"_delay_ms(2.5)", "2500"},
         {"_delay_ms(1000)", "1000000"},
         {"_delay_ms(0.0015)", "2"},
         {"_delay_us(1)", "1"},
         {"_delay_us(1.5)", "2"},
         {"_delay_us(0.4)", "0"},
         {"_delay_us(300)", "300"},
         {"ADIF avant", "0"},
         {"ADEN", "1"},
         {"ADSC", "fin"},
         {"ADIF apres", "1"},
         {"prescaler", "6"},
         {"ADIF efface", "0"},
         {"ADIF", "fin"},
         {"bit_is_clear ADSC", "fin"},
         {"UDRE", "fin"},
         {"UDRE apres UDR", "fin"},
         {"sei", "1"},
         {"cli", "0"}},
        "ATmega32.h");
}

TEST(SimHeaders, Pic16f877aFlagsComeUpWhenAwaitedAndDelaysAddTheirTime) {
  const std::string body = std::string(kDelays) + R"(
  /* The converter: GO clears and ADIF sets once a started conversion is looked at, by
     ADCON0 or by the flag itself (the flags go by their bare names, as the toolchain writes
     them). */
  ADCON0 = 0x41;
  printf("ADIF avant %d\n", ADIF);
  printf("ADON %d\n", ADCON0 & 1);
  ADCON0 |= 0x04;
  WAIT("GO", ADCON0 & 0x04)
  printf("ADIF apres %d\n", ADIF);
  printf("canal %d\n", (ADCON0 >> 3) & 7);
  PIR1 = PIR1 & 0xBF;
  printf("ADIF efface %d\n", ADIF);
  ADCON0 |= 0x04;
  WAIT("ADIF", !ADIF)
  PIR1 = PIR1 & 0xBF;
  ADCON0 = ADCON0 | 0x04;
  WAIT("PIR1 & 0x40", !(PIR1 & 0x40))
  /* The USART's transmitter is ready, its shift register empty. */
  WAIT("TXIF", !TXIF)
  WAIT("PIR1 & 0x10", !(PIR1 & 0x10))
  TXREG = 'x';
  WAIT("TRMT", !TXSTAbits.TRMT)
  /* Interrupt enables by bit and by register. */
  INTCONbits.GIE = 1; INTCONbits.PEIE = 1;
  printf("INTCON %d\n", INTCON);
  OPTION_REGbits.NOT_RBPU = 0;
  printf("OPTION_REG %d\n", OPTION_REG);
  enable(); printf("enable %d\n", plexo_inter);
  disable(); printf("disable %d\n", plexo_inter);
)";
  const auto got = runWithHeader("PIC16F877A.h", body);
  check(got, kDelayTimes, "PIC16F877A.h");
  check(got,
        {{"ADIF avant", "0"},
         {"ADON", "1"},
         {"GO", "fin"},
         {"ADIF apres", "1"},
         {"canal", "0"},
         {"ADIF efface", "0"},
         {"ADIF", "fin"},
         {"PIR1 & 0x40", "fin"},
         {"TXIF", "fin"},
         {"PIR1 & 0x10", "fin"},
         {"TRMT", "fin"},
         {"INTCON", "192"},
         {"OPTION_REG", "127"},
         {"enable", "1"},
         {"disable", "0"}},
        "PIC16F877A.h");
}

}  // namespace
