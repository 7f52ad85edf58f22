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
// The program is written as fileName: the simulation window's own name ("Source_C.tmp")
// reads it as C++.
std::map<std::string, std::string> runWithHeader(const std::string& header, const std::string& body,
                                                 const std::string& fileName = "prog.c") {
  // The body is pasted into main() behind a fixed prologue, so it may use plexo_n, i, flags and
  // WAIT without declaring them; as globals they start at zero. WAIT ends in its own semicolon,
  // which is why the bodies call it without one. It restarts plexo_n at 0, so a value a body keeps
  // in plexo_n lasts only until the next WAIT.
  TempDir dir;
  // A wait that never ends is cut after 100000 reads and reported as "jamais".
  const std::string source = "#include <stdio.h>\n#include \"plexosim.h\"\n#include \"" + header +
                             "\"\n"
                             "long plexo_n;\n"
                             "int i, flags;\n"
                             "#define WAIT(name, cond) for (plexo_n = 0; (cond) && plexo_n < 100000; plexo_n++) ; "
                             "printf(\"%s %s\\n\", name, plexo_n < 100000 ? \"fin\" : \"jamais\");\n"
                             "int main(void)\n{\n" +
                             body + "\n  return 0;\n}\n";
  // The extension matters, not just the place: the default name is read as C, while a test that
  // needs C++ passes the simulation window's name instead.
  const std::string file = dir.file(fileName);
  // EXPECT and not ASSERT here and below: a fatal assertion expands to a plain return, which does
  // not compile in a function that gives back a map.
  EXPECT_TRUE(writeFileAtomic(file, source));
  // The program is written to a temporary folder, away from the headers it includes by bare name,
  // so the Sim folder has to be given to the interpreter with -I.
  const std::string sim = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Sim";
  const ToolRun r = runProgram(builtProgram("tavrin"), {"-I" + sim, file}, {}, {}, 60);
  // A failing exit code does not stop the parsing: the lines printed before the failure still
  // reach the map, and check() then names the first value that is absent. Both output streams go
  // into the message, as the interpreter's own error text is the quickest clue.
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  std::map<std::string, std::string> values;
  for (const std::string& line : TextToLines(r.out)) {
    // The split is at the last blank because names hold blanks themselves: "PIR1 & 0x40 fin" gives
    // the name "PIR1 & 0x40" and the value "fin". A value must therefore hold no blank, hence the
    // slash in "nothing running 0/0".
    const size_t blank = line.rfind(' ');
    // A line without a blank is skipped. A name printed twice keeps only its last value, so a body
    // that repeats a wait gives it a new name, such as "TOV0 2", or the first result would be
    // lost.
    if (blank != std::string::npos) values[line.substr(0, blank)] = line.substr(blank + 1);
  }
  return values;
}

// One printed line that a test requires. The value is kept as text because the results mix
// numbers, "fin" or "jamais" for a wait, and pairs such as "0/0".
struct Expected {
  const char* name;
  const char* value;
};

// Looks up each expected name in the map from runWithHeader(). Names that were printed but are not
// expected go unreported, so a new printf in a body tests nothing until its entry is added to the
// list as well. The header argument serves only the failure messages.
void check(const std::map<std::string, std::string>& got, const std::vector<Expected>& expected, const char* header) {
  for (const Expected& e : expected) {
    const auto v = got.find(e.name);
    // Fatal, because the next line dereferences the iterator. It leaves check() alone, not the
    // test: a caller's second check() still runs. A wrong value, by contrast, is reported and the
    // loop goes on.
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

// The names must match the printf texts of kDelays to the letter. Values are microseconds:
// delay_ms(60000) is 60000 * 1000 = 60000000, and "sum" is 3 * 1000 + 7 + 2 * 1000000 = 2003007,
// which shows that delays of different units accumulate. The longest, 1000000000, still fits a
// signed 32-bit long.
const std::vector<Expected> kDelayTimes = {
    {"delay_us(1)", "1"},          {"delay_us(250)", "250"},      {"delay_us(65535)", "65535"},
    {"delay_ms(1)", "1000"},       {"delay_ms(500)", "500000"},   {"delay_ms(60000)", "60000000"},
    {"delay_s(1)", "1000000"},     {"delay_s(10)", "10000000"},   {"delay_s(1000)", "1000000000"},
    {"sum", "2003007"},            {"zero", "0"}};

// The whole body is a single program, so registers and flags carry over from one section to the
// next. Each timed section therefore sets plexo_temps_us back to 0 and stops the timer used before
// it (TCCR0 = 0, then TCCR1B = 0), so that the time printed belongs to one event source. Moving or
// inserting a section can change the results after it.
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
  /* Timers and the USART: a program that polls a flag goes on when the time of its event
     has come; a flag seen set is cleared by the program's next access (its write of 1). */
  plexo_temps_us = 0; TCCR0 = 0x03;
  WAIT("TOV0", !(TIFR & (1 << TOV0)))
  printf("TOV0 at %ld\n", plexo_temps_us);
  TIFR = 1 << TOV0;
  printf("TOV0 cleared %d\n", TIFR & 1);
  WAIT("TOV0 2", !(TIFR & (1 << TOV0)))
  printf("TOV0 2 at %ld\n", plexo_temps_us);
  TCCR0 = 0; plexo_temps_us = 0; TCCR1B = (1 << WGM12) | 4; OCR1A = 31249;
  WAIT("OCF1A", !(TIFR & (1 << OCF1A)))
  printf("OCF1A at %ld\n", plexo_temps_us);
  TIFR |= 1 << OCF1A;
  _delay_ms(300);
  printf("OCF1A before its time %d\n", (TIFR >> OCF1A) & 1);
  _delay_ms(700);
  printf("OCF1A after a delay %d\n", (TIFR >> OCF1A) & 1);
  TCCR1B = 0; plexo_temps_us = 0; UBRRL = 51; UCSRB = (1 << TXEN);
  UDR = 'a';
  WAIT("TXC", !(UCSRA & (1 << TXC)))
  printf("TXC at %ld\n", plexo_temps_us);
  UCSRB = (1 << RXEN);
  WAIT("RXC", !(UCSRA & (1 << RXC)))
  printf("UDRE with RXC %d\n", (UCSRA >> UDRE) & 1);
  /* Stopped timers and USART: polls never move the time. */
  UCSRB = 0;
  plexo_n = plexo_temps_us;
  for (i = 0; i < 5; i++) flags = flags | (TIFR & 0x17) | (UCSRA & 0xC0);
  printf("nothing running %ld/%d\n", plexo_temps_us - plexo_n, flags);
)";
  // The interpreter runs once; both checks below read the same map.
  const auto got = runWithHeader("ATmega32.h", body);
  check(got, kDelayTimes, "ATmega32.h");
  // The times follow from 8 clock cycles per microsecond. TOV0: 256 counts * prescaler 64 = 16384
  // cycles = 2048 us. OCF1A: (31249 + 1) * 256 = 8000000 cycles = 1000000 us, so the flag is still
  // down 300 ms after it is cleared and up again after 700 ms more. TXC: a bit lasts 16 * (51 + 1)
  // = 832 cycles = 104 us, and a frame of ten bits 1040 us. Fractional delays round to the nearest
  // microsecond: 1.5 gives 2, 0.4 gives 0.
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
         {"cli", "0"},
         {"TOV0", "fin"},
         {"TOV0 at", "2048"},
         {"TOV0 cleared", "0"},
         {"TOV0 2", "fin"},
         {"TOV0 2 at", "4096"},
         {"OCF1A", "fin"},
         {"OCF1A at", "1000000"},
         {"OCF1A before its time", "0"},
         {"OCF1A after a delay", "1"},
         {"TXC", "fin"},
         {"TXC at", "1040"},
         {"RXC", "fin"},
         {"UDRE with RXC", "1"},
         {"nothing running", "0/0"}},
        "ATmega32.h");
}

// Here too one program runs through all sections and keeps its register state. The last one needs
// every time source off: RCSTA and T2CON are cleared, T1CON already was, and OPTION_REG = 0x20
// takes Timer 0 off the internal clock. Only then can five polls leave both the time and the flags
// at 0.
TEST(SimHeaders, Pic16f877aFlagsComeUpWhenAwaitedAndDelaysAddTheirTime) {
  const std::string body = std::string(kDelays) + R"(
  /* The converter: GO clears and ADIF sets once a started conversion is looked at, by
     ADCON0 or by the flag itself. */
  ADCON0 = 0x41;
  printf("ADIF avant %d\n", PIR1bits.ADIF);
  printf("ADON %d\n", ADCON0 & 1);
  ADCON0 |= 0x04;
  WAIT("GO", ADCON0 & 0x04)
  printf("ADIF apres %d\n", PIR1bits.ADIF);
  printf("canal %d\n", (ADCON0 >> 3) & 7);
  PIR1 = PIR1 & 0xBF;
  printf("ADIF efface %d\n", PIR1bits.ADIF);
  ADCON0 |= 0x04;
  WAIT("ADIF", !PIR1bits.ADIF)
  PIR1 = PIR1 & 0xBF;
  ADCON0 = ADCON0 | 0x04;
  WAIT("PIR1 & 0x40", !(PIR1 & 0x40))
  /* The USART's transmitter is ready, its shift register empty. */
  WAIT("TXIF", !PIR1bits.TXIF)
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
  /* Timers and reception: a program that polls a flag goes on when the time of its event
     has come, and the flag is cleared as the compiler's header names it. */
  plexo_temps_us = 0; OPTION_REG = 0x07; INTCONbits.T0IF = 0;
  WAIT("T0IF", !INTCONbits.T0IF)
  printf("T0IF at %ld\n", plexo_temps_us);
  INTCONbits.T0IF = 0;
  WAIT("T0IF 2", !(INTCON & 0x04))
  printf("T0IF 2 at %ld\n", plexo_temps_us);
  plexo_temps_us = 0; TMR1H = 0x0B; TMR1L = 0xDC; T1CON = 0x31;
  WAIT("TMR1IF", !PIR1bits.TMR1IF)
  printf("TMR1IF at %ld\n", plexo_temps_us);
  PIR1bits.TMR1IF = 0;
  printf("TMR1IF cleared %d\n", PIR1bits.TMR1IF);
  delay_ms(100);
  printf("TMR1IF before its time %d\n", PIR1bits.TMR1IF);
  delay_ms(400);
  printf("TMR1IF after a delay %d\n", PIR1bits.TMR1IF);
  T1CON = 0; PIR1bits.TMR1IF = 0; plexo_temps_us = 0; SPBRG = 25; TXSTA = 0x24; RCSTA = 0x90;
  WAIT("RCIF", !PIR1bits.RCIF)
  printf("RCIF at %ld\n", plexo_temps_us);
  printf("RCREG %d\n", RCREG);
  printf("RCIF after RCREG %d\n", PIR1bits.RCIF);
  /* Stopped timers and receiver: polls never move the time. */
  RCSTA = 0; T2CON = 0; OPTION_REG = 0x20; INTCONbits.T0IF = 0;
  plexo_n = plexo_temps_us;
  for (i = 0; i < 5; i++) flags = flags | INTCONbits.T0IF | PIR1bits.TMR1IF | PIR1bits.RCIF;
  printf("nothing running %ld/%d\n", plexo_temps_us - plexo_n, flags);
)";
  const auto got = runWithHeader("PIC16F877A.h", body);
  // The same table as for the ATmega32: these delays must last equally long whichever controller
  // header follows plexosim.h.
  check(got, kDelayTimes, "PIC16F877A.h");
  // The times follow from one instruction cycle per microsecond. T0IF: 256 counts * prescaler 256
  // = 65536. TMR1IF: the preload 0x0BDC is 3036, leaving 65536 - 3036 = 62500 counts, * 8 =
  // 500000. RCIF: ten bits of 4 * (25 + 1) = 104 us make 1040. INTCON is GIE 128 + PEIE 64 = 192,
  // and OPTION_REG is 255 less its top bit, 127. RCREG has to be read before "RCIF after RCREG",
  // since that read is what takes the flag down.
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
         {"disable", "0"},
         {"T0IF", "fin"},
         {"T0IF at", "65536"},
         {"T0IF 2", "fin"},
         {"T0IF 2 at", "131072"},
         {"TMR1IF", "fin"},
         {"TMR1IF at", "500000"},
         {"TMR1IF cleared", "0"},
         {"TMR1IF before its time", "0"},
         {"TMR1IF after a delay", "1"},
         {"RCIF", "fin"},
         {"RCIF at", "1040"},
         {"RCREG", "0"},
         {"RCIF after RCREG", "0"},
         {"nothing running", "0/0"}},
        "PIC16F877A.h");
}

// A routed interrupt routine names its flag bare (if (T0IF) ... T0IF = 0;): the simulation
// knows the bare names of INTCON's, PIR1's and PIE1's bits beside their register's bits.
TEST(SimHeaders, Pic16f877aBitsGoByTheirBareNames) {
  // Writes go through the bare name and reads through the register, or the reverse, so the test
  // fails if the two views do not share one bit. The file name in the last argument has the
  // program read as C++. TMR1IF is cast to int because printf's variable arguments get no
  // conversion to the type that %d expects.
  const auto got = runWithHeader("PIC16F877A.h", R"(
  plexo_temps_us = 0; OPTION_REG = 0x07; T0IF = 0;
  WAIT("T0IF", !T0IF)
  printf("T0IF at %ld\n", plexo_temps_us);
  printf("INTCONbits.T0IF %d\n", INTCONbits.T0IF);
  T0IF = 0;
  printf("cleared %d\n", INTCON & 0x04);
  GIE = 1; PEIE = 1; TMR1IE = 1; RCIE = 1;
  printf("INTCON enables %d\n", INTCON & 0xF8);
  printf("PIE1 %d\n", PIE1);
  PIR1 = 0; TMR1IF = 1;
  printf("PIR1 %d\n", PIR1);
  printf("TMR1IF %d\n", (int)TMR1IF);
)", "Source_C.tmp");
  // PIE1 is RCIE 32 + TMR1IE 1 = 33. The mask 0xF8 keeps INTCON's enables and drops its three low
  // flag bits, leaving GIE 128 + PEIE 64 = 192 whatever those flags hold. kDelayTimes is not
  // checked, as this body does not include kDelays.
  check(got,
        {{"T0IF", "fin"},
         {"T0IF at", "65536"},
         {"INTCONbits.T0IF", "1"},
         {"cleared", "0"},
         {"INTCON enables", "192"},
         {"PIE1", "33"},
         {"PIR1", "1"},
         {"TMR1IF", "1"}},
        "PIC16F877A.h");
}

}  // namespace
