/*
 * Turns the choices made for a PIC controller into the register lines that initialise it.
 * ComputePic first converts typed texts and list positions into reload values, frequencies, error
 * messages and page marks; GeneratePic then writes the pages from the same choices and those
 * results, so both must describe the same state. Bits of OPTION_REG, INTCON, PIE1 and PIE2 come
 * from several pages, are gathered in local masks and are written last, on page 0. SetPicChoice
 * fills the choices by key instead. Lists are stored as positions, and many positions go straight
 * into register fields, so the order of the entries matters.
 */
#include "builders/pic_builder.h"

#include <algorithm>
#include <cmath>

#include "builders/avr_builder.h"
#include "common/common_services.h"
#include "common/numbers.h"
#include "common/string_utils.h"

// The position is the controller number that isF84, isF62x, hasCcp2, PicHasMssp and PicPortCount
// compare with fixed limits. Inserting or moving a name changes which peripherals a chip is given.
const std::vector<std::string> kPicControllers = {"PIC16F84",  "PIC16F627", "PIC16F628", "PIC16F870", "PIC16F871",
                                                  "PIC16F873", "PIC16F874", "PIC16F876", "PIC16F877", "PIC16F877A"};
// The position is the page number used for the marks and for the generated lines: page 2 is timer
// 0, page 7 is SPI and I2C.
const std::vector<std::string> kPicPageCaptions = {"CPU Horloge Inter", "Ports",  "Timer0", "Timer1",
                                                   "Timer2",            "Analog", "UART",   "SPI_I2C"};
// Entry 0 requests no interrupt, 1 clears the edge bit of OPTION_REG and 2 keeps it set.
const std::vector<std::string> kPicRb0Edges = {"Rien", "Front descendant", "Front montant"};
const std::vector<std::string> kPicRa4Edges = {"Montant", "Descendant"};
const std::vector<std::string> kPicT1Clocks = {"Horloge système", "Oscillateur du timer 1"};
// The position is both the register field and the shift applied to the clock: entry 3 divides by 1
// << 3 = 8.
const std::vector<std::string> kPicT1Prescalers = {"1:1", "1:2", "1:4", "1:8"};
const std::vector<std::string> kPicT2Postscalers = {"1:1", "1:2",  "1:3",  "1:4",  "1:5",  "1:6",  "1:7",  "1:8",
                                                    "1:9", "1:10", "1:11", "1:12", "1:13", "1:14", "1:15", "1:16"};
// Entries 1 to 4 capture, 5 to 8 compare and need a compare value, and 9 is PWM. These limits are
// tested as numbers in ComputePic and GeneratePic.
const std::vector<std::string> kPicCcpModes = {"Tout Désactiver",
                                               "Capturer tous fronts descendants",
                                               "Capturer tous fronts montants",
                                               "Capturer 1 front montant sur 4",
                                               "Capturer 1 front montant sur 16",
                                               "Comparer, placer sortie à 1",
                                               "Comparer, placer sortie à 0",
                                               "Comparer, inter seulement",
                                               "Comparer, action spéciale",
                                               "PWM"};
const std::vector<std::string> kPicCcpLowBits = {"00", "01", "10", "11"};
const std::vector<std::string> kPicComparatorModes = {"Sorties non reliées",
                                                      "3 entrées multiplexées vers 2 comparateurs",
                                                      "4 entrées multiplexées vers 2 comparateurs",
                                                      "Référence commune aux 2 comparateurs",
                                                      "2 comparateurs indépendants",
                                                      "1 comparateur, entrées  indépendantes",
                                                      "2 comparateurs avec référence commune",
                                                      "Entrées et sorties non reliées"};
const std::vector<std::string> kPicAdcChannels = {"RA0", "RA1", "RA2", "RA3", "RA5", "RE0", "RE1", "RE2"};
// The position goes through kPcfg because the list skips a duplicate code: entry 7, "6 / 2", is
// written as 8.
const std::vector<std::string> kPicAdcConfigs = {"8 / 0", "7 / 1", "5 / 0", "4 / 1", "3 / 0", "2 / 1", "0 / 0", "6 / 2",
                                                 "6 / 0", "5 / 1", "4 / 2", "3 / 2", "2 / 2", "1 / 0", "1 / 2"};
// The position goes through kSpiModes, as the two slave entries are in the opposite order to their
// codes: entry 4 gives 5 and entry 5 gives 4.
const std::vector<std::string> kPicSpiModes = {"Master,  Fosc/4",    "Master,  Fosc/16", "Master,  Fosc/64",
                                               "Master,  TMR2out/2", "Slave, SCK",       "Slave, SCK, /SS"};
const std::vector<std::string> kPicI2cModes = {"Esclave avec adresse sur 7 bits",
                                               "Esclave avec adresse sur 10 bits",
                                               "Maître : fréquence par SSPADD",
                                               "Esclave forcé à l’état de repos",
                                               "Maître, adresse 7 bits, inter S et P",
                                               "Maître, adresse 10 bits, inter S et P"};

namespace {

// Timer 2's prescaler for each entry of its clock list (T2CKPS 00, 01, 1x).
const uint32_t kT2Prescalers[] = {1, 4, 16};
// SSPM for each SPI entry: master Fosc/4, /16, /64, TMR2 output / 2; slave with the /SS pin
// as a plain pin (0101), slave with /SS (0100).
const uint32_t kSpiModes[] = {0, 1, 2, 3, 5, 4};
// PCFG for each entry of the configuration list: 0110 and 0111 are the same ("0 / 0").
const uint32_t kPcfg[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
// The converter's channel pins: port letter and bit.
const char kChannelPorts[] = {'A', 'A', 'A', 'A', 'A', 'E', 'E', 'E'};
// Runs parallel to kChannelPorts and kPicAdcChannels. Channel 4 is bit 5 of port A, since RA4 is
// not an analog pin, and channels 5 to 7 are on port E.
const int kChannelBits[] = {0, 1, 2, 3, 5, 0, 1, 2};

// A negative controller, with nothing selected, is treated as the 16F84, the chip with the fewest
// peripherals.
bool isF84(const TPicChoices& c) { return c.controller <= 0; }
bool isF62x(const TPicChoices& c) { return c.controller == 1 || c.controller == 2; }
// The 16F873, 874, 876 and 877 have the second capture/compare/PWM unit.
bool hasCcp2(const TPicChoices& c) { return c.controller >= 5; }
// Port 0 is A. For the 16F870 the count is 3, so index 3, port D, is refused.
bool hasPort(const TPicChoices& c, size_t i) { return static_cast<int>(i) < PicPortCount(c.controller); }

// The OPTION_REG writes among the direction lines (the pull-ups' /RBPU, one bit or a mask)
// applied to option: the closing OPTION_REG line, written after them, keeps them in force.
// False when there is none.
bool foldOptionWrites(const std::string& lines, uint32_t& option) {
  bool found = false;
  // Lines are applied in their written order, as the chip would execute them, so a later write to
  // the same bit wins. Starting from 255, a line that clears bit 7 leaves 127. A plain assignment
  // to the whole register is not folded.
  for (std::string line : TextToLines(lines)) {
    if (const size_t at = line.find("//"); at != std::string::npos) line.erase(at);
    line = TrimAll(line);
    const std::string name = "option_reg";
    // The name is compared without regard to case, because PicReg may have written it in capitals.
    // A line holding nothing after the name has no operation to apply.
    if (line.size() <= name.size() || LowerCaseAnsi(line.substr(0, name.size())) != name) continue;
    std::string rest = TrimAll(line.substr(name.size()));
    if (!rest.empty() && rest.back() == ';') rest = TrimAll(rest.substr(0, rest.size() - 1));
    int64_t v = 0;
    if (rest.size() > 1 && rest[0] == '.') {
      // ".bit = value"
      const size_t eq = rest.find('=');
      int64_t bit = 0;
      if (eq == std::string::npos || !ReadTypedInt(rest.substr(1, eq - 1), bit) || bit < 0 || bit > 7 ||
          !ReadTypedInt(rest.substr(eq + 1), v))
        continue;
      option = v ? option | (1u << bit) : option & ~(1u << bit);
    } else if (rest.rfind("&=", 0) == 0 && ReadTypedInt(rest.substr(2), v)) {
      option &= static_cast<uint32_t>(v);
    } else if (rest.rfind("|=", 0) == 0 && ReadTypedInt(rest.substr(2), v)) {
      option |= static_cast<uint32_t>(v);
    } else {
      continue;
    }
    // Keeps the result within the register's eight bits, whatever the size of the number read
    // after the operator.
    option &= 255;
    found = true;
  }
  return found;
}

// Hexadecimal digits only (an optional "0x" or "$" first); false when unreadable.
bool readHex(const std::string& text, uint32_t& value) {
  std::string t = TrimAll(text);
  if (t.rfind("0x", 0) == 0 || t.rfind("0X", 0) == 0) t.erase(0, 2);
  else if (!t.empty() && t[0] == '$') t.erase(0, 1);
  // These tests also protect the std::stoul below, which throws on text without digits; at most
  // eight digits also fit 32 bits.
  if (t.empty() || t.size() > 8 || t.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  value = static_cast<uint32_t>(std::stoul(t, nullptr, 16));
  return true;
}

// A byte typed in decimal or any notation, from low to high; false with a refusal.
bool readByte(const std::string& text, int64_t low, int64_t high, int64_t& value, const std::string& what,
              std::vector<std::string>& errors, bool report) {
  // The range is tested even when report is false; the caller then learns of the failure without a
  // message, for an entry whose peripheral is not in use.
  if (ReadTypedInt(text, value) && value >= low && value <= high) return true;
  if (report)
    errors.push_back(what + " : la valeur \"" + text + "\" n'est pas un nombre de " + std::to_string(low) + " à " +
                     std::to_string(high));
  return false;
}

// Keeps the low byte only, so a 16-bit value has to be split by the caller, as reload does with n
// >> 8.
std::string h(uint32_t v) { return HexText(v & 255, 2); }

// The reload n of a counter of size top counting at clock Hz for the requested period.
void reload(TPicTimerShown& s, int unit, double clock, uint32_t top, int digits, int errorDecimals) {
  // Everything is emptied first, so a period that cannot be reached leaves adopted empty.
  // ComputePic's validity test and GeneratePic's timer 2 line rely on that emptiness.
  s.calc.clear();
  s.calcOk = false;
  s.obtained = s.error = s.decimal = s.adopted = s.adoptedLow = {};
  s.obtainedPeriod = 0;
  if (clock <= 0 || s.period <= 0) return;
  // The counter runs from n up to top, so n is top minus the counts in the period. At 3906 Hz, 10
  // ms is 39.06 counts: 256 - 39.06 = 216.94, adopted as 217. The 39 counts obtained last 9.98 ms,
  // an error of 0.15 %.
  const double calc = static_cast<double>(top) - clock * s.period;
  s.calc = FloatToText(digits, calc);
  // The half-count margins make the rounded value fall between 1 and top - 1. A period longer than
  // the counter's range, or shorter than half a count, stops here with its calculated value still
  // shown.
  if (!(calc > 0.5 && calc < top - 0.5)) return;
  s.calcOk = true;
  const uint32_t n = static_cast<uint32_t>(std::nearbyint(calc)) % top;
  s.obtainedPeriod = (top - n) / clock;
  const double e = (s.period - s.obtainedPeriod) / s.period;
  s.obtained = FixedText(PeriodInUnit(unit, s.obtainedPeriod), 2);
  s.error = FixedText(e * 100, errorDecimals);
  s.decimal = std::to_string(n);
  // A 16-bit reload is split for the two timer registers: 50 ms at 1 MHz gives 65536 - 50000 =
  // 15536, that is 0x3CB0, so adopted is 3C and adoptedLow is B0.
  if (top == 256) {
    s.adopted = h(n);
  } else {
    s.adopted = h(n >> 8);
    s.adoptedLow = h(n & 255);
  }
}

}  // namespace

int PicPortCount(int controller) {
  // 16F84, 16F627, 16F628: A and B; 16F870, 873, 876: A to C; 16F871, 874, 877, 877A: A to E.
  if (controller <= 2) return 2;
  // From index 3 on, odd positions are the three-port chips, except the last one, 9, which is the
  // 16F877A and has five.
  return controller % 2 == 1 && controller < 9 ? 3 : 5;
}

// The limit is the 16F873, the same as for the second CCP unit; the 16F870 and 16F871 before it
// are excluded.
bool PicHasMssp(int controller) { return controller >= 5; }

std::string PicReg(const TPicChoices& c, const std::string& name) {
  std::string out = name;
  for (char& ch : out) ch = c.upperCase ? UpperChar(ch) : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// Returns only what follows the register's name. For bit 5, the direct form gives ".5 = 1"; the
// mask form gives " |= 0x20" to set and " &= 0xDF" to clear. In the mask form, a value other than
// 1 clears. The bit must be from 0 to 7. foldOptionWrites recognises both forms, so a change of
// format here has to be followed there.
std::string PicSetBit(bool directBits, int bit, int value) {
  if (directBits) return "." + std::to_string(bit) + " = " + std::to_string(value);
  if (value == 1) return " |= 0x" + HexText(1u << bit, 2);
  return " &= 0x" + HexText(255u - (1u << bit), 2);
}

// Computes each section even when its peripheral is off, so the figures can be shown; most
// refusals are added only when the entry is really used. Timer 2 must be computed before the PWM
// and SPI sections, which read its result, and the marks come last because validity depends on
// everything before.
TPicShown ComputePic(const TPicChoices& c) {
  TPicShown s;
  double khz = 0;
  // fs is the instruction clock in Hz, a quarter of the crystal typed in kHz: 4000 kHz gives
  // 1,000,000. It is assigned only when the crystal could be read, and the validity test requires
  // it to be non-zero.
  if (ReadCrystal(c.crystal, khz, s.errors)) s.fs = static_cast<uint32_t>(std::nearbyint(khz / 4 * 1000));
  const double fs = s.fs;
  const double fsKhz = khz / 4;
  s.fsText = FloatToText(4, fsKhz);
  // Entry k - 1 stands for the prescaler 1 << k, from 2 to 256. At 1 MHz the last entry is 1000000
  // >> 8 = 3906, truncated to a whole Hz.
  for (int k = 1; k <= 8; ++k) s.t0Clocks.push_back(std::to_string(s.fs >> k));
  s.t2Clocks = {s.fsText, FloatToText(5, fsKhz / 4), FloatToText(5, fsKhz / 16)};
  // ADCS1:0 divide the oscillator (the crystal), not the instruction clock: Fosc/2, /8, /32, RC.
  s.adcClocks = {FloatToText(5, khz / 2), FloatToText(5, khz / 8), FloatToText(5, khz / 32), "Oscillateur RC"};

  // Timer 0: its prescaler list or an external clock on RA4.
  {
    TPicTimerShown& t = s.timers[0];
    TimerPeriod(c.t0.value, c.t0.unit, c.t0.used, 0, t.period, s.errors);
    double clock = 0;
    // An external clock text, unless blank, takes precedence over the prescaler list; GeneratePic
    // makes the same test to choose the OPTION_REG bits. An unusable text leaves the clock at 0,
    // which makes reload give no value.
    if (!TrimAll(c.t0External).empty()) {
      if (!ReadTypedNumber(c.t0External, clock) || clock <= 0) {
        if (c.t0.used) s.errors.push_back("Timer 0 : horloge externe \"" + c.t0External + "\" incorrecte (en Hz)");
        clock = 0;
      }
    } else if (c.t0Clock >= 0 && c.t0Clock < 8) {
      // The same truncated shift as in t0Clocks, so the reload matches the frequency shown in the
      // list.
      clock = static_cast<double>(s.fs >> (c.t0Clock + 1));
    }
    reload(t, c.t0.unit, clock, 256, 5, 2);
  }

  // Timer 1: the system clock or its own oscillator, then its prescaler.
  {
    TPicTimerShown& t = s.timers[1];
    TimerPeriod(c.t1.value, c.t1.unit, c.t1.used, 1, t.period, s.errors);
    double f = fs;
    s.t1Frequency = s.fsText;
    if (c.t1Clock == 1) {
      double k = 0;
      // The frequency is typed in kHz and rounded to a whole Hz: 32.768 becomes 32768. With the
      // 1:8 prescaler the timer counts at 4096 Hz, and one second gives 65536 - 4096 = 61440, or
      // F0 and 00.
      if (!ReadTypedNumber(c.t1Frequency, k) || k <= 0 || k > 1e6) {
        if (c.t1.used) s.errors.push_back("Timer 1 : fréquence \"" + c.t1Frequency + "\" incorrecte (en kHz)");
        f = 0;
      } else {
        f = std::nearbyint(k * 1000);
      }
      s.t1Frequency = c.t1Frequency;
    }
    const double ft = std::floor(f / static_cast<double>(1u << std::clamp(c.t1Prescaler, 0, 3)));
    reload(t, c.t1.unit, ft, 65536, 6, 3);
  }

  // Timer 2: its own prescaler (1, 4 or 16) divides the instruction clock.
  const uint32_t t2Prescaler = kT2Prescalers[std::clamp(c.t2Clock, 0, 2)];
  {
    TPicTimerShown& t = s.timers[2];
    TimerPeriod(c.t2.value, c.t2.unit, c.t2.used, 2, t.period, s.errors);
    reload(t, c.t2.unit, fs / t2Prescaler, 256, 5, 3);
    // Replaces the texts made by reload with ones in timer 2's own format. Without a result they
    // stay empty.
    if (t.calcOk) {
      t.obtained = FloatToText(5, PeriodInUnit(c.t2.unit, t.obtainedPeriod));
      t.error = FloatToText(3, (t.period - t.obtainedPeriod) * 100 / t.period);
    }
  }

  // PWM: period (PR2 + 1) timer 2 counts, duty (CCPRxL:DCxB) / (4 (PR2 + 1)).
  {
    const bool pwm1 = c.ccp1 == 9, pwm2 = c.ccp2 == 9 && hasCcp2(c);
    // PWM needs a computed timer 2 and exactly one unit in PWM mode, because a single PR2 entry
    // and a single duty entry serve whichever unit is chosen. With both units in PWM, none is
    // enabled and pwmUnit is 0.
    s.pwmEnabled = !s.timers[2].adopted.empty() && (pwm1 != pwm2);
    s.pwmUnit = s.pwmEnabled ? (pwm1 ? 1 : 2) : 0;
    int64_t p = 0, duty = 0;
    if (s.pwmEnabled && !TrimAll(c.pr2).empty() && readByte(c.pr2, 0, 255, p, "PR2", s.errors, true) && fs > 0) {
      const double fT2 = fs / t2Prescaler;
      // The counter passes through p + 1 values per period: PR2 = 99 at 1 MHz lasts 0.1 ms, which
      // is 10000 Hz.
      const double periodMs = 1000.0 * static_cast<double>(p + 1) / fT2;
      s.pwmPeriod = FixedText(periodMs, 3);
      if (!TrimAll(c.ccpr1).empty() && readByte(c.ccpr1, 0, 255, duty, "Rapport cyclique", s.errors, true)) {
        // The duty has ten bits, eight typed and two from the list, and counts quarter steps of
        // timer 2. A duty of 50 with "00" is 200; PR2 = 99 gives 400 counts, so the ratio is
        // 0.500.
        const uint32_t d = ((static_cast<uint32_t>(duty) << 2) | static_cast<uint32_t>(std::clamp(c.ccp1Low, 0, 3))) & 65535;
        const uint32_t counts = static_cast<uint32_t>(p + 1) << 2;
        // A duty beyond the period is never reached by the counter, so the output stays high. It
        // is shown as an infinite period at frequency 0 instead of a ratio above 1. Equality still
        // takes the normal branch and gives 1.000.
        if (counts < d) {
          s.pwmPeriod = "Infinie";
          s.pwmFrequency = "0";
          s.pwmDuty = "1.00";
        } else {
          s.pwmFrequency = FixedText(1000.0 / periodMs, 3);
          s.pwmDuty = FixedText(static_cast<double>(d) / counts, 3);
        }
      }
    }
  }

  // Comparator reference: low range VR/24 Vdd, high range Vdd/4 + VR/32 Vdd.
  {
    double v = 0;
    if (!TrimAll(c.vdd).empty()) {
      if (!ReadTypedNumber(c.vdd, v) || v < 0 || v > 100) {
        if (c.comparator && isF62x(c)) s.errors.push_back("Tension d'alimentation \"" + c.vdd + "\" incorrecte (en V)");
        v = 0;
      }
      // With the reference off, the list keeps its sixteen entries, all zero. With 5 V and entry
      // 12, the low range gives 12 * 5 / 24 = 2.5 V and the high range 1.25 + 1.875 = 3.125 V. A
      // blank supply leaves the list empty.
      if (!c.referenceOn) v = 0;
      for (int i = 0; i < 16; ++i)
        s.references.push_back(FixedText(c.lowRange ? i * v / 24 : v / 4 + i * v / 32, 3));
    }
  }

  // Baud-rate generator: Fosc / (64, 16 or 4 (SPBRG + 1)).
  {
    int64_t b = 0;
    const bool used = (c.rx || c.tx) && !isF84(c);
    if (!ReadTypedInt(c.baud, b) || b < 0 || b > 10000000) {
      if (used) s.errors.push_back("Vitesse de transmission incorrecte : \"" + c.baud + "\"");
    } else if (b != 0 && !(c.sync && c.brgh) && s.fs != 0) {
      // The shift expresses the divisors 4, 16 and 64. With a 4 MHz crystal, 9600 bauds and the
      // high-speed option, 4000000 / (9600 * 16) - 1 = 25.04, so SPBRG is 25. The rate obtained is
      // 9615.385, an error of 0.160 %.
      const int shift = c.sync ? 2 : c.brgh ? 4 : 6;
      const double fosc = 4.0 * fs;
      const double x = fosc / static_cast<double>(b << shift) - 1;
      // Below zero, even SPBRG = 0 is too slow for the requested rate.
      if (x < 0) {
        if (used) s.errors.push_back("Vitesse de " + std::to_string(b) + " bauds impossible avec ce quartz");
      } else {
        // The nearest divisor; the error is the obtained rate's distance from the requested one.
        s.spbrg = static_cast<uint32_t>(std::min(std::nearbyint(x), 255.0));
        const double obtained = fosc / static_cast<double>(static_cast<uint64_t>(s.spbrg + 1) << shift);
        if (obtained > 0) {
          s.baudComputed = true;
          const double error = std::fabs(obtained - static_cast<double>(b)) * 100 / static_cast<double>(b);
          s.baudObtained = FixedText(obtained, 3);
          s.baudError = FixedText(error, 3);
          s.spbrgText = "0x" + h(s.spbrg);
          s.spbrgDecimal = std::to_string(s.spbrg);
          // A rate too slow for the generator is caught here, not by a message: its divisor was
          // limited to 255. At 20 MHz with divisor 64, 300 bauds gives 1220.7, far outside the 3 %
          // limit, and the USART page is then not valid.
          s.uartOk = error < 3;
        }
      }
    }
  }

  // SPI clock: Fosc/4 is the instruction clock.
  switch (c.spiMode) {
    case 0: s.spiFrequency = std::to_string(s.fs); break;
    // Fosc/16 and Fosc/64 are a quarter and a sixteenth of the instruction clock, hence the shifts
    // by 2 and 4.
    case 1: s.spiFrequency = std::to_string(s.fs >> 2); break;
    case 2: s.spiFrequency = std::to_string(s.fs >> 4); break;
    case 3:
      if (s.timers[2].obtainedPeriod > 0)
        s.spiFrequency = FixedText(1 / (2 * s.timers[2].obtainedPeriod * (1 + std::clamp(c.t2Postscaler, 0, 15))), 3);
      break;
    // In the slave modes the clock comes from the master, so there is no frequency to show.
    default: break;
  }

  // I2C master clock: Fosc / (4 (SSPADD + 1)).
  s.sspaddShown = c.i2cMode == 2;
  if (s.sspaddShown) {
    int64_t a = 0;
    // With fs at 1 MHz, SSPADD = 9 gives 1000000 / 10 = 100000 Hz. An out-of-range entry leaves
    // scl empty, which later suppresses the register line, and is reported only when I2C is chosen
    // on a chip that has it.
    if (readByte(c.sspadd, 0, 127, a, "SSPADD", s.errors, c.i2c && PicHasMssp(c.controller)))
      s.scl = std::to_string(s.fs / static_cast<uint32_t>(a + 1));
  }

  // Typed values that become register lines.
  for (size_t i = 0; i < 5; ++i) {
    // A value left in the field of a port the controller lacks is ignored, so moving to a smaller
    // chip does not produce an error.
    if (TrimAll(c.portValues[i]).empty() || !hasPort(c, i)) continue;
    int64_t v = 0;
    // Only the refusal matters here; GeneratePic reads the text again when it writes the line.
    readByte(c.portValues[i], 0, 255, v, std::string("Port") + static_cast<char>('A' + i), s.errors, true);
  }
  if (!isF84(c)) {
    uint32_t v = 0;
    // The compare value is required only in modes 5 to 8. These are the limits compareLines uses
    // to write the two bytes, so both have to change together.
    if (c.ccp1 >= 5 && c.ccp1 <= 8 && (!readHex(c.ccp1Compare, v) || v > 0xFFFF))
      s.errors.push_back("CCP1 : la valeur de comparaison \"" + c.ccp1Compare + "\" n'est pas de 0000 à FFFF (hexadécimal)");
    if (hasCcp2(c) && c.ccp2 >= 5 && c.ccp2 <= 8 && (!readHex(c.ccp2Compare, v) || v > 0xFFFF))
      s.errors.push_back("CCP2 : la valeur de comparaison \"" + c.ccp2Compare + "\" n'est pas de 0000 à FFFF (hexadécimal)");
  }

  // Page marks and validity.
  s.marks[0] = (c.rb0 > 0 || c.rbChange || c.eepromWrite) ? 1 : c.changed ? 2 : 0;
  // Either direction lines or a port value is enough to mark the page, but values for ports the
  // chip lacks do not count.
  bool ports = !TrimAll(c.directionMemo).empty();
  for (size_t i = 0; i < 5; ++i) ports = ports || (!c.portValues[i].empty() && hasPort(c, i));
  s.marks[1] = ports ? 1 : 0;
  s.marks[2] = c.t0.used;
  // The 16F84 has only the first three pages' peripherals, so choices kept from another controller
  // do not mark the others.
  if (!isF84(c)) {
    s.marks[3] = c.t1.used;
    s.marks[4] = c.t2.used || c.ccp1 > 0 || (c.ccp2 > 0 && hasCcp2(c));
    s.marks[5] = isF62x(c) ? c.comparator : c.adc;
    s.marks[6] = c.rx || c.tx;
    s.marks[7] = PicHasMssp(c.controller) && (c.spi || c.i2c);
  }
  // Only marks equal to 1 count. The 2 given to page 0 for a mere change does not make the
  // configuration valid on its own.
  int active = 0;
  for (int m : s.marks) active += m == 1;
  // A marked timer page needs a reload value, but page 4 may be marked for a CCP unit alone; timer
  // 2's value is then required only if the timer itself is used.
  s.valid = active > 0 && s.errors.empty() && s.fs != 0 && !(s.marks[2] && s.timers[0].adopted.empty()) &&
            !(s.marks[3] && s.timers[1].adopted.empty()) && !(c.t2.used && s.marks[4] && s.timers[2].adopted.empty()) &&
            !(s.marks[6] && !s.uartOk);
  return s;
}

// Expects s to come from ComputePic for the same c, and does not test s.valid itself. The pages
// are written in order while the shared register bits accumulate, then the shared registers, and
// finally the interrupt routines, which are chosen from the accumulated enable bits.
void GeneratePic(const TPicChoices& c, const TPicShown& s, TBuilder& b, bool skeletonSender) {
  b.BeginCode();
  for (size_t p = 0; p < kBuilderPages; ++p) b.Marks[p] = s.marks[p];
  auto reg = [&c](const char* name) { return PicReg(c, name); };
  // OPTION_REG starts from its reset value, all ones. Since 255 can also be a wanted result,
  // optionSet records whether a line is needed; for the interrupt masks, non-zero is enough.
  uint32_t option = 255, intcon = 0, pie1 = 0, pie2 = 0;
  bool optionSet = false;

  // Page 0: RB0, port B change and EEPROM write interrupts.
  if (s.marks[0] == 1) {
    b.AddHeading(0, "/*_________ Interruptions __________*/");
    // The same interrupt is enabled in three places: INTCON bit 6 on the 16F84, PIE1 bit 7 on the
    // 16F62x and PIE2 bit 4 on the others.
    if (c.eepromWrite) {
      if (isF84(c)) intcon |= 64;        // EEIE
      else if (isF62x(c)) pie1 |= 128;   // EEIE
      else pie2 |= 16;                   // EEIE
    }
    if (c.rbChange) intcon |= 8;          // RBIE
    if (c.rb0 > 0) intcon |= 16;          // INTE
    // The rising edge needs no write of its own, because the edge bit is already set in the
    // starting value.
    if (c.rb0 == 1) {
      option &= ~64u;                     // INTEDG: falling edge
      optionSet = true;
    }
  }

  // Page 1: port values and direction lines.
  if (s.marks[1] > 0) {
    if (!skeletonSender) b.AddHeading(1, "/*_____________ Ports ______________*/");
    // Port values are written before the direction lines, so a pin already has its level when it
    // becomes an output.
    for (size_t i = 0; i < 5; ++i) {
      int64_t v = 0;
      if (!hasPort(c, i) || !ReadPortValue(c.portValues[i], v)) continue;
      const std::string name = std::string("port") + static_cast<char>('a' + i);
      b.AddHint(1, PicReg(c, name) + " = 0x", " // 0b" + BinText(static_cast<uint32_t>(v)), h(static_cast<uint32_t>(v)) + ";");
    }
    b.AddLines(1, c.directionMemo);
  }

  // Page 2: timer 0 (T0CS and PSA stay set for the RA4 clock).
  const TPicTimerShown& t0 = s.timers[0];
  if (s.marks[2] > 0) {
    b.AddHeading(2, "/*_____________ Timer 0 ____________*/");
    // RA4: T0CS and PSA set (no prescaler), T0SE the edge; else the instruction clock
    // through the prescaler (T0CS and PSA cleared), PS2:0 the list's index.
    if (!TrimAll(c.t0External).empty())
      option = (option & 0xEF) + 16u * static_cast<uint32_t>(std::clamp(c.ra4Edge, 0, 1));
    else
      option = (option & 0xD0) + static_cast<uint32_t>(std::clamp(c.t0Clock, 0, 7));
    // Neither mask touches bits 7 and 6, so the RB0 edge chosen on page 0 survives: 0xBF with
    // clock entry 7 becomes 0x90 + 7 = 0x97. The RA4 case changes only bit 4 and depends on bits 5
    // and 3 still being set from the starting value.
    optionSet = true;
    b.AddHint(2, reg("tmr0") + " = 0x", "  // " + TrimAll(c.t0.value) + " " + ListItem(kAvrUnits, c.t0.unit), t0.adopted + ";");
    if (c.t0.overflowInt) intcon |= 32;   // T0IE
  }

  const TPicTimerShown& t1 = s.timers[1];
  const TPicTimerShown& t2 = s.timers[2];
  if (!isF84(c)) {
    // Page 3: timer 1, stopped while it is loaded.
    if (s.marks[3] > 0) {
      b.AddHeading(3, "/*_____________ Timer 1 ____________*/");
      b.AddHint(3, reg("t1con") + " = 0x", "  // Arrêter TMR1 pendant l'initialisation", "00;");
      b.AddHint(3, reg("tmr1h") + " = 0x", "  // Poids forts", t1.adopted + ";");
      b.AddHint(3, reg("tmr1l") + " = 0x", "  // Poids faibles", t1.adoptedLow + ";");
      const uint32_t clock = c.t1Clock == 1 ? 1 : 0;
      // The final write starts the timer through bit 0, once both halves are loaded. Bit 2
      // disables synchronisation, so it is set when the choice is off. The timer's own oscillator
      // with the 1:8 prescaler and synchronisation gives 48 + 8 + 2 + 1 = 59, or 0x3B.
      const uint32_t t1con = 16u * static_cast<uint32_t>(std::clamp(c.t1Prescaler, 0, 3)) + 8 * clock +
                             (c.t1Synchro ? 0 : 4) + 2 * clock + 1;
      b.AddHint(3, reg("t1con") + " = 0x", "  // " + ListItem(kPicT1Prescalers, c.t1Prescaler), h(t1con) + ";");
      if (c.t1.overflowInt) pie1 |= 1;    // TMR1IE
    }

    // Page 4: timer 2, the capture/compare/PWM units.
    if (s.marks[4] > 0) {
      b.AddHeading(4, "/*____________ T2 CCP PWM __________*/");
      b.AddHint(4, reg("t2con") + " = 0x", "  // Arrêter TMR2 pendant l'initialisation", "00;");
      if (c.t2.overflowInt) pie1 |= 2;    // TMR2IE
      // The page may be here only for a CCP unit; without a computed reload, TMR2 is not written.
      if (!t2.adopted.empty()) b.AddHint(4, reg("tmr2") + "  = 0x", "  // Valeur initiale", t2.adopted + ";");
      // CCPxM: 0000 off, 0100..0111 capture, 1000..1011 compare, 1100 PWM; DCxB in bits 5-4.
      auto ccpMode = [](int index) -> uint32_t {
        // Entry 1 gives 4, entry 5 gives 8, entry 8 gives 11, and PWM gives 12. An index outside
        // the list switches the unit off.
        if (index <= 0 || index > 9) return 0;
        return index == 9 ? 0x0C : static_cast<uint32_t>(index) + 3;
      };
      const uint32_t low = static_cast<uint32_t>(std::clamp(c.ccp1Low, 0, 3));
      // The two low duty bits are added only for the unit that produces the PWM: entry "10" gives
      // 12 + 32 = 0x2C. This register is written even when the unit is off, whereas CCP2's needs
      // the unit to exist and be in use.
      const uint32_t ccp1con = ccpMode(c.ccp1) + (s.pwmUnit == 1 ? 16 * low : 0);
      b.AddHint(4, reg("ccp1con") + " = 0x", "  // Mode " + ListItem(kPicCcpModes, c.ccp1), h(ccp1con) + ";");
      if (hasCcp2(c) && c.ccp2 > 0) {
        const uint32_t ccp2con = ccpMode(c.ccp2) + (s.pwmUnit == 2 ? 16 * low : 0);
        b.AddHint(4, reg("ccp2con") + " = 0x", "  // Mode " + ListItem(kPicCcpModes, c.ccp2), h(ccp2con) + ";");
      }
      if (c.ccp1Int) pie1 |= 4;           // CCP1IE
      if (c.ccp2Int && hasCcp2(c)) pie2 |= 1;  // CCP2IE
      auto compareLines = [&](int mode, const std::string& text, const char* high, const char* lowName) {
        uint32_t v = 0;
        // An unreadable value writes nothing here, as ComputePic has already reported it. A value
        // such as 1F40 becomes 1F in the high register and 40 in the low one.
        if (mode < 5 || mode > 8 || !readHex(text, v) || v > 0xFFFF) return;
        b.AddHint(4, reg(high) + " = 0x", "  // Poids forts", h(v >> 8) + ";");
        b.AddHint(4, reg(lowName) + " = 0x", "  // Poids faibles", h(v & 255) + ";");
      };
      compareLines(c.ccp1, c.ccp1Compare, "ccpr1h", "ccpr1l");
      if (hasCcp2(c)) compareLines(c.ccp2, c.ccp2Compare, "ccpr2h", "ccpr2l");
      // pwmDuty is filled only after both typed numbers have passed their range checks, so the
      // texts can be copied into the code as they were typed.
      if (s.pwmEnabled && !s.pwmDuty.empty()) {
        b.AddHint(4, reg(s.pwmUnit == 2 ? "ccpr2l" : "ccpr1l") + " = ", "  // Rapport cyclique: " + s.pwmDuty,
                  TrimAll(c.ccpr1) + ";");
        b.AddHint(4, reg("pr2") + "    = ", "  // Fréquence PWM: " + s.pwmFrequency + " Hz", TrimAll(c.pr2) + ";");
      }
      // Adding 4 starts the timer, so this line comes after the reload, the duty and PR2.
      // Prescaler entry 1 with postscaler entry 4, which is 1:5, gives 1 + 4 + 32 = 37, or 0x25.
      const uint32_t t2con = static_cast<uint32_t>(std::clamp(c.t2Clock, 0, 2)) + 4 +
                             8u * static_cast<uint32_t>(std::clamp(c.t2Postscaler, 0, 15));
      b.AddHint(4, reg("t2con") + " = 0x", "  // " + ListItem(s.t2Clocks, c.t2Clock) + " kHz  " + ListItem(kPicT2Postscalers, c.t2Postscaler),
                h(t2con) + ";");
    }

    // Page 5: comparators and reference (16F62x) or the converter.
    if (s.marks[5] > 0) {
      b.AddHeading(5, "/*___________ ANALOGIQUE __________*/");
      if (isF62x(c)) {
        const uint32_t cmcon = static_cast<uint32_t>(std::clamp(c.comparatorMode, 0, 7)) + (c.invC2 ? 32 : 0) +
                               (c.invC1 ? 16 : 0) + (c.cis ? 8 : 0);
        b.AddHint(5, reg("cmcon") + " = 0x", "  // " + ListItem(kPicComparatorModes, c.comparatorMode), h(cmcon) + ";");
        // Bit 7 turns the reference on, bit 6 brings it out on a pin and bit 5 selects the low
        // range. The reference on, in low range, at entry 12 gives 128 + 32 + 12 = 0xAC.
        const uint32_t vrcon = static_cast<uint32_t>(std::clamp(c.reference, 0, 15)) + (c.referenceOn ? 128 : 0) +
                               (c.referenceOut ? 64 : 0) + (c.lowRange ? 32 : 0);
        b.AddHint(5, reg("vrcon") + " = 0x", "  // " + ListItem(s.references, c.reference) + " V", h(vrcon) + ";");
        if (c.comparatorInt) pie1 |= 64;  // CMIE
        b.AddHint(5, reg("trisa") + " |= ", "  // RA3..0 en entrée", "0x0F;");
      } else {
        // Clamped once, because the same index selects both the register field and the pin to set
        // as input.
        const int channel = std::clamp(c.adcChannel, 0, 7);
        // Clock in bits 7 and 6, channel in bits 5 to 3, start in bit 2, and the converter
        // switched on by bit 0. Clock entry 1 and channel 4 without a start give 64 + 32 + 1 =
        // 0x61.
        const uint32_t adcon0 = 64u * static_cast<uint32_t>(std::clamp(c.adcClock, 0, 3)) + 8u * static_cast<uint32_t>(channel) +
                                (c.adcStart ? 4 : 0) + 1;
        const std::string clock = ListItem(s.adcClocks, c.adcClock);
        b.AddHint(5, reg("adcon0") + " = 0x",
                  "  // " + clock + (c.adcClock == 3 ? "" : " kHz") + " , " + ListItem(kPicAdcChannels, channel), h(adcon0) + ";");
        const uint32_t adcon1 = kPcfg[std::clamp(c.adcConfig, 0, 14)] + (c.adcRight ? 128 : 0);
        b.AddHint(5, reg("adcon1") + " = 0x", "  // " + ListItem(kPicAdcConfigs, c.adcConfig), h(adcon1) + ";");
        if (c.adcInt) pie1 |= 64;         // ADIE
        const char port = kChannelPorts[channel];
        const int bit = kChannelBits[channel];
        // Only the channel's own bit is set, so the other pins keep their direction: channel 4 is
        // RA5 and gives 0x20 on port A.
        b.AddHint(5, PicReg(c, std::string("tris") + static_cast<char>(std::tolower(port))) + " |= 0x",
                  std::string("  // R") + port + std::to_string(bit) + " en entrée", h(1u << bit) + ";");
      }
    }

    // Page 6: USART; SPEN serves both directions, CREN the reception.
    if (s.marks[6] > 0) {
      b.AddHeading(6, "/*_____________ USART ______________*/");
      if (s.baudComputed) b.AddHint(6, reg("spbrg") + " = 0x", "  // " + TrimAll(c.baud) + " Bauds", h(s.spbrg) + ";");
      const uint32_t txsta = (c.tx9 ? 64 : 0) + (c.tx ? 32 : 0) + (c.sync ? 16 : 0) + (c.brgh ? 4 : 0);
      b.AddHint(6, reg("txsta") + " = 0x", "  // TX", h(txsta) + ";");
      const uint32_t rcsta = ((c.rx || c.tx) ? 128 : 0) + (c.rx9 ? 64 : 0) + (c.rx ? 16 : 0);
      b.AddHint(6, reg("rcsta") + " = 0x", "  // RX", h(rcsta) + ";");
      // An interrupt choice counts only while its direction is enabled; an interrupt left ticked
      // for a disabled direction has no effect.
      if (c.tx && c.txInt) pie1 |= 16;    // TXIE
      if (c.rx && c.rxInt) pie1 |= 32;    // RCIE
    }

    // Page 7: SPI or I2C.
    if (s.marks[7] > 0) {
      b.AddHeading(7, "/*_____________ SPI-I2C ____________*/");
      // SPI and I2C share one serial module and one control register, so when both are chosen SPI
      // is the one written.
      if (c.spi) {
        if (c.spiInt) pie1 |= 8;          // SSPIE
        // Adding 32 enables the module. The slave entry with /SS and the clock polarity set gives
        // 4 + 32 + 16 = 52, or 0x34.
        const uint32_t sspcon = kSpiModes[std::clamp(c.spiMode, 0, 5)] + 32 + (c.ckp ? 16 : 0);
        b.AddHint(7, reg("sspcon") + " = 0x", "  // " + ListItem(kPicSpiModes, c.spiMode), h(sspcon) + ";");
      } else if (c.i2c) {
        const int i = std::clamp(c.i2cMode, 0, 5);
        // Entries 4 and 5 are the two modes with start and stop interrupts, so choosing them
        // enables the module's interrupt.
        if (i > 3) pie1 |= 8;
        // The sums build the mode codes for entries 0 to 5: 6, 7, 8, 11, 14 and 15, each with 32
        // added to enable the module.
        const uint32_t sspcon = 32 + ((i == 1 || i == 3 || i == 5) ? 1 : 0) + (i != 2 ? 2 : 0) +
                                ((i < 2 || i == 4 || i == 5) ? 4 : 0) + (i >= 2 ? 8 : 0);
        b.AddHint(7, reg("sspcon") + " = 0x", "  // " + ListItem(kPicI2cModes, i), h(sspcon) + ";");
        const uint32_t sspcon2 = (c.generalCall ? 128 : 0) + (c.ackInv ? 32 : 0);
        b.AddHint(7, reg("sspcon2") + " = 0x", "", h(sspcon2) + ";");
        if (s.sspaddShown && !s.scl.empty())
          b.AddHint(7, reg("sspadd") + " = ", "  //  Fréquence: " + s.scl + " Hz", TrimAll(c.sspadd) + ";");
      }
    }
  }

  // Peripheral sources need PEIE on the controllers that have PIE registers.
  if (!isF84(c) && (pie1 | pie2) != 0) intcon |= 64;
  // 0x78 covers INTCON bits 3 to 6, the enable bits gathered above. Bit 7, the global enable, is
  // not set by this function.
  b.InterruptsUsed = (intcon & 0x78) != 0 || pie1 != 0 || pie2 != 0;
  b.DisableFirst = false;
  // A page that writes OPTION_REG whole (RB0's edge, timer 0) must not undo the bits that the
  // port page's lines set or clear (the pull-ups): its value carries them.
  if (optionSet && s.marks[1] > 0) foldOptionWrites(c.directionMemo, option);
  b.EndPage0();
  // These registers are written only now because later pages could still add bits. Writing them
  // page by page would let one line overwrite the bits of another.
  if (optionSet) b.AddHint(0, reg("option_reg") + " = 0x", "", h(option) + ";");
  if (intcon != 0) b.AddHint(0, reg("intcon") + " = 0x", "", h(intcon) + ";");
  if (pie1 != 0) b.AddHint(0, reg("pie1") + "  = 0x", "", h(pie1) + ";");
  if (pie2 != 0) b.AddHint(0, reg("pie2") + "  = 0x", "", h(pie2) + ";");
  b.AddSequenceEntries();
  if (b.InterruptsUsed) {
    // The routine clears its flag, or the interrupt comes back at once on leaving it: by the
    // bit's name where the compiler's header has its register's bits (INTCON, PIR1), else by
    // a mask. Transmit and receive flags follow TXREG and RCREG: nothing to clear.
    auto byBit = [](const char* regBits, const char* flag) { return std::string(regBits) + "bits." + flag + " = 0"; };
    auto byMask = [&reg](const char* name, int bit) { return reg(name) + " &= 0x" + h(255u - (1u << bit)); };
    // The flag to clear moves with the chip just as its enable bit does: the masks are 0xEF on
    // EECON1, 0x7F on PIR1 and 0xEF on PIR2.
    const std::string eeClear = isF84(c) ? byMask("eecon1", 4) : isF62x(c) ? byMask("pir1", 7) : byMask("pir2", 4);
    if (c.eepromWrite && s.marks[0] == 1) b.AddInter("EEwrite " + reg("eeif"), "", "Si donnée écrite", eeClear);
    if (intcon & 8) b.AddInter("RB47I " + reg("rbif"), "", "Si changement sur RB4..7", byBit("INTCON", "RBIF"));
    if (intcon & 16)
      b.AddInter("Rb0Int " + reg("intf"), "", "Si " + ListItem(kPicRb0Edges, c.rb0), byBit("INTCON", "INTF"));
    if (intcon & 32) b.AddInter("T0overf " + reg("t0if"), reg("tmr0"), t0.adopted, byBit("INTCON", "T0IF"));
    // The reload text carries two assignments: the high byte ends its own line, and the low
    // register follows after a line break, as in "3C;", then tmr1l with B0. Without a computed
    // value the text is empty.
    if (pie1 & 1)
      b.AddInter("T1overf " + reg("tmr1if"), reg("tmr1h"),
                 t1.adopted.empty() ? "" : t1.adopted + ";\r" + reg("tmr1l") + " = 0x" + t1.adoptedLow,
                 byBit("PIR1", "TMR1IF"));
    if (pie1 & 2) b.AddInter("T2overf " + reg("tmr2if"), reg("tmr2"), t2.adopted, byBit("PIR1", "TMR2IF"));
    if (pie1 & 4)
      b.AddInter("CCP1 " + reg("ccp1if"), "", "CCP1: " + ListItem(kPicCcpModes, c.ccp1), byBit("PIR1", "CCP1IF"));
    if (pie2 & 1) b.AddInter("CCP2 " + reg("ccp2if"), "", "CCP2: " + ListItem(kPicCcpModes, c.ccp2), byMask("pir2", 0));
    if (pie1 & 16) b.AddInter("TxInt " + reg("txif"), "", "Si inter TX");
    if (pie1 & 32) b.AddInter("RxInt " + reg("rcif"), "", "Si inter RX");
    // PIE1 bit 6 belongs to the converter on the larger chips and to the comparators on the
    // 16F62x, so the controller decides which routine is added.
    if ((pie1 & 64) && !isF62x(c)) b.AddInter("AdInt " + reg("adif"), "", "Si CAN terminée", byBit("PIR1", "ADIF"));
    if ((pie1 & 64) && isF62x(c))
      b.AddInter("CompInt " + reg("cmif"), "", "Si changement sortie comparateur", byBit("PIR1", "CMIF"));
    // PIE1 bit 3 is shared by SPI and I2C; the routine follows the same priority for SPI as the
    // register lines.
    if ((pie1 & 8) && c.spi)
      b.AddInter("SpiInt " + reg("sspif"), "", "Si Transfert SPI terminé", byBit("PIR1", "SSPIF"));
    if ((pie1 & 8) && !c.spi)
      b.AddInter("I2cInt " + reg("sspif"), "", "Si Evénement S ou P", byBit("PIR1", "SSPIF"));
  }
  b.FinishCode();
}

namespace {

using Setter = bool (*)(TPicChoices&, const std::string&);
struct ChoiceKey {
  const char* key;
  Setter set;
};

// Some lists shown to the user are computed from the crystal or the supply voltage, so their texts
// are not stable. Those choices are read as position numbers instead.
const std::vector<std::string> kIndexes4 = {"0", "1", "2", "3"};
const std::vector<std::string> kIndexes8 = {"0", "1", "2", "3", "4", "5", "6", "7"};
const std::vector<std::string> kIndexes16 = {"0", "1", "2", "3", "4", "5", "6", "7",
                                             "8", "9", "10", "11", "12", "13", "14", "15"};
const std::vector<std::string> kT2Clocks = {"0", "1", "2"};

// Each macro makes one table row whose setter returns whether the value was accepted. TEXT accepts
// any string, as the typed entries are checked later by ComputePic. FLAG and LIST pass on the
// verdict of their reading function.
#define FLAG(k, field) {k, [](TPicChoices& c, const std::string& v) { return ReadChoiceFlag(v, c.field); }}
#define LIST(k, field, list) {k, [](TPicChoices& c, const std::string& v) { return ReadChoiceIndex(v, list, c.field); }}
#define TEXT(k, field) {k, [](TPicChoices& c, const std::string& v) { c.field = v; return true; }}
#define TIMER(n, t) \
  FLAG("t" n ".used", t.used), TEXT("t" n ".value", t.value), LIST("t" n ".unit", t.unit, kAvrUnits), \
      FLAG("t" n ".ovf", t.overflowInt)

const ChoiceKey kChoiceKeys[] = {
    LIST("controller", controller, kPicControllers),
    TEXT("crystal", crystal),
    FLAG("changed", changed),
    FLAG("regmaj", upperCase),
    LIST("rb0", rb0, kPicRb0Edges),
    FLAG("rbi", rbChange),
    FLAG("eei", eepromWrite),
    TEXT("porta", portValues[0]),
    TEXT("portb", portValues[1]),
    TEXT("portc", portValues[2]),
    TEXT("portd", portValues[3]),
    TEXT("porte", portValues[4]),
    {"ddr", [](TPicChoices& c, const std::string& v) {
       // Unlike the other text keys, a repeated ddr adds a line instead of replacing the value, so
       // several direction lines can be given one after the other, in order.
       c.directionMemo += (c.directionMemo.empty() ? "" : "\r\n") + v;
       return true;
     }},
    TIMER("0", t0),
    LIST("t0.clock", t0Clock, kIndexes8),
    TEXT("t0.ext", t0External),
    LIST("t0.edge", ra4Edge, kPicRa4Edges),
    TIMER("1", t1),
    LIST("t1.clock", t1Clock, kPicT1Clocks),
    TEXT("t1.freq", t1Frequency),
    LIST("t1.prescaler", t1Prescaler, kPicT1Prescalers),
    FLAG("t1.sync", t1Synchro),
    TIMER("2", t2),
    LIST("t2.clock", t2Clock, kT2Clocks),
    LIST("t2.post", t2Postscaler, kPicT2Postscalers),
    LIST("ccp1", ccp1, kPicCcpModes),
    LIST("ccp2", ccp2, kPicCcpModes),
    LIST("ccp1.low", ccp1Low, kPicCcpLowBits),
    TEXT("ccp1.value", ccp1Compare),
    TEXT("ccp2.value", ccp2Compare),
    FLAG("ccp1.int", ccp1Int),
    FLAG("ccp2.int", ccp2Int),
    TEXT("pr2", pr2),
    TEXT("ccpr1", ccpr1),
    FLAG("ca", comparator),
    LIST("ca.mode", comparatorMode, kPicComparatorModes),
    FLAG("ca.inv1", invC1),
    FLAG("ca.inv2", invC2),
    FLAG("ca.cis", cis),
    LIST("ca.ref", reference, kIndexes16),
    TEXT("vdd", vdd),
    FLAG("ca.refon", referenceOn),
    FLAG("ca.refout", referenceOut),
    FLAG("ca.low", lowRange),
    FLAG("ca.int", comparatorInt),
    FLAG("adc", adc),
    LIST("adc.clock", adcClock, kIndexes4),
    LIST("adc.channel", adcChannel, kPicAdcChannels),
    LIST("adc.config", adcConfig, kPicAdcConfigs),
    FLAG("adc.start", adcStart),
    FLAG("adc.right", adcRight),
    FLAG("adc.int", adcInt),
    FLAG("rx", rx),
    FLAG("tx", tx),
    TEXT("baud", baud),
    FLAG("sync", sync),
    FLAG("brgh", brgh),
    FLAG("tx9", tx9),
    FLAG("rx9", rx9),
    FLAG("rx.int", rxInt),
    FLAG("tx.int", txInt),
    FLAG("spi", spi),
    LIST("spi.mode", spiMode, kPicSpiModes),
    FLAG("spi.ckp", ckp),
    FLAG("spi.int", spiInt),
    FLAG("i2c", i2c),
    LIST("i2c.mode", i2cMode, kPicI2cModes),
    FLAG("i2c.gencall", generalCall),
    FLAG("i2c.ackinv", ackInv),
    TEXT("sspadd", sspadd),
};

#undef FLAG
#undef LIST
#undef TEXT
#undef TIMER

}  // namespace

// The key must match exactly, including case. False means either an unknown key or a value its
// setter refused; the caller cannot tell which from the result.
bool SetPicChoice(TPicChoices& choices, const std::string& key, const std::string& value) {
  for (const ChoiceKey& k : kChoiceKeys)
    if (key == k.key) return k.set(choices, value);
  return false;
}

// Keys come in table order, with the rows made by TIMER listed individually.
std::vector<std::string> PicChoiceKeys() {
  std::vector<std::string> keys;
  for (const ChoiceKey& k : kChoiceKeys) keys.push_back(k.key);
  return keys;
}
