/*
 * Works out and writes the set-up code of an AVR microcontroller from choices held as texts, flags
 * and list positions. SetAvrChoice fills the choices by key, ComputeAvr derives reloads, rates,
 * page marks, errors and a validity verdict, and GenerateAvr turns both into register assignments
 * and interrupt entries in a builder. GenerateAvr takes the timer and rate results as they are, so
 * it needs the ComputeAvr result of the same choices. Many list positions double as register bit
 * values, which makes the order of those caption lists part of the generated code.
 */
#include "builders/avr_builder.h"

#include <cmath>

#include "common/common_services.h"
#include "common/numbers.h"
#include "common/string_utils.h"

// Position 0 is special: GenerateAvr drops INT2, PWM and several compare and capture options for
// it, and the tests on controller >= 1 rely on it staying first.
const std::vector<std::string> kAvrControllers = {"AT90S8535", "ATMEGA8535", "ATMEGA16", "ATMEGA32"};
const std::vector<std::string> kAvrCrystals = {
    "32.768", "455",  "1000", "1843.2", "2000", "2457.6", "3579.6", "3686.4", "4000", "4096",
    "4194",   "4200", "4433", "4608",   "4915", "5000",   "5068",   "5120",   "5185", "5200",
    "5242",   "5400", "5580", "5990",   "6000", "6144",   "6400",   "6553",   "7159", "7372.8",
    "8000",   "8192", "10000", "12000", "15000", "16000", "18432", "20000", "32000"};
const std::vector<std::string> kAvrPageCaptions = {"Inter CPU Quartz", "Ports", "Timer0", "Timer1",
                                                   "Timer2",           "ANALOG", "UART",  "SPI I2C"};
// Position minus one is the two-bit sense code written to MCUCR, so "Un front descendant" at 3
// gives binary 10. The leading word is cut by wordsFrom2 for the handler's comment.
const std::vector<std::string> kAvrIntLevels = {"Rien", "Un niveau 0", "Un changement d'état", "Un front descendant",
                                                "Un front montant"};
const std::vector<std::string> kAvrInt2Edges = {"Rien", "Un front descendant", "Un front montant"};
const std::vector<std::string> kAvrUnits = {"ms", "s", "Hz", "kHz", "MHz"};
// The position goes straight into the low three bits of TCCR0 and TCCR1B. The last two are pin
// inputs, whose rate is unknown, so they have no entry in kDividers01.
const std::vector<std::string> kAvrClocks = {"Aucun",
                                             "Fréquence système",
                                             "Fréquence système / 8",
                                             "Fréquence système / 64",
                                             "Fréquence système / 256",
                                             "Fréquence système / 1024",
                                             "Front descendant sur broche",
                                             "Front montant sur broche "};
// Timer 2's prescaler has its own steps and no pin input.
const std::vector<std::string> kAvrTimer2Clocks = {"Aucun",
                                                   "Fréquence système",
                                                   "Fréquence système / 8",
                                                   "Fréquence système / 32",
                                                   "Fréquence système / 64",
                                                   "Fréquence système / 128",
                                                   "Fréquence système / 256",
                                                   "Fréquence système / 1024"};
const std::vector<std::string> kAvrPwm1 = {"Aucune", "  8 bits", "  9 bits", "10 bits"};
// ACIS1:0: 00 toggle, 01 reserved, 10 falling output edge, 11 rising output edge.
const std::vector<std::string> kAvrComparatorSources = {"La sortie change", "* Réservée", "La sortie passe à 0",
                                                        "La sortie passe à 1"};
// The position is the prescaler code in ADCSRA. Codes 0 and 1 both divide by 2, hence the repeated
// text.
const std::vector<std::string> kAvrAdcPrescalers = {"2", "2", "4", "8", "16", "32", "64", "128"};
const std::vector<std::string> kAvrAdcTriggers = {"Pas de déclenchement",
                                                  "Comparateur Analogique",
                                                  "Attente Interruption \x91" "0\x92 Externe",
                                                  "Comparaison Timer/Compteur 0",
                                                  "Débordement Timer/Compteur 0",
                                                  "Comparaison Timer/Compteur 1",
                                                  "Débordement Timer/Compteur 1",
                                                  "Capture sur Timer/Compteur 1"};
const std::vector<std::string> kAvrBauds = {"75",    "300",   "600",   "1200",  "2400",  "4800",  "9600",
                                            "14400", "19200", "28800", "38400", "57600", "76800", "115200"};
const std::vector<std::string> kAvrParities = {"Aucune", "(Réservée)", "Paire", "Impaire"};
// The position is the three-bit size code. GenerateAvr splits it: the two low bits go to UCSRC and
// the high bit to UCSRB.
const std::vector<std::string> kAvrCharSizes = {"5", "6", "7", "8", "Réservé", "Réservé", "Réservé", "9"};
const std::vector<std::string> kAvrSpiClocks = {"4", "16", "64", "128"};
const std::vector<std::string> kAvrTwiPrescalers = {"1", "4", "16", "64"};
const std::vector<std::string> kAvrCompareActions = {"Aucune action", "Changer état broche", "Broche à 0",
                                                     "Broche à 1"};
const std::vector<std::string> kAvrPwmActions = {"Aucune action", "Aucune action", "M.L.I. normale",
                                                 "M.L.I. inversée"};

namespace {

// Indexed by the clock choice; 0 stands for a stopped timer and makes reload return without a
// result.
const uint32_t kDividers01[] = {0, 1, 8, 64, 256, 1024};
const uint32_t kDividers2[] = {0, 1, 8, 32, 64, 128, 256, 1024};
// The timer 2 dividers 1, 8, 32, 64, 128, 256 and 1024 as powers of two, indexed by the clock
// choice minus one because "Aucun" has no shift.
const int kAsyncShifts[] = {0, 3, 5, 6, 7, 8, 10};

std::string h(uint32_t v) { return HexText(v, 2); }

std::string lowerText(const std::string& t) { return LowerCaseAnsi(t); }

// Drops the first word: "Un front montant" gives "front montant", and a text without a blank gives
// an empty string.
std::string wordsFrom2(const std::string& text) {
  const size_t blank = text.find(' ');
  return blank == std::string::npos ? std::string() : TrimAll(text.substr(blank + 1));
}

// The reload of one timer: clock in Hz, divider N, counter size top (256 or 65536).
// In clear-on-compare mode the counter goes from 0 to the comparison value included: the
// comparison value is one count less than the counts of a period.
void reload(TAvrTimerShown& s, const TAvrTimerChoice& c, double clock, uint32_t divider, uint32_t top,
            int digits, bool ctc) {
  // Old results are wiped before any early return, so an empty adopted text tells ComputeAvr and
  // GenerateAvr that there is no usable preload.
  s.calc.clear();
  s.calcOk = false;
  s.obtained = s.decimal = s.adopted = s.adoptedLow = s.error = {};
  s.obtainedPeriod = 0;
  s.ocr = "00";
  s.ocrLow = "00";
  if (divider == 0 || clock <= 0 || s.period <= 0) return;
  // The counter overflows at top, so the preload is top minus the counts of a period. At 8 MHz
  // divided by 8, 200 µs is 200 counts: 256 - 200 = 56, hex 38.
  const double calc = static_cast<double>(top) - clock * s.period / divider;
  s.calc = FloatToText(digits, calc);
  // Within these bounds the rounded preload lies between 1 and top - 1, so at least one count
  // remains. A refused period keeps its calc text for display but gets no adopted value.
  if (!(calc > 0.5 && calc < top - 0.5)) return;
  s.calcOk = true;
  const uint32_t n = static_cast<uint32_t>(std::nearbyint(calc)) % top;
  s.obtainedPeriod = static_cast<double>(divider) * (top - n) / clock;
  // Signed: positive when the obtained period is shorter than the one asked for.
  const double e = (s.period - s.obtainedPeriod) / s.period;
  s.obtained = FixedText(PeriodInUnit(c.unit, s.obtainedPeriod), 2);
  s.error = FixedText(e * 100, 2);
  s.decimal = std::to_string(n);
  // With 200 counts the comparison value is 200, hex C8, or 199, hex C7, when the counter is
  // cleared on comparison, because the count 0 takes a step too.
  const uint32_t compare = top - n - (ctc ? 1 : 0);
  // Cleared on comparison, the counter starts from 0: a preload above the comparison value
  // would make the first period a whole counter turn too long.
  const uint32_t start = ctc ? 0 : n;
  if (top == 256) {
    s.adopted = h(start);
    s.ocr = h(compare);
  } else {
    // A 16-bit value is split over two texts. At 8 MHz divided by 8, 50 ms is 50000 counts, the
    // preload is 15536 or hex 3CB0, and the bytes are 3C and B0.
    s.adopted = h(start >> 8);
    s.adoptedLow = h(start & 255);
    const uint32_t ocr = compare & 0xFFFF;
    s.ocr = h(ocr >> 8);
    s.ocrLow = h(ocr & 255);
  }
}

// Call it after pwmFrequency is set: the frequency text is built here and stays empty for 0. The
// same "clear" box changes meaning with PWM, so its caption changes as well.
void compareList(TAvrTimerShown& s, bool pwm, const char* which) {
  s.pwmOn = pwm;
  s.compareList = pwm ? kAvrPwmActions : kAvrCompareActions;
  s.clearCaption = pwm ? "Doubler fréquence M L I" : std::string("Remettre OCR") + which + " à zéro";
  s.pwm = pwm && s.pwmFrequency != 0 ? std::to_string(s.pwmFrequency) + " Hz" : std::string();
}

}  // namespace

// Problems are collected in s.errors rather than stopping the work, so one pass reports several of
// them and the remaining results are still computed. Most messages about an optional unit are
// added only when that unit is in use.
TAvrShown ComputeAvr(const TAvrChoices& c) {
  TAvrShown s;
  double khz = 0;
  // The crystal is typed in kHz; rounding after the multiplication gives whole hertz, so 3579.6
  // becomes 3579600.
  if (ReadCrystal(c.crystal, khz, s.errors)) s.f = static_cast<uint32_t>(std::nearbyint(khz * 1000));
  const double f = s.f;

  // Timers 0 and 1.
  for (int k = 0; k < 2; ++k) {
    const TAvrTimerChoice& t = k == 0 ? c.t0 : c.t1;
    TAvrTimerShown& ts = s.timers[static_cast<size_t>(k)];
    // Only positions 1 to 5 have a divider. The range test also keeps the index inside the table.
    const uint32_t divider = t.clock >= 1 && t.clock <= 5 ? kDividers01[t.clock] : 0;
    TimerPeriod(t.value, t.unit, t.used, k, ts.period, s.errors);
    // Clear-on-compare applies only without PWM. With PWM the same bit selects the faster PWM
    // mode, so the preload is then computed as for a free-running counter.
    reload(ts, t, f, divider, k == 0 ? 256 : 65536, k == 0 ? 5 : 6, t.clear && (k == 0 ? !t.pwm : c.pwm1 == 0));
    if (divider) {
      if (k == 0) {
        // A PWM period takes 256 counts in the fast mode and 510 in the up-and-down mode. At 8 MHz
        // divided by 8 that is 3906 Hz or 1960 Hz, the fraction being dropped.
        ts.pwmFrequency = static_cast<uint32_t>(s.f / (static_cast<uint64_t>(divider) * (t.clear ? 256 : 510)));
      } else if (c.pwm1 >= 1 && c.pwm1 <= 3) {
        const uint64_t topValue = (1u << (c.pwm1 + 8)) - 1;
        ts.pwmFrequency = static_cast<uint32_t>(t.clear ? s.f / (divider * (topValue + 1)) : s.f / (2 * divider * topValue));
      }
    }
    compareList(ts, k == 0 ? t.pwm : c.pwm1 > 0, k == 0 ? "0" : "1A");
  }

  // Timer 2, on the system clock or its own crystal.
  {
    TAvrTimerShown& ts = s.timers[2];
    double clock = f;
    uint32_t divider = c.t2.clock >= 1 && c.t2.clock <= 7 ? kDividers2[c.t2.clock] : 0;
    uint32_t fa = 0;
    if (c.async2) {
      double akhz = 0;
      // The upper bound is the largest 32-bit value, so the conversion of the frequency in Hz
      // below cannot overflow.
      if (!ReadTypedNumber(c.asyncCrystal, akhz) || akhz < 0 || akhz * 1000 > 4294967295.0) {
        if (c.t2.used) s.errors.push_back("Quartz du timer 2 incorrect : \"" + c.asyncCrystal + "\" (en kHz)");
      } else {
        fa = static_cast<uint32_t>(std::nearbyint(akhz * 1000));
      }
      // With its own crystal the timer's clock list shows real rates: 32768 Hz gives 32768, 4096,
      // 1024, 512, 256, 128 and 32 Hz after "Aucun".
      s.timer2Clocks = {"Aucun"};
      for (int shift : kAsyncShifts) s.timer2Clocks.push_back(std::to_string(fa >> shift) + " Hz");
      if (fa != 0) {
        // The shift has already divided the crystal's frequency, so the divider becomes 1;
        // dividing again in reload would count the prescaler twice. With 32768 Hz and position 7
        // the clock is 32 Hz, and one second gives the preload 256 - 32 = 224.
        clock = c.t2.clock >= 1 && c.t2.clock <= 7 ? static_cast<double>(fa >> kAsyncShifts[c.t2.clock - 1]) : 0;
        divider = clock > 0 ? 1 : 0;
      }
    } else {
      s.timer2Clocks = kAvrTimer2Clocks;
    }
    TimerPeriod(c.t2.value, c.t2.unit, c.t2.used, 2, ts.period, s.errors);
    reload(ts, c.t2, clock, divider, 256, 5, c.t2.clear && !c.t2.pwm);
    if (divider && clock > 0)
      ts.pwmFrequency = static_cast<uint32_t>(clock / (static_cast<double>(divider) * (c.t2.clear ? 256 : 510)));
    compareList(ts, c.t2.pwm, "2");
  }

  // Conversion time: cycles x prescaler / f.
  if (s.f != 0) {
    // A conversion is counted as 13 cycles without a trigger source and 25 with one. At 8 MHz with
    // prescaler 64 this gives 104 µs or 200 µs.
    const double cycles = c.adcTrigger < 1 ? 13 : 25;
    const double prescaler = std::atof(ListItem(kAvrAdcPrescalers, c.adcPrescaler).c_str());
    s.adcTime = FloatToText(4, cycles * prescaler * 1e6 / f) + " µs";
  }

  // Baud divisor.
  {
    int64_t b = 0;
    const bool readable = ReadTypedInt(c.baud, b);
    if (!readable || b < 0 || b > 10000000) {
      if (c.uart) s.errors.push_back("Vitesse de transmission incorrecte : \"" + c.baud + "\"");
    } else if (b != 0 && s.f != 0) {
      // The divisor is f / (16 x baud) - 1, with 8 in place of 16 at double speed. At 8 MHz and
      // 9600 bauds it is 51.08, so UBRR is 51, the rate obtained is 9615 bauds and the error about
      // 0.16 %.
      const double x = f / static_cast<double>(b << (c.doubleSpeed ? 3 : 4)) - 1;
      if (x < -0.5 || x > 4095.5) {
        if (c.uart)
          s.errors.push_back("Vitesse de " + std::to_string(b) + " bauds impossible avec ce quartz");
      } else {
        s.ubrr = static_cast<uint16_t>(static_cast<int64_t>(std::nearbyint(x)) & 4095);
        s.baudObtained = f / ((c.doubleSpeed ? 8.0 : 16.0) * (s.ubrr + 1));
        const double error = std::fabs(s.baudObtained / static_cast<double>(b) - 1) * 100;
        s.ubrrText = HexText(s.ubrr, 3);
        s.baudError = FloatToText(3, error);
        // An error of 3 % or more refuses the rate when the UART is used. At 8 MHz, 115200 bauds
        // gives UBRR 3 and 125000 bauds, an error of about 8.5 %.
        s.uartOk = error < 3;
      }
    }
  }

  // SPI clock.
  if (c.spiClock >= 0 && c.spiClock < 4)
    s.spiFrequency = std::to_string((static_cast<uint64_t>(c.spiDouble ? 2 : 1) * s.f) /
                                    std::stoul(kAvrSpiClocks[static_cast<size_t>(c.spiClock)])) +
                     " Hz";

  // TWI clock and slave address.
  {
    // An empty field keeps 65535, which fails the one-byte test below; typed then stops it from
    // being treated as a rate in Hz.
    int64_t r = 65535;
    bool readable = true;
    const bool typed = !TrimAll(c.bitRate).empty();
    if (typed) readable = ReadTypedInt(c.bitRate, r);
    if (!readable && c.twi) s.errors.push_back("Taux de bits I2C incorrect : \"" + c.bitRate + "\"");
    // The field has two meanings: 0 to 255 is the TWBR value itself, used with the chosen
    // prescaler, and anything larger is a rate in Hz.
    s.bitRateOk = readable && r >= 0 && r < 256;
    s.twps = std::clamp(c.twiPrescaler, 0, 3);
    if (s.bitRateOk) s.twbr = static_cast<uint32_t>(r);
    if (typed && readable && r > 255) {
      // A rate in Hz (an empty field is none): SCL = F_CPU / (16 + 2 * TWBR * 4^TWPS), with the
      // least prescaler that lets TWBR fit its 8 bits.
      const double cycles = static_cast<double>(s.f) / static_cast<double>(r);
      // At 8 MHz, 100000 Hz is 80 cycles and (80 - 16) / 2 gives TWBR 32 with prescaler code 0.
      // For 1000 Hz the codes 0 and 1 need 3992 and 998, so code 2 is taken with 250. Fewer than
      // 16 cycles would need a negative TWBR. The code found replaces the chosen prescaler.
      for (int p = 0; p < 4 && !s.bitRateOk && cycles >= 16; ++p) {
        const double twbr = std::nearbyint((cycles - 16) / (2.0 * (1 << (2 * p))));
        if (twbr > 255) continue;
        s.twbr = static_cast<uint32_t>(twbr);
        s.twps = p;
        s.bitRateOk = true;
      }
      // The limits come from the largest TWBR and prescaler and from TWBR 0: at 8 MHz the message
      // names 245 to 500000 Hz.
      if (!s.bitRateOk && c.twi)
        s.errors.push_back("Débit I2C de " + std::to_string(r) + " Hz impossible avec ce quartz (de " +
                           std::to_string(s.f / (16 + 2 * 255 * 64) + 1) + " à " + std::to_string(s.f / 16) + " Hz)");
    }
    if (s.bitRateOk)
      s.scl = std::to_string(s.f / (s.twbr * 2 * (1u << (2 * s.twps)) + 16)) + " Hz";
    // The address is read as hexadecimal with or without 0x: "50" and "0x50" are both 80. Checking
    // the digits and limiting them to four keeps stoul from throwing, and the value must fit in 7
    // bits.
    const std::string a = TrimAll(c.slaveAddress);
    s.slaveOk = false;
    if (!a.empty()) {
      const std::string digits = a.rfind("0x", 0) == 0 || a.rfind("0X", 0) == 0 ? a.substr(2) : a;
      const bool hex = !digits.empty() && digits.size() <= 4 &&
                       digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
      if (!hex) {
        if (c.twi) s.errors.push_back("Adresse esclave I2C incorrecte : \"" + c.slaveAddress + "\" (hexadécimal)");
      } else {
        s.slaveOk = std::stoul(digits, nullptr, 16) < 128;
      }
    }
  }

  // Port values.
  for (size_t i = 0; i < 4; ++i) {
    const std::string& v = c.portValues[i];
    if (TrimAll(v).empty()) continue;
    int64_t n = 0;
    if (!ReadTypedInt(v, n) || n < 0 || n > 255)
      s.errors.push_back(std::string("Port") + static_cast<char>('A' + i) + " : la valeur \"" + v +
                         "\" n'est pas un octet (0 à 255)");
  }

  // Page marks.
  const bool ext = c.int0 > 0 || c.int1 > 0 || (c.int2 > 0 && c.controller >= 1);
  // Mark 1 means the page produces code; mark 2 records a change on page 0 without any external
  // interrupt and does not count as active below.
  s.marks[0] = ext ? 1 : c.changed ? 2 : 0;
  bool ports = !TrimAll(c.directionMemo).empty();
  for (const auto& v : c.portValues) ports = ports || !v.empty();
  s.marks[1] = ports ? 1 : 0;
  s.marks[2] = c.t0.used;
  s.marks[3] = c.t1.used;
  s.marks[4] = c.t2.used;
  s.marks[5] = c.adc || c.comparator;
  s.marks[6] = c.uart;
  s.marks[7] = c.spi || c.twi;
  int active = 0;
  for (int m : s.marks) active += m == 1;
  // At least one active page is required, without errors and with a known crystal. A timer, the
  // TWI or the UART can block the result only when it is in use; for TWI both the bit rate and the
  // slave address must be good.
  s.valid = active > 0 && s.errors.empty() && s.f != 0 && !(c.t0.used && s.timers[0].adopted.empty()) &&
            !(c.t1.used && s.timers[1].adopted.empty()) && !(c.t2.used && s.timers[2].adopted.empty()) &&
            !(c.twi && (!s.bitRateOk || !s.slaveOk)) && !(c.uart && !s.uartOk);
  return s;
}

// Writes the pages in order while gathering the interrupt enable bits in local words, then uses
// those words for TIMSK and the handlers. The choices are copied so that options the controller
// lacks can be cleared without touching the caller's. skeletonSender only leaves out the heading
// of the ports page.
void GenerateAvr(const TAvrChoices& choices, const TAvrShown& s, TBuilder& b, bool skeletonSender) {
  TAvrChoices c = choices;
  // What the chosen controller lacks takes no part.
  if (c.controller < 1) {
    c.int2 = 0;
    c.captureInt1 = false;
    c.t0.compare = 0;
    c.t0.pwm = false;
    c.compareB1 = 0;
    c.pwm1 = 0;
  }
  b.BeginCode();
  for (size_t p = 0; p < kBuilderPages; ++p) b.Marks[p] = s.marks[p];
  // A unit that is not in use leaves its word at 0, so the tests at the end find no interrupt to
  // declare for it.
  uint32_t g = 0, timsk = 0, acsr = 0, adcsra = 0, ucsrb = 0, spcr = 0, twcr = 0;

  // Page 0: external interrupts. The sense bits are set before the interrupts are enabled.
  std::string names;
  // Compared with 1, not just nonzero: mark 2 must not write any interrupt registers.
  if (s.marks[0] == 1) {
    b.AddHeading(0, "/*___________ Inter. 0..2 ____________*/");
    // INT0 takes bits 1..0 and INT1 bits 3..2. A falling edge on INT0 (3) and a rising edge on
    // INT1 (4) give 2 + 4 x 3 = 14, hex 0E. The guards keep "Rien" from becoming -1.
    const uint32_t m = (c.int0 >= 1 ? c.int0 - 1 : 0) + 4 * (c.int1 >= 1 ? c.int1 - 1 : 0);
    g = (c.int1 > 0 ? 128 : 0) + (c.int0 > 0 ? 64 : 0) + (c.int2 > 0 ? 32 : 0);
    // INT2 has a single sense bit: set for a rising edge, clear for a falling one.
    const uint32_t mcucsr = c.int2 == 2 ? 64 : 0;
    if (c.int0 > 0) names += "Int0 ";
    if (c.int1 > 0) names += "Int1 ";
    if (c.int2 > 0) names += "Int2";
    // In these AddHint calls the comment comes third and the value last, with the semicolon that
    // ends the statement; the number base is part of the second argument.
    b.AddHint(0, "MCUCR  = 0x", " // 0b" + BinText(m) + " Niveaux pour INT0 et INT1", h(m) + ";");
    if (c.controller >= 1) {
      static const char* kEdges[] = {"Aucun front", "Front descendant", "Front montant"};
      b.AddHint(0, "MCUCSR = 0x", " // 0b" + BinText(mcucsr) + " Inter " + kEdges[std::clamp(c.int2, 0, 2)] + " pour INT2",
                h(mcucsr) + ";");
    }
    if (g) b.AddHint(0, "GICR   = 0x", " // 0b" + BinText(g) + " autoriser " + names, h(g) + ";");
  }

  // Page 1: ports.
  if (s.marks[1] > 0) {
    if (!skeletonSender) b.AddHeading(1, "/*_____________ Ports ______________*/");
    for (size_t i = 0; i < 4; ++i) {
      int64_t v = 0;
      // A port whose value cannot be read gets no line.
      if (!ReadPortValue(c.portValues[i], v)) continue;
      b.AddHint(1, std::string("PORT") + static_cast<char>('A' + i) + " = 0b",
                " // 0x" + h(static_cast<uint32_t>(v)) + "   " + std::to_string(v), BinText(static_cast<uint32_t>(v)) + ";");
    }
    // The direction lines follow the PORT lines, so a pin already has its level when it becomes an
    // output.
    b.AddLines(1, c.directionMemo);
  }

  // Page 2: timer 0.
  const TAvrTimerShown& t0 = s.timers[0];
  if (s.marks[2] > 0) {
    b.AddHeading(2, "/*_____________ Timer 0 ____________*/");
    // The timer is stopped first and its clock is selected again only in the last TCCR0 write;
    // otherwise it would count while its preload and comparison value are being changed.
    b.AddHint(2, "TCCR0 = 0x", "  // Arret timer 0", "00;");
    if (!t0.adopted.empty()) b.AddHint(2, "TCNT0 = 0x", "  // précharger compteur 0", t0.adopted + ";");
    b.AddHint(2, "OCR0  = 0x", "  // Comparaison", t0.ocr + ";");
    // Clock in bits 2..0, clear in bit 3, compare action in bits 5..4, PWM in bit 6. Clock 2,
    // "Changer état broche" and clear without PWM give 2 + 16 + 8 = 26, hex 1A.
    const uint32_t tccr0 = c.t0.clock + 16 * c.t0.compare + (c.t0.pwm ? 64 : 0) + (c.t0.clear ? 8 : 0);
    b.AddHint(2, "TCCR0 = 0x", "  // " + ListItem(kAvrClocks, c.t0.clock), h(tccr0) + ";");
    // TIMSK is shared by the three timers, so each page only adds its bits and the register is
    // written once, after the pages.
    timsk |= (c.t0.overflowInt ? 1 : 0) | (c.t0.compareInt ? 2 : 0);
  }

  // Page 3: timer 1.
  const TAvrTimerShown& t1 = s.timers[1];
  if (s.marks[3] > 0) {
    b.AddHeading(3, "/*_____________ Timer 1 ____________*/");
    b.AddHint(3, "TCCR1B = 0x", "  // Arret timer 1", "00;");
    // High byte before low: the AVR holds the high byte in a temporary register and stores both
    // when the low byte is written. The register pairs below keep the same order.
    b.AddHint(3, "TCNT1H = 0x", "  // poids forts", t1.adopted + ";");
    b.AddHint(3, "TCNT1L = 0x", "  // poids faibles", t1.adoptedLow + ";");
    b.AddHint(3, "OCR1AH = 0x", "  // Comparaison H", t1.ocr + ";");
    b.AddHint(3, "OCR1AL = 0x", "  // Comparaison L", t1.ocrLow + ";");
    // OCR1B and ICR1 receive the same value as OCR1A; the choices hold no separate value for them.
    b.AddHint(3, "OCR1BH = 0x", "  // Comparaison H", t1.ocr + ";");
    b.AddHint(3, "OCR1BL = 0x", "  // Comparaison L", t1.ocrLow + ";");
    b.AddHint(3, "ICR1H  = 0x", "  // Capture entrée H", t1.ocr + ";");
    b.AddHint(3, "ICR1L  = 0x", "  // Capture entrée L", t1.ocrLow + ";");
    // PWM choice in bits 1..0, channel B action in bits 5..4, channel A action in bits 7..6. PWM
    // choice 1 with channel A action 2 gives 1 + 128, hex 81.
    const uint32_t tccr1a = c.pwm1 + 16 * c.compareB1 + 64 * c.t1.compare;
    b.AddHint(3, "TCCR1A = 0x", "  // Mode comparaison", h(tccr1a) + ";");
    const uint32_t tccr1b = c.t1.clock + (c.t1.clear ? 8 : 0) + (c.risingEdge1 ? 64 : 0) + (c.noiseCanceler1 ? 128 : 0);
    b.AddHint(3, "TCCR1B = 0x", "  // " + ListItem(kAvrClocks, c.t1.clock), h(tccr1b) + ";");
    timsk |= (c.t1.overflowInt ? 4 : 0) | (c.compareBInt1 ? 8 : 0) | (c.t1.compareInt ? 16 : 0) | (c.captureInt1 ? 32 : 0);
  }

  // Page 4: timer 2.
  const TAvrTimerShown& t2 = s.timers[2];
  if (s.marks[4] > 0) {
    b.AddHeading(4, "/*_____________ Timer 2 ____________*/");
    b.AddHint(4, "TCCR2 = 0x", "  // Arret timer 2", "00;");
    // The clock source is switched while the timer is stopped and before its registers are loaded,
    // because changing it can corrupt TCNT2, OCR2 and TCCR2.
    if (c.async2) b.AddHint(4, "ASSR  = 0x", "  // Horloge asynchrone (quartz sur TOSC1-TOSC2)", "08;");
    if (!t2.adopted.empty()) b.AddHint(4, "TCNT2 = 0x", "  // précharger compteur 2", t2.adopted + ";");
    b.AddHint(4, "OCR2  = 0x", "  // Comparaison", t2.ocr + ";");
    const uint32_t tccr2 = c.t2.clock + 16 * c.t2.compare + (c.t2.pwm ? 64 : 0) + (c.t2.clear ? 8 : 0);
    // The comment uses the list built by ComputeAvr, so it names a rate in Hz for the separate
    // crystal and a fraction of the system clock otherwise.
    b.AddHint(4, "TCCR2 = 0x", "  // " + ListItem(s.timer2Clocks, c.t2.clock), h(tccr2) + ";");
    timsk |= (c.t2.overflowInt ? 64 : 0) | (c.t2.compareInt ? 128 : 0);
  }

  // Page 5: analog comparator and converter.
  if (s.marks[5] > 0) {
    b.AddHeading(5, "/*___________ ANALOGIQUE __________*/");
    std::string comment;
    uint32_t sfior = 0;
    if (c.comparator) {
      comment = " Multiplexage CA";
      // The comparator's interrupt is masked before its settings change, since a change can itself
      // raise an interrupt. The full value, enable bit included, is written last, after SFIOR.
      b.AddHint(5, "ACSR   =", " // masquage interruption CA", " ACSR & ~BIT(ACIE);");
      acsr = c.comparatorSource + (c.comparatorBandgap ? 64 : 0) + (c.comparatorInt ? 8 : 0) + (c.comparatorCapture ? 4 : 0);
      sfior |= c.comparatorMux ? 8 : 0;
    }
    if (c.adc) {
      const int prescaler = c.adcPrescaler >= 0 && c.adcPrescaler < 8 ? c.adcPrescaler : 0;
      b.AddHint(5, "ADMUX  = 0x", "  // position multiplexeur" + std::string(c.adcLeft ? ", résultat justifié à gauche" : ""),
                h(c.adcLeft ? 0x20 : 0) + ";");
      const bool autoTrigger = c.adcFree || c.adcTrigger > 0;
      // 128 enables the converter, 64 starts it, 32 allows automatic triggering and 8 enables its
      // interrupt. Free running sets both 64 and 32, as it needs a first start. Prescaler code 6
      // with start and interrupt gives 6 + 128 + 64 + 8 = 206, hex CE.
      adcsra = prescaler + 128 + ((c.adcStart || c.adcFree) ? 64 : 0) + (autoTrigger ? 32 : 0) + (c.adcInt ? 8 : 0);
      std::string adcComment = "  // prédiv:" + ListItem(kAvrAdcPrescalers, prescaler);
      if (adcsra & 8) adcComment += ", interruption si CAN terminée";
      if (adcsra & 64) adcComment += ", démarrer CAN";
      b.AddHint(5, "ADCSRA = 0x", adcComment, h(adcsra) + ";");
      // The trigger source sits in bits 7..5, beside the comparator's multiplexer bit, so both
      // parts are merged and SFIOR is written once.
      sfior |= 32u * static_cast<uint32_t>(std::clamp(c.adcTrigger, 0, 7));
      comment += " Déclenchement CAN";
    }
    b.AddHint(5, "SFIOR  = 0x", "  //" + comment, h(sfior) + ";");
    if (adcsra & (64 | 8)) b.AddHint(5, "// ", "  // Attendre fin CAN", "while(ADCSRA & (1<<ADSC));");
    if (c.comparator)
      b.AddHint(5, "ACSR   = 0x",
                c.comparatorInt ? "  // Interruption si " + lowerText(ListItem(kAvrComparatorSources, c.comparatorSource)) : "",
                h(acsr) + ";");
  }

  // Page 6: USART.
  if (s.marks[6] > 0) {
    b.AddHeading(6, "/*_____________ USART ______________*/");
    if (c.doubleSpeed) b.AddHint(6, "UCSRA = 0x", "  // Vitesse double", "02;");
    // Only the high bit of the size code belongs here. The value is kept until the end of the
    // page: the receiver and transmitter start once speed and format are set.
    ucsrb = (c.rxInt ? 128 : 0) + (c.txInt ? 64 : 0) + (c.udreInt ? 32 : 0) + (c.rx ? 16 : 0) + (c.tx ? 8 : 0) +
            (c.charSize > 3 ? 4 : 0);
    b.AddHint(6, "UCSRB = 0x", "  // inhiber pendant config", "00;");
    b.AddHint(6, "UBRRH = 0x", "  // Vitesse: " + TrimAll(c.baud) + " bds (poids forts)", h(s.ubrr >> 8) + ";");
    b.AddHint(6, "UBRRL = 0x", "  // vitesse (poids faibles)", h(s.ubrr & 255) + ";");
    // UCSRC shares its address with UBRRH: URSEL selects it.
    const uint32_t ucsrc = (c.controller >= 1 ? 128 : 0) + 2 * (static_cast<uint32_t>(c.charSize) & 3) + 16 * static_cast<uint32_t>(c.parity);
    // Eight bits without parity give 128 + 2 x 3 = 134, hex 86; even parity (2) adds 32, hex A6.
    // Without bit 7 the write would reach UBRRH on controllers that share the address.
    b.AddHint(6, "UCSRC = 0x", "", h(ucsrc) + ";");
    b.AddHint(6, "UCSRB = 0x", "", h(ucsrb) + ";");
  }

  // Page 7: SPI and TWI.
  if (s.marks[7] > 0) {
    b.AddHeading(7, "/*_____________ SPI-TWI ____________*/");
    if (c.spi) {
      // 64 enables the SPI and is always present here. A master with clock choice 1 and no other
      // option gives 64 + 16 + 1 = 81, hex 51.
      spcr = (c.spiInt ? 128 : 0) + 64 + (c.lsbFirst ? 32 : 0) + (c.spiMaster ? 16 : 0) + (c.cpol ? 8 : 0) +
             (c.cpha ? 4 : 0) + static_cast<uint32_t>(std::clamp(c.spiClock, 0, 3));
      b.AddHint(7, "SPCR  = 0x", "  // Registre de controle", h(spcr) + ";");
      if (c.spiDouble) b.AddHint(7, "SPSR  = 0x", "  // Vitesse double", "01;");
    }
    if (c.twi) {
      const std::string a = TrimAll(c.slaveAddress);
      twcr = (c.ack ? 64 : 0) + 4 + (c.twiInt ? 1 : 0);
      b.AddHint(7, "TWCR  = 0x", "  // Controle I2C", h(twcr) + ";");
      // The rate and prescaler come from s, not c, because ComputeAvr may have picked another
      // prescaler for a rate in Hz.
      if (s.bitRateOk) {
        b.AddHint(7, "TWBR  = 0x", "  // Taux de bits en I2C", h(s.twbr) + ";");
        b.AddHint(7, "TWSR  = 0x", "  // Prédivision par " + ListItem(kAvrTwiPrescalers, s.twps),
                  h(static_cast<uint32_t>(s.twps)) + ";");
      }
      // The address takes bits 7..1, the general call bit 0; a missing or refused one writes nothing.
      if (s.slaveOk) {
        // slaveOk guarantees readable hexadecimal below 128, so stoul does not throw and the
        // shifted address fits in a byte: 0x50 becomes A0, or A1 with the general call.
        const auto address = std::stoul(a.rfind("0x", 0) == 0 || a.rfind("0X", 0) == 0 ? a.substr(2) : a, nullptr, 16);
        b.AddHint(7, "TWAR  = 0x", "  // Adresse composant esclave en I2C",
                  h(static_cast<uint32_t>(address << 1) + (c.generalCall ? 1 : 0)) + ";");
      }
    }
  }

  // Must follow all the pages, since it tests the words they filled. In ucsrb the three interrupt
  // enables are bits 5 to 7, so a value above 31 means at least one is set.
  b.InterruptsUsed = g != 0 || timsk != 0 || (acsr & 8) || (adcsra & 8) || ucsrb > 31 || (spcr & 128) || (twcr & 1);
  b.DisableFirst = b.InterruptsUsed;
  b.EndPage0();
  if (timsk) b.AddHint(0, "TIMSK = 0x", "  // autorisation locale interruptions timers", h(timsk) + ";");
  b.AddSequenceEntries();
  if (b.InterruptsUsed) {
    const int levels[] = {c.int0, c.int1, c.int2};
    for (int i = 0; i < 3; ++i) {
      if (levels[i] <= 0) continue;
      // INT2 has its own shorter list. For INT1 at choice 3 the entry reads "Int1 3 // Si front
      // descendant:".
      const std::string chosen = i < 2 ? ListItem(kAvrIntLevels, levels[i]) : ListItem(kAvrInt2Edges, levels[i]);
      b.Entries.push_back({kEntryInterrupt, "Int" + std::to_string(i) + " " + std::to_string(i + 2) + " // Si " +
                                                wordsFrom2(chosen) + ":"});
    }
    // Overflow handlers get the preload because the counter restarts from 0 after an overflow.
    // Compare handlers pass no register to reload.
    if (timsk & 1) b.AddInter("Timer0_Ovr 12", "TCNT0", t0.adopted);
    if (timsk & 2) b.AddInter("Timer0_Cmp 11", "", "Si TCNT0 == OCR0");
    // One text carries both assignments, as AddInter takes a single register: 3CB0 is passed as
    // 3C, then a new line that sets TCNT1L to B0. An empty preload is passed on as empty.
    if (timsk & 4)
      b.AddInter("Timer1_Ovr 10", "TCNT1H", t1.adopted.empty() ? "" : t1.adopted + ";\r\nTCNT1L = 0x" + t1.adoptedLow);
    if (timsk & 16) b.AddInter("Timer1_CmpA 8", "", "Si TCNT1AHL == OCR1AHL");
    if (timsk & 8) b.AddInter("Timer1_CmpB 9", "", "Si TCNT1BHL == OCR1BHL");
    if (timsk & 32) b.AddInter("Timer1_IC 7", "", "Input Capture Timer 1");
    if (timsk & 64) b.AddInter("Timer2_Ovr 6", "TCNT2", t2.adopted);
    if (timsk & 128) b.AddInter("Timer2_Cmp 5", "", "Si TCNT2 == OCR2");
    if (acsr & 8) b.AddInter("Ana_Comp 19", "", "Si " + lowerText(ListItem(kAvrComparatorSources, c.comparatorSource)));
    if (adcsra & 8)
      b.AddInter("ADC_End 17", "",
                 "Si conversion terminée\r\n\r\n\r\n\r\nADCSRA |= (1<<ADSC); // Redémarrer CAN après inter");
    if (ucsrb & 128) b.AddInter("Uart0_RX 14", "", "Si caractère reçu");
    if (ucsrb & 64) b.AddInter("Uart0_TX 16", "", "Si caractère envoyé");
    if (ucsrb & 32) b.AddInter("Uart0_udre 15", "", "Si UDR vide");
    if (spcr & 128) b.AddInter("SPI_Transfert_End 13", "", "Si fin de transfert série");
    if (twcr & 1) b.AddInter("I2C_Transfert_End 20", "", "Si attente réponse logicielle");
  }
  b.FinishCode();
}

namespace {

using Setter = bool (*)(TAvrChoices&, const std::string&);
// Ties a key to the function that stores its value. The lambdas capture nothing, so they convert
// to plain function pointers.
struct ChoiceKey {
  const char* key;
  Setter set;
};

// Each of these macros expands to one table entry whose setter returns false when the text is
// refused; TEXT accepts any text and leaves its checking to ComputeAvr.
#define FLAG(k, field) {k, [](TAvrChoices& c, const std::string& v) { return ReadChoiceFlag(v, c.field); }}
#define LIST(k, field, list) {k, [](TAvrChoices& c, const std::string& v) { return ReadChoiceIndex(v, list, c.field); }}
#define TEXT(k, field) {k, [](TAvrChoices& c, const std::string& v) { c.field = v; return true; }}
// Expands to the eight entries common to the three timers. n is a string literal, so the pieces
// join into keys such as "t0.used".
#define TIMER(n, t, clocks)                                                        \
  FLAG("t" n ".used", t.used), TEXT("t" n ".value", t.value), LIST("t" n ".unit", t.unit, kAvrUnits), \
      LIST("t" n ".clock", t.clock, clocks), LIST("t" n ".compare", t.compare, kAvrCompareActions),    \
      FLAG("t" n ".clear", t.clear), FLAG("t" n ".ovf", t.overflowInt), FLAG("t" n ".cmp", t.compareInt)

// Timer 2's clock captions depend on its crystal, so its clock is chosen by number rather than by
// caption.
const std::vector<std::string> kTimer2Indexes = {"0", "1", "2", "3", "4", "5", "6", "7"};

const ChoiceKey kChoiceKeys[] = {
    LIST("controller", controller, kAvrControllers),
    TEXT("crystal", crystal),
    FLAG("changed", changed),
    LIST("int0", int0, kAvrIntLevels),
    LIST("int1", int1, kAvrIntLevels),
    LIST("int2", int2, kAvrInt2Edges),
    TEXT("porta", portValues[0]),
    TEXT("portb", portValues[1]),
    TEXT("portc", portValues[2]),
    TEXT("portd", portValues[3]),
    {"ddr", [](TAvrChoices& c, const std::string& v) {
       // Unlike the TEXT keys, which replace the previous value, a repeated "ddr" adds a line to
       // the memo.
       c.directionMemo += (c.directionMemo.empty() ? "" : "\r\n") + v;
       return true;
     }},
    TIMER("0", t0, kAvrClocks),
    FLAG("t0.pwm", t0.pwm),
    TIMER("1", t1, kAvrClocks),
    LIST("t1.pwm", pwm1, kAvrPwm1),
    LIST("t1.compareb", compareB1, kAvrCompareActions),
    FLAG("t1.cmpb", compareBInt1),
    FLAG("t1.capt", captureInt1),
    FLAG("t1.rising", risingEdge1),
    FLAG("t1.noise", noiseCanceler1),
    TIMER("2", t2, kTimer2Indexes),
    FLAG("t2.pwm", t2.pwm),
    FLAG("t2.async", async2),
    TEXT("t2.crystal", asyncCrystal),
    FLAG("ca", comparator),
    LIST("ca.source", comparatorSource, kAvrComparatorSources),
    FLAG("ca.bandgap", comparatorBandgap),
    FLAG("ca.int", comparatorInt),
    FLAG("ca.capture", comparatorCapture),
    FLAG("ca.mux", comparatorMux),
    FLAG("adc", adc),
    {"adc.prescaler", [](TAvrChoices& c, const std::string& v) {
       const std::string t = TrimAll(v);
       // The search starts at 1 because "2" stands at positions 0 and 1; "2" thus gives code 1 and
       // "64" gives 6.
       for (int i = 1; i < 8; ++i)
         if (kAvrAdcPrescalers[static_cast<size_t>(i)] == t) return c.adcPrescaler = i, true;
       return false;
     }},
    LIST("adc.trigger", adcTrigger, kAvrAdcTriggers),
    FLAG("adc.start", adcStart),
    FLAG("adc.free", adcFree),
    FLAG("adc.int", adcInt),
    FLAG("adc.left", adcLeft),
    FLAG("uart", uart),
    TEXT("baud", baud),
    FLAG("u2x", doubleSpeed),
    FLAG("rx", rx),
    FLAG("tx", tx),
    FLAG("rx.int", rxInt),
    FLAG("tx.int", txInt),
    FLAG("udre.int", udreInt),
    LIST("parity", parity, kAvrParities),
    {"charsize", [](TAvrChoices& c, const std::string& v) {
       const std::string t = TrimAll(v);
       // The reserved positions 4 to 6 are skipped, so their caption cannot be chosen; "9" gives
       // code 7.
       for (int i : {0, 1, 2, 3, 7})
         if (kAvrCharSizes[static_cast<size_t>(i)] == t) return c.charSize = i, true;
       return false;
     }},
    FLAG("spi", spi),
    FLAG("spi.int", spiInt),
    FLAG("spi.lsb", lsbFirst),
    FLAG("spi.master", spiMaster),
    FLAG("spi.cpol", cpol),
    FLAG("spi.cpha", cpha),
    LIST("spi.clock", spiClock, kAvrSpiClocks),
    FLAG("spi.2x", spiDouble),
    FLAG("twi", twi),
    TEXT("twi.rate", bitRate),
    LIST("twi.prescaler", twiPrescaler, kAvrTwiPrescalers),
    TEXT("twi.address", slaveAddress),
    FLAG("twi.gencall", generalCall),
    FLAG("twi.ack", ack),
    FLAG("twi.int", twiInt),
};

#undef FLAG
#undef LIST
#undef TEXT
#undef TIMER

}  // namespace

// Returns false both for an unknown key and for a value its setter refuses. The comparison is
// exact, so case and blanks in the key matter.
bool SetAvrChoice(TAvrChoices& choices, const std::string& key, const std::string& value) {
  for (const ChoiceKey& k : kChoiceKeys)
    if (key == k.key) return k.set(choices, value);
  return false;
}

// Read from the same table as SetAvrChoice, in table order, so the list cannot drift from the keys
// that are accepted.
std::vector<std::string> AvrChoiceKeys() {
  std::vector<std::string> keys;
  for (const ChoiceKey& k : kChoiceKeys) keys.push_back(k.key);
  return keys;
}
