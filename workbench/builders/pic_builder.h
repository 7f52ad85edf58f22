#pragma once

// The PIC application builder's model: the user's choices for a PIC16 controller in, the
// values the pages show (reloads, PWM period and duty, reference voltages, baud-rate
// generator with its obtained rate and error, SPI and I2C clocks) and the register lines of
// every page out, written into the frame's buffers and entries.
//
// Register encodings follow the PIC16F84A, PIC16F62x and PIC16F87x data sheets:
//   OPTION_REG  INTEDG 6, T0CS 5, T0SE 4, PSA 3, PS2:0
//   INTCON      GIE 7, PEIE 6 (EEIE on the 16F84), T0IE 5, INTE 4, RBIE 3
//   PIE1        PSPIE 7 (EEIE on the 16F62x), ADIE 6 (CMIE on the 16F62x), RCIE 5, TXIE 4,
//               SSPIE 3, CCP1IE 2, TMR2IE 1, TMR1IE 0
//   PIE2        EEIE 4, CCP2IE 0
//   T1CON       T1CKPS1:0 5-4, T1OSCEN 3, T1SYNC 2 (1: not synchronised), TMR1CS 1, TMR1ON 0
//   T2CON       TOUTPS3:0 6-3, TMR2ON 2, T2CKPS1:0 1-0 (prescaler 1, 4, 16)
//   CCPxCON     DCxB1:0 5-4, CCPxM3:0 (0100..0111 capture, 1000..1011 compare, 11xx PWM)
//   ADCON0      ADCS1:0 7-6, CHS2:0 5-3, GO 2, ADON 0;   ADCON1 ADFM 7, PCFG3:0
//   TXSTA       TX9 6, TXEN 5, SYNC 4, BRGH 2;            RCSTA SPEN 7, RX9 6, CREN 4
//   SSPCON      SSPEN 5, CKP 4, SSPM3:0;                  SSPCON2 GCEN 7, ACKDT 5
//   CMCON       C2INV 5, C1INV 4, CIS 3, CM2:0;           VRCON VREN 7, VROE 6, VRR 5, VR3:0

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "builders/builder.h"

// 0 PIC16F84, 1 PIC16F627, 2 PIC16F628, 3 PIC16F870, 4 PIC16F871, 5 PIC16F873,
// 6 PIC16F874, 7 PIC16F876, 8 PIC16F877, 9 PIC16F877A.
extern const std::vector<std::string> kPicControllers;
extern const std::vector<std::string> kPicPageCaptions;
extern const std::vector<std::string> kPicRb0Edges;      // rgInt
extern const std::vector<std::string> kPicRa4Edges;      // rgFrontRA4
extern const std::vector<std::string> kPicT1Clocks;      // rgClkT1
extern const std::vector<std::string> kPicT1Prescalers;  // rgPredivT1
extern const std::vector<std::string> kPicT2Postscalers; // cbPostT2
extern const std::vector<std::string> kPicCcpModes;      // cbCCP1, cbCCP2
extern const std::vector<std::string> kPicCcpLowBits;    // cbCCP1Con54
extern const std::vector<std::string> kPicComparatorModes;
extern const std::vector<std::string> kPicAdcChannels;
extern const std::vector<std::string> kPicAdcConfigs;    // cbPCFG
extern const std::vector<std::string> kPicSpiModes;
extern const std::vector<std::string> kPicI2cModes;

struct TPicTimerChoice {
  bool used = false;
  std::string value = "50";
  int unit = 2;  // index in kAvrUnits (ms s Hz kHz MHz)
  bool overflowInt = false;
};

struct TPicChoices {
  int controller = 4;
  std::string crystal = "4000";  // kHz
  bool changed = false;
  bool upperCase = true;         // "Registres en majuscules"
  // Page 0.
  int rb0 = 0;                   // rgInt
  bool rbChange = false;         // cbRBI
  bool eepromWrite = false;      // cbEEI
  // Page 1.
  std::array<std::string, 5> portValues;
  std::string directionMemo;
  // Timer 0.
  TPicTimerChoice t0;
  int t0Clock = 7;               // index in the clock list (prescaler 2 << index)
  std::string t0External;        // external clock on RA4, Hz; empty: the list
  int ra4Edge = 0;
  // Timer 1.
  TPicTimerChoice t1;
  int t1Clock = 0;               // 0 system clock, 1 timer 1 oscillator
  std::string t1Frequency;       // kHz, with the oscillator (the system clock otherwise)
  int t1Prescaler = 0;
  bool t1Synchro = false;
  // Timer 2, CCP, PWM.
  TPicTimerChoice t2;
  int t2Clock = 2;               // prescaler 1, 4, 16
  int t2Postscaler = 0;
  int ccp1 = 0, ccp2 = 0;
  int ccp1Low = 0;               // the duty's two low bits
  std::string ccp1Compare = "0000", ccp2Compare = "0000";
  bool ccp1Int = false, ccp2Int = false;
  std::string pr2 = "80";
  std::string ccpr1 = "100";
  // Comparators and reference (PIC16F62x).
  bool comparator = false;
  int comparatorMode = 0;
  bool invC1 = false, invC2 = false, cis = false;
  int reference = 0;
  std::string vdd = "5,00";
  bool referenceOn = false, referenceOut = false, lowRange = false;
  bool comparatorInt = false;
  // Converter.
  bool adc = false;
  int adcClock = 0, adcChannel = 0, adcConfig = 0;
  bool adcStart = false, adcRight = false, adcInt = false;
  // USART.
  bool rx = false, tx = false;
  std::string baud = "1200";
  bool sync = false, brgh = false, tx9 = false, rx9 = false;
  bool rxInt = false, txInt = false;
  // SSP.
  bool spi = false;
  int spiMode = 0;
  bool ckp = false;
  bool spiInt = false;
  bool i2c = false;
  int i2cMode = 2;
  bool generalCall = false, ackInv = false;
  std::string sspadd = "127";
};

struct TPicTimerShown {
  std::string calc;
  bool calcOk = false;
  std::string obtained, error, decimal;
  std::string adopted;     // 2 hex digits (timer 1: high byte)
  std::string adoptedLow;  // timer 1: low byte
  double period = 0;       // requested, s
  double obtainedPeriod = 0;
};

struct TPicShown {
  uint32_t fs = 0;           // instruction clock, Hz
  std::string fsText;        // kHz, 4 significant digits
  std::vector<std::string> t0Clocks, t2Clocks, adcClocks;
  std::array<TPicTimerShown, 3> timers;
  std::string t1Frequency;   // kHz, the timer 1 clock used
  // PWM.
  bool pwmEnabled = false;
  int pwmUnit = 0;           // 1 or 2: the CCP unit in PWM mode
  std::string pwmPeriod, pwmFrequency, pwmDuty;
  std::vector<std::string> references;  // 16 voltages
  // USART.
  bool baudComputed = false;
  uint32_t spbrg = 0;
  std::string spbrgText, spbrgDecimal, baudObtained, baudError;
  bool uartOk = false;       // green
  std::string spiFrequency, scl;
  bool sspaddShown = false;
  std::array<int, kBuilderPages> marks{};
  bool valid = false;
  std::vector<std::string> errors;
};

TPicShown ComputePic(const TPicChoices& choices);

// Regenerates every page buffer and the entry list of builder (bound with kPicPageCaptions).
void GeneratePic(const TPicChoices& choices, const TPicShown& shown, TBuilder& builder, bool skeletonSender = false);

// What a controller of kPicControllers has: its ports (2: A and B; 3: A to C; 5: A to E) and
// the synchronous serial port (SPI and I2C).
int PicPortCount(int controller);
bool PicHasMssp(int controller);

// The register or flag name in the chosen case.
std::string PicReg(const TPicChoices& choices, const std::string& name);
// A one-bit assignment text: ".bit = value" with direct bit access, else "|= 0x.." or "&= 0x..".
std::string PicSetBit(bool directBits, int bit, int value);

bool SetPicChoice(TPicChoices& choices, const std::string& key, const std::string& value);
std::vector<std::string> PicChoiceKeys();
