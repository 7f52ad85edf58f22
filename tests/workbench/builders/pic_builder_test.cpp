// The PIC builder's register values against the device headers of the assembler's
// distribution (register addresses and bit positions from the data sheets), its computed
// values against the data sheets' formulas, and its refusals of unreadable input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "builders/builder.h"
#include "builders/pic_builder.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "support/run_tool.h"

namespace {

const char* kHeaders = "/usr/share/gputils/header/";

// One device header: register addresses and, per register, its bits.
struct Device {
  std::map<std::string, unsigned> registers;
  std::map<std::string, std::map<std::string, unsigned>> bits;
};

Device readDevice(const std::string& name) {
  Device d;
  std::ifstream in(std::string(kHeaders) + name + ".inc");
  std::string line, section;
  bool registerFiles = false;
  const std::regex equ(R"(^(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)')");
  const std::regex bitsHeading(R"(^;-+ (\w+) Bits)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (line.rfind(";----- Register Files", 0) == 0) {
      registerFiles = true;
      section.clear();
    } else if (std::regex_search(line, m, bitsHeading)) {
      registerFiles = false;
      section = m[1];
    } else if (line.rfind(";-----", 0) == 0 && line.find("Bank") == std::string::npos) {
      registerFiles = false;
      section.clear();
    } else if (std::regex_search(line, m, equ)) {
      const unsigned v = static_cast<unsigned>(std::stoul(m[2], nullptr, 16));
      if (registerFiles) d.registers[m[1]] = v;
      else if (!section.empty()) d.bits[section][m[1]] = v;
    }
  }
  return d;
}

bool haveHeaders() { return std::filesystem::exists(std::string(kHeaders) + "p16f877a.inc"); }

// The mask of the named bits of one register.
unsigned bits(const Device& d, const std::string& reg, const std::vector<std::string>& names) {
  unsigned v = 0;
  for (const std::string& n : names) {
    const auto r = d.bits.find(reg);
    EXPECT_TRUE(r != d.bits.end()) << reg;
    if (r == d.bits.end()) continue;
    const auto b = r->second.find(n);
    EXPECT_TRUE(b != r->second.end()) << reg << "." << n;
    if (b != r->second.end()) v |= 1u << b->second;
  }
  return v;
}

TPicChoices choose(const std::vector<std::string>& kv) {
  TPicChoices c;
  for (const std::string& s : kv) {
    const size_t eq = s.find('=');
    EXPECT_TRUE(SetPicChoice(c, s.substr(0, eq), s.substr(eq + 1))) << s;
  }
  return c;
}

struct Generated {
  TPicShown shown;
  TBuilder builder;
  std::string all;  // every page, in page order
};

Generated generate(const std::vector<std::string>& kv, const IniFile* ini = nullptr) {
  Generated g;
  const TPicChoices c = choose(kv);
  g.shown = ComputePic(c);
  g.builder.Init(2, kPicPageCaptions, ini, false, false);
  GeneratePic(c, g.shown, g.builder);
  for (const std::string& b : g.builder.Buffers) g.all += b + "\r";
  return g;
}

// The value written by the last "NAME = 0x.." line, or -1.
int written(const std::string& text, const std::string& name) {
  const std::regex line("(^|\r)" + name + R"( *\|?= *0x([0-9A-F]{2});)");
  int value = -1;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
    value = std::stoi((*it)[2], nullptr, 16);
  return value;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PicBuilder, RegisterValuesMatchTheDeviceHeaders) {
  if (!haveHeaders()) GTEST_SKIP() << "gputils absent";
  const Device f877a = readDevice("p16f877a");
  const Device f877 = readDevice("p16f877");
  const Device f84a = readDevice("p16f84a");
  const Device f628 = readDevice("p16f628");
  struct Case {
    const char* what;
    std::vector<std::string> choices;
    const char* reg;
    unsigned expected;
  };
  const std::vector<Case> cases = {
      // Timer 2: prescaler 1:4, postscaler 1:16, and the timer running.
      {"T2CON", {"controller=PIC16F877", "t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=1", "t2.post=1:16"}, "T2CON",
       bits(f877a, "T2CON", {"T2CKPS0", "TMR2ON", "TOUTPS0", "TOUTPS1", "TOUTPS2", "TOUTPS3"})},
      {"T2CON 1:16", {"t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=2"}, "T2CON",
       bits(f877a, "T2CON", {"T2CKPS1", "TMR2ON"})},
      // Capture and compare modes follow the list.
      {"CCP1 off", {"t2.used=1", "t2.value=1", "t2.unit=ms", "ccp1=0"}, "CCP1CON", 0},
      {"CCP1 falling", {"ccp1=1"}, "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M2"})},
      {"CCP1 rising", {"ccp1=2"}, "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M2", "CCP1M0"})},
      {"CCP1 4th rising", {"ccp1=3"}, "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M2", "CCP1M1"})},
      {"CCP1 16th rising", {"ccp1=4"}, "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M2", "CCP1M1", "CCP1M0"})},
      {"CCP1 compare set", {"ccp1=5"}, "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M3"})},
      {"CCP1 compare clear", {"ccp1=6"}, "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M3", "CCP1M0"})},
      {"CCP1 compare int", {"ccp1=7"}, "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M3", "CCP1M1"})},
      {"CCP1 special event", {"ccp1=8"}, "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M3", "CCP1M1", "CCP1M0"})},
      {"CCP1 PWM, duty low bits 10",
       {"ccp1=PWM", "ccp1.low=10", "t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=1", "pr2=80", "ccpr1=40"},
       "CCP1CON", bits(f877a, "CCP1CON", {"CCP1M3", "CCP1M2", "CCP1X"})},
      {"CCP2 written", {"controller=PIC16F877", "ccp2=2"}, "CCP2CON", bits(f877a, "CCP2CON", {"CCP2M2", "CCP2M0"})},
      {"CCP2 PWM carries the duty bits",
       {"controller=PIC16F877", "ccp2=PWM", "ccp1.low=01", "t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=1",
        "pr2=80", "ccpr1=40"},
       "CCP2CON", bits(f877a, "CCP2CON", {"CCP2M3", "CCP2M2", "CCP2Y"})},
      // The serial port is enabled for either direction, continuous reception for RX only.
      {"RCSTA TX only", {"tx=1", "baud=9600", "brgh=1"}, "RCSTA", bits(f877a, "RCSTA", {"SPEN"})},
      {"RCSTA RX", {"rx=1", "baud=9600", "brgh=1"}, "RCSTA", bits(f877a, "RCSTA", {"SPEN", "CREN"})},
      {"RCSTA RX 9 bits", {"rx=1", "rx9=1", "tx=1", "baud=9600", "brgh=1"}, "RCSTA",
       bits(f877a, "RCSTA", {"SPEN", "RX9", "CREN"})},
      {"TXSTA", {"tx=1", "tx9=1", "baud=9600", "brgh=1"}, "TXSTA", bits(f877a, "TXSTA", {"TX9", "TXEN", "BRGH"})},
      // Converter configuration: the list's entries 7..14 are PCFG 1000..1111.
      {"PCFG 0 / 0", {"adc=1", "adc.config=6"}, "ADCON1", bits(f877a, "ADCON1", {"PCFG2", "PCFG1"})},
      {"PCFG 6 / 2", {"adc=1", "adc.config=7"}, "ADCON1", bits(f877a, "ADCON1", {"PCFG3"})},
      {"PCFG 5 / 1", {"adc=1", "adc.config=9"}, "ADCON1", bits(f877a, "ADCON1", {"PCFG3", "PCFG1"})},
      {"PCFG 1 / 2, right justified", {"adc=1", "adc.config=14", "adc.right=1"}, "ADCON1",
       bits(f877a, "ADCON1", {"ADFM", "PCFG3", "PCFG2", "PCFG1", "PCFG0"})},
      {"ADCON0", {"adc=1", "adc.clock=2", "adc.channel=RE0", "adc.start=1"}, "ADCON0",
       bits(f877a, "ADCON0", {"ADCS1", "CHS2", "CHS0", "GO", "ADON"})},
      // Timer 1 from its oscillator, 1:8, not synchronised.
      {"T1CON", {"t1.used=1", "t1.value=1", "t1.unit=s", "t1.clock=1", "t1.freq=32.768", "t1.prescaler=1:2"}, "T1CON",
       bits(f877a, "T1CON", {"T1CKPS0", "T1OSCEN", "NOT_T1SYNC", "TMR1CS", "TMR1ON"})},
      // Timer 0 on the prescaler's last step, RB0 on falling edges.
      {"OPTION_REG", {"t0.used=1", "t0.value=50", "t0.clock=7", "rb0=Front descendant"}, "OPTION_REG",
       bits(f877a, "OPTION_REG", {"NOT_RBPU", "T0SE", "PS2", "PS1", "PS0"})},
      {"OPTION_REG RA4", {"t0.used=1", "t0.value=1", "t0.unit=ms", "t0.ext=100000", "t0.edge=Montant"}, "OPTION_REG",
       bits(f877a, "OPTION_REG", {"NOT_RBPU", "INTEDG", "T0CS", "PSA", "PS2", "PS1", "PS0"})},
      // Peripheral interrupts need PEIE; the EEPROM write interrupt moves with the controller.
      {"PEIE with PIE1", {"t1.used=1", "t1.value=10", "t1.unit=ms", "t1.ovf=1"}, "INTCON",
       bits(f877a, "INTCON", {"PEIE"})},
      {"PIE1", {"t1.used=1", "t1.value=10", "t1.unit=ms", "t1.ovf=1", "rx=1", "rx.int=1", "baud=9600", "brgh=1"}, "PIE1",
       bits(f877a, "PIE1", {"TMR1IE", "RCIE"})},
      {"EEIE 16F84", {"controller=PIC16F84", "eei=1"}, "INTCON", bits(f84a, "INTCON", {"EEIE"})},
      {"EEIE 16F628", {"controller=PIC16F628", "eei=1"}, "PIE1", bits(f628, "PIE1", {"EEIE"})},
      {"PEIE 16F628", {"controller=PIC16F628", "eei=1"}, "INTCON", bits(f628, "INTCON", {"PEIE"})},
      {"EEIE 16F877", {"controller=PIC16F877", "eei=1"}, "PIE2", bits(f877, "PIE2", {"EEIE"})},
      {"RB0 and port B change", {"rb0=Front montant", "rbi=1"}, "INTCON", bits(f877a, "INTCON", {"INTE", "RBIE"})},
      // SPI slave without and with the /SS pin; I2C master.
      {"SPI slave, SCK", {"controller=PIC16F877", "spi=1", "spi.mode=4"}, "SSPCON", bits(f877a, "SSPCON", {"SSPEN", "SSPM2", "SSPM0"})},
      {"SPI slave, SCK, /SS", {"controller=PIC16F877", "spi=1", "spi.mode=5", "spi.ckp=1"}, "SSPCON", bits(f877a, "SSPCON", {"SSPEN", "CKP", "SSPM2"})},
      {"SPI master Fosc/64", {"controller=PIC16F877", "spi=1", "spi.mode=2"}, "SSPCON", bits(f877a, "SSPCON", {"SSPEN", "SSPM1"})},
      {"I2C master", {"controller=PIC16F877", "i2c=1", "i2c.mode=2"}, "SSPCON", bits(f877a, "SSPCON", {"SSPEN", "SSPM3"})},
      {"I2C slave 7 bits", {"controller=PIC16F877", "i2c=1", "i2c.mode=0"}, "SSPCON", bits(f877a, "SSPCON", {"SSPEN", "SSPM2", "SSPM1"})},
      {"SSPCON2", {"controller=PIC16F877", "i2c=1", "i2c.gencall=1", "i2c.ackinv=1"}, "SSPCON2", bits(f877a, "SSPCON2", {"GCEN", "ACKDT"})},
      // Comparators and reference of the 16F628.
      {"CMCON", {"controller=PIC16F628", "ca=1", "ca.mode=5", "ca.inv2=1", "ca.cis=1"}, "CMCON",
       bits(f628, "CMCON", {"CM2", "CM0", "C2INV", "CIS"})},
      {"VRCON", {"controller=PIC16F628", "ca=1", "ca.ref=3", "ca.refon=1", "ca.low=1"}, "VRCON",
       bits(f628, "VRCON", {"VREN", "VRR", "VR1", "VR0"})},
  };
  for (const Case& k : cases) {
    const Generated g = generate(k.choices);
    EXPECT_EQ(written(g.all, k.reg), static_cast<int>(k.expected)) << k.what << "\n" << g.all;
  }
}

// The converter clock: the frequency shown for each entry of the list is the oscillator divided
// as the ADCS bits written into ADCON0 say (data sheet: 00 Fosc/2, 01 Fosc/8, 10 Fosc/32, 11 RC),
// the bits found where the device header puts them.
TEST(PicBuilder, ConverterClockShownIsTheOneTheAdcsBitsSelect) {
  if (!haveHeaders()) GTEST_SKIP() << "gputils absent";
  const Device f877a = readDevice("p16f877a");
  const unsigned adcs0 = f877a.bits.at("ADCON0").at("ADCS0"), adcs1 = f877a.bits.at("ADCON0").at("ADCS1");
  const struct {
    const char* crystal;
    int entry;
    double khz;  // expected converter clock
  } cases[] = {{"4000", 0, 2000}, {"4000", 1, 500}, {"4000", 2, 125}, {"20000", 0, 10000}, {"20000", 2, 625}};
  const double kDivisors[] = {2, 8, 32};
  for (const auto& k : cases) {
    const Generated g =
        generate({"crystal=" + std::string(k.crystal), "adc=1", "adc.clock=" + std::to_string(k.entry)});
    const int adcon0 = written(g.all, "ADCON0");
    ASSERT_GE(adcon0, 0) << g.all;
    const unsigned value = static_cast<unsigned>(adcon0);
    const unsigned adcs = ((value >> adcs1 & 1) << 1) | (value >> adcs0 & 1);
    ASSERT_LT(adcs, 3u) << k.crystal << " entry " << k.entry;
    const double selected = std::stod(k.crystal) / kDivisors[adcs];
    EXPECT_DOUBLE_EQ(selected, k.khz) << k.crystal << " entry " << k.entry;
    EXPECT_DOUBLE_EQ(std::stod(g.shown.adcClocks[static_cast<size_t>(k.entry)]), k.khz) << k.crystal;
    EXPECT_TRUE(contains(g.all, "// " + g.shown.adcClocks[static_cast<size_t>(k.entry)] + " kHz")) << g.all;
  }
}

// Every register the builder names exists in the chosen controller's device header, at every
// page, with every peripheral asked for: what a controller lacks (ports C to E, the
// synchronous serial port) is not written.
TEST(PicBuilder, EveryWrittenRegisterExistsOnTheDevice) {
  if (!haveHeaders()) GTEST_SKIP() << "gputils absent";
  for (const char* spiOrI2c : {"spi=1", "i2c=1"})
    for (const std::string& controller : kPicControllers) {
      std::string header = "p" + controller.substr(3);  // PIC16F84 -> p16f84
      for (char& ch : header) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      const Device device = readDevice(header);
      const Generated g = generate({"controller=" + controller, "rb0=1", "rbi=1", "porta=1", "portb=2", "portc=3",
                                    "portd=4", "porte=5", "t0.used=1", "t0.ovf=1", "t1.used=1", "t1.value=10",
                                    "t1.unit=ms", "t1.ovf=1", "t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=1",
                                    "t2.ovf=1", "ccp1=PWM", "ccpr1=40", "ccp2=5", "ccp2.int=1", "adc=1",
                                    "adc.channel=RA1", "adc.int=1", "ca=1", "rx=1", "tx=1", "baud=9600", "brgh=1",
                                    spiOrI2c, "i2c.mode=2", "sspadd=9"});
      std::set<std::string> names;
      const std::regex assignment(R"((^|\r)([A-Z0-9_]+) *[|&]?=)");
      for (auto it = std::sregex_iterator(g.all.begin(), g.all.end(), assignment); it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
      EXPECT_GE(names.size(), controller == "PIC16F84" ? 3u : 15u) << controller << "\n" << g.all;
      for (const std::string& n : names) EXPECT_TRUE(device.registers.count(n)) << controller << ": " << n;
    }
}

TEST(PicBuilder, BaudRateGenerator) {
  // Data sheet: SPBRG = Fosc / (64 or 16 x baud) - 1, the rate obtained Fosc / (64 or 16 (SPBRG + 1)):
  // the nearest divisor, and the error against the requested rate (at 9600 baud, 4 MHz and
  // BRGH off, 6 gives 8928.6 baud, 7.0 % off, where 5 gives 10416.7, 8.5 % off).
  struct Case {
    std::vector<std::string> choices;
    const char* spbrg;
    const char* obtained;
    const char* error;
    bool ok;
  };
  const std::vector<Case> cases = {
      {{"crystal=4000", "baud=9600", "rx=1"}, "0x06", "8928.571", "6.994", false},
      {{"crystal=20000", "baud=9600", "rx=1"}, "0x20", "9469.697", "1.357", true},
      {{"crystal=4000", "baud=9600", "rx=1", "brgh=1"}, "0x19", "9615.385", "0.160", true},
      {{"crystal=20000", "baud=19200", "tx=1", "brgh=1"}, "0x40", "19230.769", "0.160", true},
      {{"crystal=4000", "baud=250000", "tx=1", "sync=1"}, "0x03", "250000.000", "0.000", true},
  };
  for (const Case& k : cases) {
    const TPicShown s = ComputePic(choose(k.choices));
    EXPECT_EQ(s.spbrgText, k.spbrg);
    EXPECT_EQ(s.baudObtained, k.obtained);
    EXPECT_EQ(s.baudError, k.error);
    EXPECT_EQ(s.uartOk, k.ok);
    EXPECT_EQ(s.valid, k.ok);
  }
  const Generated g = generate({"crystal=4000", "baud=9600", "rx=1", "brgh=1"});
  EXPECT_TRUE(contains(g.all, "SPBRG = 0x19;  // 9600 Bauds")) << g.all;
}

TEST(PicBuilder, TimersPwmAndClocks) {
  // 4 MHz: instruction clock 1 MHz, timer 0's list from fs / 2 to fs / 256.
  TPicShown s = ComputePic(choose({"crystal=4000"}));
  EXPECT_EQ(s.fs, 1000000u);
  EXPECT_EQ(s.fsText, "1000");
  EXPECT_EQ(s.t0Clocks.front(), "500000");
  EXPECT_EQ(s.t0Clocks.back(), "3906");
  // Timer 2 uses its own prescaler, whatever timer 0's clock.
  for (const char* t0 : {"t0.clock=0", "t0.clock=7"}) {
    s = ComputePic(choose({t0, "t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=1"}));
    EXPECT_EQ(s.timers[2].adopted, "06") << t0;  // 256 - 1000 / 4
    s = ComputePic(choose({t0, "t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=2"}));
    EXPECT_EQ(s.timers[2].adopted, "C2") << t0;  // 256 - 62.5
  }
  // PWM period (PR2 + 1) x 4 Tosc x prescaler: 81 x 16 µs; duty (CCPR1L:DC1B) / 4 (PR2 + 1).
  s = ComputePic(choose({"ccp1=PWM", "t2.used=1", "t2.value=1", "t2.unit=ms", "t2.clock=2", "pr2=80", "ccpr1=40"}));
  EXPECT_TRUE(s.pwmEnabled);
  EXPECT_EQ(s.pwmPeriod, "1.296");
  EXPECT_EQ(s.pwmFrequency, "771.605");
  EXPECT_EQ(s.pwmDuty, "0.494");
  s = ComputePic(choose({"ccp1=PWM", "t2.used=1", "t2.value=1", "t2.unit=ms", "pr2=80", "ccpr1=100"}));
  EXPECT_EQ(s.pwmPeriod, "Infinie");
  // Both units in PWM: the group stays off.
  s = ComputePic(choose({"controller=PIC16F877", "ccp1=PWM", "ccp2=PWM", "t2.used=1", "t2.value=1", "t2.unit=ms"}));
  EXPECT_FALSE(s.pwmEnabled);
  // Timer 1: 65536 - 0.01 x 1 MHz / 1.
  s = ComputePic(choose({"t1.used=1", "t1.value=10", "t1.unit=ms"}));
  EXPECT_EQ(s.timers[1].adopted + s.timers[1].adoptedLow, "D8F0");
  // Reference: low range VR/24 Vdd, high range Vdd/4 + VR/32 Vdd.
  s = ComputePic(choose({"controller=PIC16F628", "ca.refon=1", "ca.low=1", "vdd=5,00"}));
  EXPECT_EQ(s.references[15], "3.125");
  s = ComputePic(choose({"controller=PIC16F628", "ca.refon=1", "vdd=5,00"}));
  EXPECT_EQ(s.references[0], "1.250");
  EXPECT_EQ(s.references[15], "3.594");
  // SPI master Fosc/4 is the instruction clock; I2C master Fosc / (4 (SSPADD + 1)).
  s = ComputePic(choose({"spi.mode=0", "i2c.mode=2", "sspadd=9"}));
  EXPECT_EQ(s.spiFrequency, "1000000");
  EXPECT_EQ(s.scl, "100000");
}

TEST(PicBuilder, RefusalsWriteNoWrongValue) {
  struct Case {
    std::vector<std::string> choices;
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {{"crystal=abc", "t0.used=1"}, "Fréquence du quartz incorrecte"},
      {{"crystal=0", "rx=1", "baud=9600"}, "Fréquence du quartz incorrecte"},
      {{"t0.used=1", "t0.value=vite"}, "Timer 0 : la valeur \"vite\""},
      {{"porta=300"}, "PortA : la valeur \"300\" n'est pas un nombre de 0 à 255"},
      {{"rx=1", "baud=neuf"}, "Vitesse de transmission incorrecte"},
      {{"tx=1", "baud=2000000"}, "Vitesse de 2000000 bauds impossible"},
      {{"ccp1=PWM", "t2.used=1", "t2.value=1", "t2.unit=ms", "pr2=300"}, "PR2 : la valeur \"300\""},
      {{"ccp1=5", "ccp1.value=XYZ"}, "CCP1 : la valeur de comparaison"},
      {{"controller=PIC16F877", "i2c=1", "i2c.mode=2", "sspadd=200"}, "SSPADD : la valeur \"200\""},
  };
  for (const Case& k : cases) {
    const TPicShown s = ComputePic(choose(k.choices));
    ASSERT_FALSE(s.errors.empty()) << k.refusal;
    EXPECT_TRUE(contains(s.errors.front(), k.refusal)) << s.errors.front();
    EXPECT_FALSE(s.valid) << k.refusal;
  }
  // With the crystal at 0 no rate can be obtained: nothing computed, no SPBRG line.
  const Generated g = generate({"crystal=0", "rx=1", "baud=9600"});
  EXPECT_FALSE(g.shown.baudComputed);
  EXPECT_FALSE(contains(g.all, "SPBRG")) << g.all;
}

TEST(PicBuilder, PagesCaseEntriesAndLabels) {
  // The 16F84 writes pages 0 to 2 only.
  Generated g = generate({"controller=PIC16F84", "t0.used=1", "t1.used=1", "t1.value=10", "t1.unit=ms", "rx=1"});
  EXPECT_FALSE(contains(g.all, "T1CON")) << g.all;
  EXPECT_TRUE(contains(g.all, "TMR0 = 0x")) << g.all;
  // Register case off: the closing lines and the entries in lower case.
  g = generate({"regmaj=0", "t0.used=1", "t0.ovf=1", "rb0=Front descendant"});
  EXPECT_TRUE(contains(g.builder.Buffers[0], "\roption_reg = 0x")) << g.builder.Buffers[0];
  EXPECT_TRUE(contains(g.builder.Buffers[0], "\rintcon = 0x")) << g.builder.Buffers[0];
  bool entry = false;
  for (const TBuilderEntry& e : g.builder.Entries) entry = entry || e.text.rfind("T0overf t0if tmr0 = 0x", 0) == 0;
  EXPECT_TRUE(entry);
  g = generate({"t0.used=1", "t0.ovf=1"});
  entry = false;
  for (const TBuilderEntry& e : g.builder.Entries) entry = entry || e.text.rfind("T0overf T0IF TMR0 = 0x", 0) == 0;
  EXPECT_TRUE(entry);
  // I2C master writes SSPADD, slaves do not.
  g = generate({"controller=PIC16F877", "i2c=1", "i2c.mode=2"});
  EXPECT_TRUE(contains(g.all, "SSPCON = 0x28;")) << g.all;
  EXPECT_TRUE(contains(g.all, "SSPADD = 127;")) << g.all;
  g = generate({"controller=PIC16F877", "i2c=1", "i2c.mode=0"});
  EXPECT_FALSE(contains(g.all, "SSPADD")) << g.all;
  // The PWM lines carry their own comments; the converter's third channel is RA2.
  g = generate({"ccp1=PWM", "t2.used=1", "t2.value=1", "t2.unit=ms", "pr2=80", "ccpr1=40"});
  EXPECT_TRUE(contains(g.all, "CCPR1L = 40;  // Rapport cyclique: ")) << g.all;
  EXPECT_TRUE(contains(g.all, "PR2    = 80;  // Fréquence PWM: ")) << g.all;
  EXPECT_EQ(kPicAdcChannels[2], "RA2");
  EXPECT_EQ(kPicComparatorModes[3], "Référence commune aux 2 comparateurs");
  EXPECT_EQ(PicSetBit(true, 3, 1), ".3 = 1");
  EXPECT_EQ(PicSetBit(false, 3, 1), " |= 0x08");
  EXPECT_EQ(PicSetBit(false, 3, 0), " &= 0xF7");
}

// --- the register values at the end of what the builder writes ---------------------------------

// A register of the controller as the written lines leave it: the bits written so far and
// their values.
struct Register {
  unsigned value = 0, known = 0;
  int writes = 0;
};

// Runs the register lines of text in order (comments and headings skipped): "R = v;",
// "R |= v;", "R &= v;" and "R.n = v;", v in hexadecimal, binary or decimal. Every other line
// is a failure.
std::map<std::string, Register> runLines(const std::string& text) {
  std::map<std::string, Register> regs;
  const std::regex statement(R"(^(\w+)(\.([0-7]))? *(\|=|&=|=) *(0x[0-9A-Fa-f]+|0b[01]+|[0-9]+) *;$)");
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line, '\r')) {
    if (const size_t at = line.find("//"); at != std::string::npos) line.erase(at);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
    while (!line.empty() && (line.front() == ' ' || line.front() == '\n' || line.front() == '\t')) line.erase(0, 1);
    if (line.empty() || line.rfind("/*", 0) == 0) continue;
    std::smatch m;
    if (!std::regex_match(line, m, statement)) {
      ADD_FAILURE() << "not a register line: " << line;
      continue;
    }
    const std::string digits = m[5];
    const unsigned v = digits.rfind("0x", 0) == 0   ? static_cast<unsigned>(std::stoul(digits.substr(2), nullptr, 16))
                       : digits.rfind("0b", 0) == 0 ? static_cast<unsigned>(std::stoul(digits.substr(2), nullptr, 2))
                                                    : static_cast<unsigned>(std::stoul(digits));
    EXPECT_LE(v, 255u) << line;
    Register& r = regs[m[1]];
    ++r.writes;
    const std::string op = m[4];
    if (m[2].matched) {
      const unsigned bit = 1u << std::stoi(m[3]);
      r.value = v ? r.value | bit : r.value & ~bit;
      r.known |= bit;
    } else if (op == "=") {
      r.value = v & 255;
      r.known = 255;
    } else if (op == "|=") {
      r.value |= v;
      r.known |= v & 255;
    } else {
      r.value &= v;
      r.known |= ~v & 255;
    }
  }
  return regs;
}

// What a page's choices ask of a register at the end: the bits of mask at value.
struct Demand {
  std::string reg;
  unsigned mask, value;
};

// One page's choices on a PIC16F877A at 20 MHz and what they ask of the registers, whatever
// the other pages choose.
struct PageChoice {
  const char* page;
  std::vector<std::string> choices;
  std::vector<Demand> demands;
};

std::vector<PageChoice> pageChoices(const Device& d, const std::string& pullUpLine) {
  auto b = [&d](const char* reg, std::vector<std::string> names) { return bits(d, reg, names); };
  const unsigned ps = b("OPTION_REG", {"PS2", "PS1", "PS0"});
  // Timer 0 at 200 Hz on Fosc / 4 / 256; timer 1 10 ms on Fosc / 4 / 8; 9600 baud with BRGH.
  const unsigned tmr0 = 256 - static_cast<unsigned>(std::lround(20e6 / 4 / 256 / 200));
  const unsigned tmr1 = 65536 - static_cast<unsigned>(std::lround(0.010 * 20e6 / 4 / 8));
  const unsigned spbrg = static_cast<unsigned>(std::lround(20e6 / (16 * 9600.0) - 1));
  return {
      {"interruptions",
       {"rb0=Front descendant", "rbi=1"},
       {{"OPTION_REG", b("OPTION_REG", {"INTEDG"}), 0}, {"INTCON", b("INTCON", {"INTE", "RBIE"}), b("INTCON", {"INTE", "RBIE"})}}},
      {"ports",
       {"portb=3", "ddr=TRISB = 0b11111100;  // Direction de données pour PORTB", "ddr=" + pullUpLine,
        "ddr=TRISA = 0b11101111;  // Direction de données pour PORTA"},
       {{"OPTION_REG", b("OPTION_REG", {"NOT_RBPU"}), 0},
        {"TRISB", 0xFF, 0xFC},
        {"PORTB", 0xFF, 0x03},
        {"TRISA", 0xFF & ~1u, 0xEE}}},
      {"timer 0",
       {"t0.used=1", "t0.value=200", "t0.unit=Hz", "t0.clock=7", "t0.ovf=1"},
       {{"OPTION_REG", b("OPTION_REG", {"T0CS", "PSA"}) | ps, ps},
        {"TMR0", 0xFF, tmr0},
        {"INTCON", b("INTCON", {"T0IE"}), b("INTCON", {"T0IE"})}}},
      {"timer 1",
       {"t1.used=1", "t1.value=10", "t1.unit=ms", "t1.prescaler=1:8", "t1.ovf=1"},
       {{"T1CON", b("T1CON", {"T1CKPS1", "T1CKPS0", "TMR1CS", "TMR1ON"}), b("T1CON", {"T1CKPS1", "T1CKPS0", "TMR1ON"})},
        {"TMR1H", 0xFF, tmr1 >> 8},
        {"TMR1L", 0xFF, tmr1 & 255},
        {"PIE1", b("PIE1", {"TMR1IE"}), b("PIE1", {"TMR1IE"})},
        {"INTCON", b("INTCON", {"PEIE"}), b("INTCON", {"PEIE"})}}},
      {"timer 2 and PWM",
       {"t2.used=1", "t2.value=2000", "t2.unit=Hz", "t2.clock=2", "ccp1=PWM", "pr2=80", "ccpr1=40"},
       {{"T2CON", 0x7F, b("T2CON", {"TMR2ON", "T2CKPS1"})},
        {"CCP1CON", b("CCP1CON", {"CCP1M3", "CCP1M2"}), b("CCP1CON", {"CCP1M3", "CCP1M2"})},
        {"PR2", 0xFF, 80},
        {"CCPR1L", 0xFF, 40}}},
      {"converter",
       {"adc=1", "adc.channel=RA0", "adc.clock=2", "adc.config=1", "adc.int=1"},
       {{"ADCON0", b("ADCON0", {"ADCS1", "ADCS0", "CHS2", "CHS1", "CHS0", "ADON"}), b("ADCON0", {"ADCS1", "ADON"})},
        {"ADCON1", b("ADCON1", {"PCFG3", "PCFG2", "PCFG1", "PCFG0"}), b("ADCON1", {"PCFG0"})},
        {"TRISA", 1, 1},
        {"PIE1", b("PIE1", {"ADIE"}), b("PIE1", {"ADIE"})},
        {"INTCON", b("INTCON", {"PEIE"}), b("INTCON", {"PEIE"})}}},
      {"USART",
       {"rx=1", "tx=1", "baud=9600", "brgh=1", "rx.int=1"},
       {{"TXSTA", b("TXSTA", {"TXEN", "SYNC", "BRGH"}), b("TXSTA", {"TXEN", "BRGH"})},
        {"RCSTA", b("RCSTA", {"SPEN", "CREN"}), b("RCSTA", {"SPEN", "CREN"})},
        {"SPBRG", 0xFF, spbrg},
        {"PIE1", b("PIE1", {"RCIE"}), b("PIE1", {"RCIE"})}}},
      {"SPI",
       {"spi=1", "spi.mode=0", "spi.int=1"},
       {{"SSPCON", b("SSPCON", {"SSPEN", "SSPM3", "SSPM2", "SSPM1", "SSPM0"}), b("SSPCON", {"SSPEN"})},
        {"PIE1", b("PIE1", {"SSPIE"}), b("PIE1", {"SSPIE"})}}},
  };
}

// Every choice of every page is in force once the whole initialisation has run, for every
// combination of used pages, whether the pages make one sequence or one each placed in the
// list's order or the reverse; a register written twice is always one that some page's
// choices pin down.
TEST(PicBuilder, EveryPageChoiceHoldsAtTheEndOfTheSequence) {
  if (!haveHeaders()) GTEST_SKIP() << "gputils absent";
  const Device d = readDevice("p16f877a");
  for (const char* pullUp : {"OPTION_REG &= 0x7F;  // /RBPU à 0 : résistances de tirage", "OPTION_REG.7 = 0;"}) {
    const std::vector<PageChoice> pages = pageChoices(d, pullUp);
    for (unsigned set = 1; set < (1u << pages.size()); ++set) {
      std::vector<std::string> kv = {"controller=PIC16F877A", "crystal=20000"};
      std::string names;
      for (size_t p = 0; p < pages.size(); ++p)
        if (set & (1u << p)) {
          kv.insert(kv.end(), pages[p].choices.begin(), pages[p].choices.end());
          names += std::string(pages[p].page) + ", ";
        }
      const TPicChoices c = choose(kv);
      const TPicShown shown = ComputePic(c);
      ASSERT_TRUE(shown.valid) << names;
      for (int placing = 0; placing < 3; ++placing) {
        TBuilder builder;
        builder.Init(2, kPicPageCaptions, nullptr, false, false);
        builder.OneSeqPerPage = placing > 0;
        GeneratePic(c, shown, builder);
        std::string text;
        std::vector<std::string> sequences;
        for (const TBuilderEntry& e : builder.Entries)
          if (e.kind == kEntrySequence) sequences.push_back(builder.ItemText(static_cast<int>(&e - &builder.Entries[0]), true));
        if (placing == 2) std::reverse(sequences.begin(), sequences.end());
        for (const std::string& q : sequences) text += q + "\r";
        const std::map<std::string, Register> regs = runLines(text);
        std::set<std::string> demanded;
        for (size_t p = 0; p < pages.size(); ++p) {
          if (!(set & (1u << p))) continue;
          for (const Demand& want : pages[p].demands) {
            demanded.insert(want.reg);
            const auto r = regs.find(want.reg);
            ASSERT_TRUE(r != regs.end()) << pages[p].page << ": " << want.reg << " not written\n" << text;
            EXPECT_EQ(r->second.known & want.mask, want.mask) << pages[p].page << ": " << want.reg << "\n" << text;
            EXPECT_EQ(r->second.value & want.mask, want.value)
                << pages[p].page << ": " << want.reg << " with " << names << "placing " << placing << "\n" << text;
          }
        }
        for (const auto& [name, r] : regs) {
          if (r.writes > 1) {
            EXPECT_TRUE(demanded.count(name)) << name << " written twice, pinned by no page\n" << text;
          }
        }
      }
    }
  }
}

// Register lines for the 16F877A made into the assembler's instructions: every name is one of
// the device's registers and every value fits.
std::string assemblyOf(const std::string& text) {
  std::string out = "\tlist p=16f877a\n\t#include <p16f877a.inc>\n\terrorlevel -302\n\torg 0\n";
  const std::regex statement(R"(^(\w+)(\.([0-7]))? *(\|=|&=|=) *(0x[0-9A-Fa-f]+|0b[01]+|[0-9]+) *;$)");
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line, '\r')) {
    if (const size_t at = line.find("//"); at != std::string::npos) line.erase(at);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.erase(0, 1);
    if (line.empty() || line.rfind("/*", 0) == 0) continue;
    std::smatch m;
    if (!std::regex_match(line, m, statement)) {
      ADD_FAILURE() << "not a register line: " << line;
      continue;
    }
    const std::string reg = m[1], op = m[4];
    std::string v = m[5];
    if (v.rfind("0b", 0) == 0) v = "B'" + v.substr(2) + "'";
    else if (v.rfind("0x", 0) != 0) v = "D'" + v + "'";
    out += "\tbanksel " + reg + "\n";
    if (m[2].matched) {
      out += std::string(v == "D'0'" ? "\tbcf " : "\tbsf ") + reg + ", " + std::string(m[3]) + "\n";
      continue;
    }
    out += "\tmovlw " + v + "\n";
    out += op == "=" ? "\tmovwf " + reg + "\n" : (op == "|=" ? "\tiorwf " : "\tandwf ") + reg + ", F\n";
  }
  return out + "\tend\n";
}

TEST(PicBuilder, RegisterLinesAssembleForThe16F877A) {
  const char* gpasm = "/usr/bin/gpasm";
  if (!std::filesystem::exists(gpasm) || !haveHeaders()) GTEST_SKIP() << "gputils absent";
  const Device d = readDevice("p16f877a");
  TempDir dir;
  for (const char* pullUp : {"OPTION_REG &= 0x7F;", "OPTION_REG.7 = 0;"}) {
    std::vector<std::string> kv = {"controller=PIC16F877A", "crystal=20000"};
    for (const PageChoice& p : pageChoices(d, pullUp)) kv.insert(kv.end(), p.choices.begin(), p.choices.end());
    for (const char* i2c : {"", "i2c"}) {
      std::vector<std::string> all = kv;
      if (*i2c) all.insert(all.end(), {"spi=0", "i2c=1", "i2c.mode=2", "sspadd=49", "i2c.gencall=1"});
      const Generated g = generate(all);
      const std::string text = g.builder.SequenceText(' ', false);
      const std::string source = assemblyOf(text);
      ASSERT_TRUE(writeFileAtomic(dir.file("init.asm"), source));
      const ToolRun r = runProgram(gpasm, {"-c", "-o", dir.file("init.o"), dir.file("init.asm")});
      EXPECT_EQ(r.code, 0) << r.out << r.err << "\n" << source;
      EXPECT_EQ((r.out + r.err).find("Warning"), std::string::npos) << r.out << r.err << "\n" << source;
      EXPECT_EQ((r.out + r.err).find("Error"), std::string::npos) << r.out << r.err << "\n" << source;
      EXPECT_GE(std::count(source.begin(), source.end(), '\n'), 60) << source;
    }
  }
}

// The hint before any entry is shown says what a left click on a sequence entry does: placed
// at the insertion point when the page has one, handed over to be dropped by hand otherwise.
TEST(PicBuilder, HintSaysWhatALeftClickDoes) {
  for (const bool insertPoint : {true, false}) {
    Generated g = generate({"t0.used=1"});
    ASSERT_FALSE(g.builder.Entries.empty());
    const std::string hint = g.builder.IntroText(insertPoint);
    const TBuilderPlacement p = g.builder.PlaceItem(0, true, insertPoint);
    ASSERT_EQ(p.action, TBuilderPlacement::SequenceModule);
    EXPECT_EQ(contains(hint, "Cliquer gauche pour les placer automatiquement"), p.automatic) << hint;
    EXPECT_TRUE(contains(hint, "manuellement")) << hint;
  }
}

TEST(PicBuilder, ToolPrintsTheBaudRateGenerator) {
  ToolRun r = runPlexoTool({"pic-builder", "crystal=4000", "baud=9600", "rx=1", "tx=1", "brgh=1"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "spbrg=25 (0x19) obtenu=9615.385 bauds erreur=0.160 % (valide)")) << r.out;
  r = runPlexoTool({"pic-builder", "crystal=4000", "baud=9600", "rx=1", "tx=1", "brgh=0"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(contains(r.out, "spbrg=6 (0x06) obtenu=8928.571 bauds erreur=6.994 % (invalide, rouge)")) << r.out;
  EXPECT_EQ(runPlexoTool({"pic-builder", "nimporte=1"}).code, 2);
}

}  // namespace

namespace {

// Each interrupt routine clears the flag that raised it, the flag being word 2 of its entry:
// by the bit's name ("INTCONbits.T0IF = 0;") or by a mask that clears that bit and no other,
// checked against the controller's device header. Transmit and receive flags are cleared by
// the hardware: their routines clear nothing.
TEST(PicBuilder, EveryInterruptRoutineClearsItsOwnFlag) {
  if (!haveHeaders()) GTEST_SKIP() << "gputils absent";
  const std::vector<std::string> sources = {
      "rb0=Front descendant", "rbi=1", "eei=1", "t0.used=1", "t0.value=10", "t0.unit=ms", "t0.ovf=1",
      "t1.used=1", "t1.value=10", "t1.unit=ms", "t1.ovf=1", "t2.used=1", "t2.value=1", "t2.unit=ms", "t2.ovf=1",
      "ccp1=5", "ccp1.value=1234", "ccp1.int=1", "ccp2=5", "ccp2.value=1234", "ccp2.int=1", "rx=1", "tx=1",
      "baud=9600", "brgh=1", "rx.int=1", "tx.int=1", "spi=1", "spi.int=1"};
  const struct {
    const char* controller;
    const char* device;
    std::vector<std::string> converterOrComparator;
    unsigned routines;  // that clear a flag
  } cases[] = {
      {"PIC16F877A", "p16f877a", {"adc=1", "adc.int=1"}, 10},
      {"PIC16F84", "p16f84a", {}, 4},
      {"PIC16F628", "p16f628a", {"ca=1", "ca.int=1", "vdd=5"}, 8},  // no SPI on this one
  };
  const std::regex byBit(R"(^(\w+)bits\.(\w+) = 0;$)");
  const std::regex byMask(R"(^(\w+) &= 0x([0-9A-F]{2});$)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controller);
    const Device device = readDevice(c.device);
    std::vector<std::string> kv = sources;
    kv.push_back(std::string("controller=") + c.controller);
    kv.insert(kv.end(), c.converterOrComparator.begin(), c.converterOrComparator.end());
    const Generated g = generate(kv);
    unsigned cleared = 0;
    for (const TBuilderEntry& e : g.builder.Entries) {
      if (e.kind != kEntryInterrupt) continue;
      SCOPED_TRACE(e.text);
      std::string flag = e.text.substr(e.text.find(' ') + 1);
      flag = flag.substr(0, flag.find(' '));
      for (char& ch : flag) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      const size_t br = e.text.rfind('\r');
      const std::string last = br == std::string::npos ? std::string() : e.text.substr(br + 1);
      if (flag == "TXIF" || flag == "RCIF") {
        EXPECT_EQ(br, std::string::npos);
        continue;
      }
      std::smatch m;
      if (std::regex_match(last, m, byBit)) {
        EXPECT_EQ(m[2].str(), flag);
        EXPECT_EQ(device.bits.count(m[1].str()), 1u) << m[1];
        EXPECT_EQ(device.bits.at(m[1].str()).count(flag), 1u);
      } else if (std::regex_match(last, m, byMask)) {
        std::string reg = m[1];
        for (char& ch : reg) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(255u - std::stoul(m[2], nullptr, 16), bits(device, reg, {flag}));
      } else {
        ADD_FAILURE() << "no flag cleared";
        continue;
      }
      ++cleared;
    }
    EXPECT_EQ(cleared, c.routines);
  }
}

}  // namespace
