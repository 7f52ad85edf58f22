// The AVR builder's shown values and texts, and the frame's entries, titles, skeleton and
// placing, on small choices.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builders/avr_builder.h"
#include "builders/builder.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "support/run_tool.h"

namespace {

// Turns "key=value" texts into choices, splitting at the first equals sign. A key or value that
// SetAvrChoice refuses marks the test as failed and names the text, but the remaining choices are
// still applied.
TAvrChoices choose(const std::vector<std::string>& kv) {
  TAvrChoices c;
  for (const std::string& s : kv) {
    const size_t eq = s.find('=');
    EXPECT_TRUE(SetAvrChoice(c, s.substr(0, eq), s.substr(eq + 1))) << s;
  }
  return c;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Keeps both results of one run: the values that the window shows and the builder that holds the
// page texts and the entries.
struct Generated {
  TAvrShown shown;
  TBuilder builder;
};

// Follows the builder's order of work: ComputeAvr derives the shown values from the choices, Init
// prepares the pages, then GenerateAvr writes the texts from both. OneSeqPerPage has to be set
// before GenerateAvr, as it changes how the entries are formed.
Generated generate(const std::vector<std::string>& kv, const IniFile* ini = nullptr, bool standAlone = false,
                   bool oneSeq = false) {
  Generated g;
  const TAvrChoices c = choose(kv);
  g.shown = ComputeAvr(c);
  g.builder.Init(1, kAvrPageCaptions, ini, standAlone, false);
  g.builder.OneSeqPerPage = oneSeq;
  GenerateAvr(c, g.shown, g.builder);
  return g;
}

TEST(AvrBuilder, TimerReloads) {
  // 1 MHz, 50 Hz, divider 256: calc = 256 - 1e6 x 0.02 / 256.
  Generated g = generate({"crystal=1000", "t0.used=1", "t0.value=50", "t0.unit=Hz", "t0.clock=4"});
  const TAvrTimerShown& t0 = g.shown.timers[0];
  // 1e6 x 0.02 / 256 is 78.125 counts, so the exact reload is 177.875, shown with two decimals.
  EXPECT_EQ(t0.calc, "177.88");
  EXPECT_TRUE(t0.calcOk);
  // The timer takes a whole number, so 178 (0xB2) is adopted; the compare value is the rest of the
  // 256 counts, 256 - 178 = 78 (0x4E).
  EXPECT_EQ(t0.adopted, "B2");
  EXPECT_EQ(t0.ocr, "4E");
  EXPECT_EQ(t0.decimal, "178");
  // 78 counts of 256 us: 19.968 ms, that is 50.08 Hz.
  EXPECT_EQ(t0.obtained, "50.08");
  // The error is a percentage of the requested value: 0.08 Hz out of 50 is 0.16.
  EXPECT_EQ(t0.error, "0.16");
  // Buffers has one text per page, in the order of the page captions; index 2 is Timer0.
  EXPECT_TRUE(contains(g.builder.Buffers[2], "TCNT0 = 0xB2;"));
  EXPECT_TRUE(contains(g.builder.Buffers[2], "OCR0  = 0x4E;"));

  // A period typed in ms shows the obtained period, not the frequency's correction.
  g = generate({"crystal=8000", "t0.used=1", "t0.value=10", "t0.unit=ms", "t0.clock=5"});
  // 10 ms at 8 MHz with divider 1024 is 78.125 counts; the 78 kept last 78 x 1024 / 8e6 s = 9.984
  // ms.
  EXPECT_EQ(g.shown.timers[0].obtained, "9.98");

  // Out of reach: red, no reload, the choices invalid while the timer is used.
  g = generate({"crystal=8000", "t0.used=1", "t0.value=1", "t0.unit=s", "t0.clock=1"});
  // One second at 8 MHz without division is 8000000 counts, far more than the 256 of this timer.
  EXPECT_FALSE(g.shown.timers[0].calcOk);
  EXPECT_TRUE(g.shown.timers[0].adopted.empty());
  EXPECT_FALSE(g.shown.valid);

  // Timer 1: 16 bits, OCR1 = 65536 - reload.
  g = generate({"crystal=8000", "t1.used=1", "t1.value=1", "t1.unit=kHz", "t1.clock=2"});
  // Divider 8 leaves 1 MHz, so 1 kHz takes 1000 counts: 65536 - 1000 = 64536 is FC18, and 1000 is
  // 03E8. High and low bytes are held apart and joined here for the comparison.
  EXPECT_EQ(g.shown.timers[1].adopted + g.shown.timers[1].adoptedLow, "FC18");
  EXPECT_EQ(g.shown.timers[1].ocr + g.shown.timers[1].ocrLow, "03E8");
}

TEST(AvrBuilder, AsynchronousTimer2List) {
  Generated g = generate({"crystal=8000", "t2.used=1", "t2.async=1", "t2.crystal=32.768", "t2.clock=6",
                          "t2.value=1", "t2.unit=Hz"});
  // With its own 32.768 kHz crystal the list shows real frequencies: 32768 divided by 1, 8, 32,
  // 64, 128, 256 and 1024.
  EXPECT_EQ(g.shown.timer2Clocks, (std::vector<std::string>{"Aucun", "32768 Hz", "4096 Hz", "1024 Hz", "512 Hz",
                                                            "256 Hz", "128 Hz", "32 Hz"}));
  // The clock choice is an index into this list, with 0 for none: 6 is 128 Hz, so a period of 1 s
  // takes 128 counts and the reload is 256 - 128.
  EXPECT_EQ(g.shown.timers[2].calc, "128");
  EXPECT_TRUE(contains(g.builder.Buffers[4], "précharger compteur 2"));
}

TEST(AvrBuilder, BaudDivisorAndError) {
  // 115200 baud at 16 MHz: x = 7.68, UBRR 8, 16e6 / (16 x 9) = 111111 baud: 3.55 % too slow.
  Generated g = generate({"crystal=16000", "uart=1", "baud=115200", "tx=1"});
  // 7.68 is rounded to the nearest divisor, not cut to 7, and is written with three digits.
  EXPECT_EQ(g.shown.ubrrText, "008");
  EXPECT_EQ(g.shown.baudError, "3.55");
  // An error of this size makes the serial settings bad, and with them the whole set of choices.
  EXPECT_FALSE(g.shown.uartOk);
  EXPECT_FALSE(g.shown.valid);
  // f = 16 b gives x = 0: divisor 0, no division by zero.
  g = generate({"crystal=1843.2", "uart=1", "baud=115200", "tx=1"});
  EXPECT_EQ(g.shown.ubrrText, "000");
  EXPECT_EQ(g.shown.baudError, "0");
  EXPECT_TRUE(g.shown.valid);
  // Beyond the crystal: refused, nothing written.
  g = generate({"crystal=455", "uart=1", "baud=115200", "tx=1"});
  EXPECT_FALSE(g.shown.valid);
  // The count is asserted first, because the next line reads errors[0].
  ASSERT_EQ(g.shown.errors.size(), 1u);
  EXPECT_TRUE(contains(g.shown.errors[0], "impossible"));
}

TEST(AvrBuilder, ExternalInterruptLinesAndEntry) {
  Generated g = generate({"int1=Un front montant"});
  // On the ATmega32, bit 7 of GICR enables INT1, and bits 3 and 2 of MCUCR, both set, select the
  // rising edge.
  EXPECT_TRUE(contains(g.builder.Buffers[0], "GICR   = 0x80;"));
  EXPECT_TRUE(contains(g.builder.Buffers[0], "MCUCR  = 0x0C;"));
  ASSERT_GE(g.builder.Entries.size(), 2u);
  // The initialisation sequence comes first and the routine after it. The routine's text starts
  // with the interrupt's name and its vector number, here 3.
  EXPECT_EQ(g.builder.Entries[1].kind, kEntryInterrupt);
  EXPECT_EQ(g.builder.Entries[1].text, "Int1 3 // Si front montant:");
  // An interrupt in use asks for interrupts to be off during initialisation; the placing test
  // below shows the cli() line this leads to.
  EXPECT_TRUE(g.builder.DisableFirst);
}

TEST(AvrBuilder, ConverterTimeAndLines) {
  // 13 cycles of 32 clock periods at 4 MHz.
  Generated g = generate({"crystal=4000", "adc=1", "adc.prescaler=32", "adc.start=1"});
  EXPECT_EQ(g.shown.adcTime, "104 µs");
  EXPECT_TRUE(contains(g.builder.Buffers[5], "// while(ADCSRA & (1<<ADSC));"));
  g = generate({"crystal=16000", "adc=1", "adc.prescaler=2"});
  // 13 cycles of 2 periods at 16 MHz last 26 / 16 = 1.625 µs, so the decimals must be kept.
  EXPECT_EQ(g.shown.adcTime, "1.625 µs");
}

TEST(AvrBuilder, PwmFrequencyIsNotCutTo16Bits) {
  // 20 MHz, divider 1, fast PWM: 78125 Hz.
  Generated g = generate({"crystal=20000", "t0.used=1", "t0.clock=1", "t0.pwm=1", "t0.clear=1", "t0.value=100",
                          "t0.unit=kHz"});
  // The frequency is 20e6 / 256. It does not fit in 16 bits, where it would become 78125 - 65536 =
  // 12589.
  EXPECT_EQ(g.shown.timers[0].pwm, "78125 Hz");
  EXPECT_EQ(g.shown.timers[0].clearCaption, "Doubler fréquence M L I");
}

TEST(AvrBuilder, TypedValuesAreRefusedInFrench) {
  // Each case has one bad value among good ones, so its message must be the first error. In "96OO"
  // the last two characters are letters, not zeros.
  const struct {
    std::vector<std::string> choices;
    const char* part;
  } kCases[] = {
      {{"crystal=huit", "porta=1"}, "Fréquence du quartz incorrecte"},
      {{"crystal=0", "porta=1"}, "Fréquence du quartz incorrecte"},
      {{"crystal=8000", "t0.used=1", "t0.value=dix"}, "Timer 0 : la valeur"},
      {{"crystal=8000", "t1.used=1", "t1.value=-5"}, "n'est pas un nombre positif"},
      {{"crystal=8000", "uart=1", "baud=96OO"}, "Vitesse de transmission incorrecte"},
      {{"crystal=8000", "porta=300"}, "n'est pas un octet"},
      {{"crystal=8000", "twi=1", "twi.rate=x1", "twi.address=20"}, "Taux de bits I2C incorrect"},
      {{"crystal=8000", "twi=1", "twi.rate=10", "twi.address=zz"}, "Adresse esclave I2C incorrecte"},
  };
  for (const auto& k : kCases) {
    const TAvrShown s = ComputeAvr(choose(k.choices));
    EXPECT_FALSE(s.valid) << k.part;
    ASSERT_FALSE(s.errors.empty()) << k.part;
    EXPECT_TRUE(contains(s.errors[0], k.part)) << s.errors[0];
  }
  // An address of 128 or more is red, as is an SCL rate in Hz (above 255) out of reach.
  TAvrShown s = ComputeAvr(choose({"crystal=8000", "twi=1", "twi.rate=10", "twi.address=80"}));
  // The address is read as hexadecimal, so 80 is 128, the first value that does not fit in 7 bits.
  EXPECT_FALSE(s.slaveOk);
  EXPECT_FALSE(s.valid);
  s = ComputeAvr(choose({"crystal=8000", "twi=1", "twi.rate=600000", "twi.address=20"}));
  // 8e6 / 600000 is about 13, below the 16 clock cycles that an SCL period takes at least, so no
  // register value can give this rate and no frequency is shown.
  EXPECT_FALSE(s.bitRateOk);
  EXPECT_TRUE(s.scl.empty());
  s = ComputeAvr(choose({"crystal=8000", "twi=1", "twi.rate=32", "twi.address=20"}));
  // A value up to 255 is taken as the register itself: 8e6 / (16 + 2 x 32) = 100000 Hz.
  EXPECT_EQ(s.scl, "100000 Hz");
  EXPECT_TRUE(s.valid);
}

// --- the frame ------------------------------------------------------------------------

TEST(BuilderFrame, OneSequencePerPageListsTheHighestPageFirst) {
  Generated g = generate({"crystal=8000", "porta=5", "spi=1"}, nullptr, false, true);
  ASSERT_EQ(g.builder.Entries.size(), 2u);
  // An entry starts with its page number, and page 7 comes before page 1.
  EXPECT_EQ(g.builder.Entries[0].text, "7 SPI I2C");
  EXPECT_EQ(g.builder.Entries[1].text, "1 Ports");
  // No heading in that mode; one page's text alone.
  EXPECT_EQ(g.builder.ItemText(1, false), "PORTA = 0b00000101; // 0x05   5");
}

TEST(BuilderFrame, TitlesHoldFourPagesAtMost) {
  TBuilder b;
  b.Init(1, kAvrPageCaptions, nullptr, false, false);
  // Pages 0 to 4 and page 6 are marked. The titles stop after the fourth, Timer1, so Timer2 and
  // page 6 are left out.
  b.Marks = {1, 1, 1, 1, 1, 0, 1, 0};
  EXPECT_EQ(b.PageTitles(false, ' '), "Inter Ports Timer0 Timer1 ");
  // The first argument breaks the line after the second title.
  EXPECT_EQ(b.PageTitles(true, ' '), "Inter Ports \r\nTimer0 Timer1 ");
  // A digit instead of the space names a single page, whatever the marks say: page 7 is not marked
  // here.
  EXPECT_EQ(b.PageTitles(true, '7'), "SPI");
}

TEST(BuilderFrame, InterruptEntries) {
  TBuilder b;
  b.Init(1, kAvrPageCaptions, nullptr, false, false);
  b.AddInter("Timer0_Ovr 12", "TCNT0", "");
  b.AddInter("Timer0_Ovr 12", "TCNT0", "3C");
  b.AddInter("Timer0_Cmp 11", "", "Si TCNT0 == OCR0");
  EXPECT_EQ(b.Entries[0].text, "Timer0_Ovr 12 // TCNT0 = 0x??;");
  EXPECT_EQ(b.Entries[1].text, "Timer0_Ovr 12 TCNT0 = 0x3C;");
  EXPECT_EQ(b.Entries[2].text, "Timer0_Cmp 11  // Si TCNT0 == OCR0;");
  // Name and vector serve only the list: the text to write starts after them.
  EXPECT_EQ(b.ItemText(1, false), "TCNT0 = 0x3C;");
}

TEST(BuilderFrame, ProgramSkeleton) {
  TempDir dir;
  const std::string file = dir.file("t.ini");
  const std::string base = "[EnTete]\r\nIncA=<avr/io.h>\r\n[Ports]\r\nInit=DDRB PORTB\r\n";
  ASSERT_TRUE(writeFileAtomic(file, base));
  {
    // The inner block ends this reader before the same path is rewritten; a second reader then
    // loads the new contents.
    const IniFile ini(file);
    Generated g = generate({"crystal=8000", "portb=1"}, &ini, true);
    // Stand-alone mode adds the skeleton as the last entry, which is why its index is taken from
    // the size of the list.
    ASSERT_EQ(g.builder.Entries.back().kind, kEntrySkeleton);
    const std::string text = g.builder.ItemText(static_cast<int>(g.builder.Entries.size()) - 1, false);
    // The lines of an item end in a bare carriage return, even though the toolchain's lines end in
    // CR LF.
    EXPECT_EQ(text.rfind("/** En-tête **/\r#include <avr/io.h>\r\r/** Fonctions **/\r", 0), 0u) << text;
    // Each register named by Init= gets a line with a question mark, which the user has to
    // replace.
    EXPECT_TRUE(contains(text, "void InitPorts() // Initialisation\r{\r\tDDRB = ? ;\r\tPORTB = ? ;\r}"));
    // Without a [Fonctions] section, main is declared void and follows the functions.
    EXPECT_TRUE(contains(text, "void main()\r{\r\tInitPorts(); // Initialisation\r\twhile(1)"));
    EXPECT_TRUE(text.ends_with("} // main()\r"));
  }
  // MainPos=Begin moves main ahead of the other functions. MainStyle gives its heading, and its
  // (void) is carried over to the InitPorts heading.
  ASSERT_TRUE(writeFileAtomic(file, base + "[Fonctions]\r\nMainPos=Begin\r\nMainStyle=int main(void)\r\n"));
  const IniFile ini(file);
  Generated g = generate({"crystal=8000", "portb=1"}, &ini, true);
  const std::string text = g.builder.ItemText(static_cast<int>(g.builder.Entries.size()) - 1, false);
  EXPECT_TRUE(contains(text, "/** Fonctions **/\rint main(void)\r{\r\tInitPorts(); // Initialisation")) << text;
  EXPECT_TRUE(contains(text, "void InitPorts(void) // Initialisation"));
}

TEST(BuilderFrame, PlacingFromACallerOrIntoAFlowchart) {
  const IniFile ini(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C Atmel ATmega32 avr-gcc.ini");
  const std::vector<std::string> kv = {"crystal=8000", "t0.used=1", "t0.value=10", "t0.unit=ms", "t0.clock=5",
                                       "t0.ovf=1"};
  // From a sequence dialog: an interrupt entry writes nothing and leaves the list.
  Generated g = generate(kv, &ini);
  g.builder.HasCaller = true;
  // Entry 1 is placed first, so entry 0 keeps its index. Even when nothing is written, the entry
  // is removed from the list.
  TBuilderPlacement p = g.builder.PlaceItem(1, true, false);
  EXPECT_EQ(p.action, TBuilderPlacement::None);
  EXPECT_EQ(g.builder.Entries.size(), 1u);
  p = g.builder.PlaceItem(0, true, false);
  EXPECT_EQ(p.action, TBuilderPlacement::CallerText);
  // The choices use an interrupt, so the sequence starts by turning interrupts off.
  EXPECT_EQ(p.text.rfind("cli();  // Pas d'interruption pendant l'initialisation\r\n", 0), 0u) << p.text;
  EXPECT_TRUE(g.builder.Entries.empty());

  // Into a flowchart: the sequence ends by enabling interrupts, the routine is a start module.
  g = generate(kv, &ini);
  p = g.builder.PlaceItem(0, true, true);
  EXPECT_EQ(p.action, TBuilderPlacement::SequenceModule);
  EXPECT_TRUE(p.automatic);
  EXPECT_EQ(p.title, "Timer0 ");
  EXPECT_TRUE(p.text.ends_with("\r\nsei();  // Fin initialisation: autoriser interruptions")) << p.text;
  // The routine is still in the list, so this is not the last entry.
  EXPECT_FALSE(p.last);
  // The index is 0 again because placing the sequence moved the routine up.
  p = g.builder.PlaceItem(0, false, true);
  EXPECT_EQ(p.action, TBuilderPlacement::StartModule);
  // The entry's text is taken apart: the name gives the title and the module's name, the second
  // word the vector, and the rest the code.
  EXPECT_EQ(p.title, "Traiter Timer0_Ovr");
  EXPECT_EQ(p.name, "Timer0_Ovr");
  EXPECT_EQ(p.vector, "12");
  EXPECT_EQ(p.text, "TCNT0 = 0xB2;");
  EXPECT_TRUE(p.last);

  // Stand-alone: nothing is ever placed.
  g = generate(kv, &ini, true);
  EXPECT_EQ(g.builder.PlaceItem(0, true, true).action, TBuilderPlacement::None);
  // Sequence, routine and skeleton are all still there: a refused placing removes nothing.
  EXPECT_EQ(g.builder.Entries.size(), 3u);
}

// Reopened on a page, the builder offers neither the entries placed since it was opened nor
// the routine of a vector the page already handles.
TEST(BuilderFrame, AReopenedBuilderOffersOnlyWhatIsLeftToPlace) {
  const IniFile ini(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C Atmel ATmega32 avr-gcc.ini");
  const std::vector<std::string> kv = {"crystal=8000", "t0.used=1", "t0.value=10", "t0.unit=ms", "t0.clock=5",
                                       "t0.ovf=1"};
  Generated g = generate(kv, &ini);
  ASSERT_EQ(g.builder.Entries.size(), 2u);
  ASSERT_EQ(g.builder.Entries[1].kind, kEntryInterrupt);
  // DropPlaced erases from Entries, so a copy is kept to restore the list between the cases.
  const std::vector<TBuilderEntry> all = g.builder.Entries;

  // Vectors are compared as text with the second word of an interrupt entry, here "Timer0_Ovr 12".
  g.builder.VectorsOnPage = {"12"};
  g.builder.DropPlaced();
  ASSERT_EQ(g.builder.Entries.size(), 1u);
  EXPECT_EQ(g.builder.Entries[0].kind, kEntrySequence);

  // Another vector's routine, and a sequence whose second word reads like the vector, stay.
  g.builder.Entries = all;
  // This sequence has 12 as its second word, so it stays only if the kind of entry is checked
  // before the vector.
  g.builder.Entries[0].text = "0 12 DDRB = 0x01;";
  // Vector 11 belongs to neither entry, so both remain; setting 12 below then removes the routine
  // alone.
  g.builder.VectorsOnPage = {"11"};
  g.builder.DropPlaced();
  EXPECT_EQ(g.builder.Entries.size(), 2u);
  g.builder.VectorsOnPage = {"12"};
  g.builder.DropPlaced();
  ASSERT_EQ(g.builder.Entries.size(), 1u);
  EXPECT_EQ(g.builder.Entries[0].kind, kEntrySequence);

  // An entry placed since the opening is gone too.
  g.builder.Entries = all;
  g.builder.VectorsOnPage.clear();
  // Placed entries are recognised by their full text. The vectors are cleared first, so that only
  // this list can remove anything.
  g.builder.Placed = {all[0].text};
  g.builder.DropPlaced();
  ASSERT_EQ(g.builder.Entries.size(), 1u);
  EXPECT_EQ(g.builder.Entries[0].kind, kEntryInterrupt);
}

TEST(BuilderFrame, PortItemsAndMasks) {
  const IniFile ini(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C Atmel ATmega32 avr-gcc.ini");
  EXPECT_EQ(TBuilder::PortItems(&ini),
            (std::vector<std::string>{"PortA 8 bits", "PortB 8 bits", "PortC 8 bits", "PortD 8 bits"}));
  // The port letter decides the notation of the same value: binary for B, hexadecimal for H,
  // decimal for D, where 0xA5 is 165.
  EXPECT_EQ(TBuilder::DdrStr('B', 0xA5), "0b10100101;");
  EXPECT_EQ(TBuilder::DdrStr('H', 0xA5), "0xA5;");
  EXPECT_EQ(TBuilder::DdrStr('D', 0xA5), "165;");
}

}  // namespace
