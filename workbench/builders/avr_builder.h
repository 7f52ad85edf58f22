#pragma once

// The AVR application builder's model: the user's choices for an ATmega controller in,
// the values the pages show (reloads, obtained periods, errors, baud divisor, clocks) and the
// register lines of every page out, written into the frame's buffers and entries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "builders/builder.h"

// Controller list: 0 AT90S8535, 1 ATMEGA8535, 2 ATMEGA16, 3 ATMEGA32.
extern const std::vector<std::string> kAvrControllers;
extern const std::vector<std::string> kAvrCrystals;       // kHz
extern const std::vector<std::string> kAvrPageCaptions;   // the eight pages
extern const std::vector<std::string> kAvrIntLevels;      // INT0, INT1
extern const std::vector<std::string> kAvrInt2Edges;      // INT2
extern const std::vector<std::string> kAvrUnits;          // ms s Hz kHz MHz
extern const std::vector<std::string> kAvrClocks;         // timers 0 and 1
extern const std::vector<std::string> kAvrTimer2Clocks;   // timer 2 from the system clock
extern const std::vector<std::string> kAvrPwm1;
extern const std::vector<std::string> kAvrComparatorSources;
extern const std::vector<std::string> kAvrAdcPrescalers;
extern const std::vector<std::string> kAvrAdcTriggers;
extern const std::vector<std::string> kAvrBauds;
extern const std::vector<std::string> kAvrParities;
extern const std::vector<std::string> kAvrCharSizes;
extern const std::vector<std::string> kAvrSpiClocks;
extern const std::vector<std::string> kAvrTwiPrescalers;
extern const std::vector<std::string> kAvrCompareActions;  // PWM off
extern const std::vector<std::string> kAvrPwmActions;      // PWM on

struct TAvrTimerChoice {
  bool used = false;
  std::string value = "50";
  int unit = 2;           // index in kAvrUnits
  int clock = 4;          // index in the timer's clock list
  int compare = 0;        // comparison output action (index)
  bool pwm = false;       // timers 0 and 2
  bool clear = false;     // clear on compare (with PWM: double frequency)
  bool overflowInt = false;
  bool compareInt = false;  // timer 1: comparison A
};

struct TAvrChoices {
  int controller = 3;
  std::string crystal = "1000";  // kHz
  bool changed = false;          // controller or crystal changed since opening
  int int0 = 0, int1 = 0, int2 = 0;
  // Ports page: PORTA..PORTD values and the direction lines.
  std::array<std::string, 4> portValues;
  std::string directionMemo;
  TAvrTimerChoice t0, t1, t2;
  // Timer 1.
  int pwm1 = 0;
  int compareB1 = 0;
  bool compareBInt1 = false;
  bool captureInt1 = false;
  bool risingEdge1 = false;
  bool noiseCanceler1 = false;
  bool captureSensitive1 = false;
  // Timer 2 on its own crystal.
  bool async2 = false;
  std::string asyncCrystal = "32.768";  // kHz
  // Analog comparator.
  bool comparator = false;
  int comparatorSource = 0;
  bool comparatorBandgap = false;
  bool comparatorInt = false;
  bool comparatorCapture = false;
  bool comparatorMux = false;
  // Converter.
  bool adc = false;
  int adcPrescaler = 0;
  int adcTrigger = 0;
  bool adcStart = false;
  bool adcFree = false;
  bool adcInt = false;
  bool adcLeft = false;
  // USART.
  bool uart = false;
  std::string baud = "1200";
  bool doubleSpeed = false;
  bool rx = false, tx = false;
  bool rxInt = false, txInt = false, udreInt = false;
  int parity = 0;
  int charSize = 3;
  // SPI.
  bool spi = false;
  bool spiInt = false, lsbFirst = false, spiMaster = false, cpol = false, cpha = false;
  int spiClock = 0;
  bool spiDouble = false;
  // TWI.
  bool twi = false;
  std::string bitRate;
  int twiPrescaler = 0;
  std::string slaveAddress;
  bool generalCall = false, ack = false, twiInt = false;
};

struct TAvrTimerShown {
  std::string calc;      // calculated reload, significant digits
  bool calcOk = false;   // navy: the reload can be reached
  std::string obtained;  // the obtained period or frequency in the value's unit
  std::string decimal;   // adopted reload in decimal
  std::string adopted;   // adopted reload, 2 hex digits (timer 1: high byte)
  std::string adoptedLow;  // timer 1: low byte
  std::string error;     // relative error in %
  std::string ocr;       // comparison value (timer 1: OCR1A high byte)
  std::string ocrLow;    // timer 1: OCR1A low byte
  double period = 0;     // requested period, s
  double obtainedPeriod = 0;  // obtained period, s (0 when none)
  uint32_t pwmFrequency = 0;
  std::string pwm;       // PWM frequency text
  std::string clearCaption;
  std::vector<std::string> compareList;
  bool pwmOn = false;
};

struct TAvrShown {
  uint32_t f = 0;  // Hz
  std::array<TAvrTimerShown, 3> timers;
  std::vector<std::string> timer2Clocks;  // the clock list timer 2 shows
  std::string adcTime;
  uint16_t ubrr = 0;
  std::string ubrrText, baudError;
  bool uartOk = false;  // green
  double baudObtained = 0;
  std::string spiFrequency, scl;
  bool bitRateOk = false, slaveOk = false;
  // TWBR and the prescaler index TWPS: the typed values, or for a typed SCL rate in Hz
  // (above 255) those that give it.
  uint32_t twbr = 0;
  int twps = 0;
  std::array<int, kBuilderPages> marks{};
  bool valid = false;
  // Refusals of typed values, in French; a refused value writes no register line.
  std::vector<std::string> errors;
};

// The values the pages show and the page marks for choices.
TAvrShown ComputeAvr(const TAvrChoices& choices);

// Regenerates every page buffer and the entry list of builder (which must have been bound
// with kAvrPageCaptions). skeletonSender: the program skeleton button asked for it.
void GenerateAvr(const TAvrChoices& choices, const TAvrShown& shown, TBuilder& builder, bool skeletonSender = false);

// Sets one choice from a key and a value typed on a command line ("crystal=8000",
// "t0.unit=ms", "t0.ovf=1", "baud=9600", ...; lists take an index or an entry's text). False
// for an unknown key or an unreadable value. AvrChoiceKeys lists the keys.
bool SetAvrChoice(TAvrChoices& choices, const std::string& key, const std::string& value);
std::vector<std::string> AvrChoiceKeys();
