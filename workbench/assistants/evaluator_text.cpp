/*
 * Produces the lines shown by the expression evaluator. EvaluateBlock evaluates the text once, and
 * either returns a single error line or formats the value as a decimal, as a 16-bit integer part
 * and as two 4-byte float codings. SixteenBitPart supplies the integer views, and the same low 16
 * bits feed the unsigned, hexadecimal, binary and ASCII lines so that they agree.
 */
#include "assistants/evaluator_text.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "common/evaluate.h"
#include "common/numbers.h"

std::string EvaluatorInstructions() {
  static const char* const kLines[] = {
      "                Evaluation d'une expression",
      "",
      "1) Ecrire l'expression",
      "2) Cliquer sur le bouton Calculer",
      "",
      "Fonctions utilisables : ",
      "  ",
      "Log et Exponentielles : LN  LOG  EXP",
      "Trigonométrie directe:   COS COT SIN TAN",
      "Trigonométrie Inverse:  ARCCOS   ARCCOT ARCSIN  ARCTAN ",
      "Trigo hyperbolique dir.: COSH  COTH  SINH  TANH",
      "Trigo hyperb. Inverse :  ARCSINH  ARCCOSH  ARCTANH  ARCCOTH",
      "Autres fonctions  :        ABS  SQRT  SQR  FACT",
      "",
      "Seule la constante PI est définie.",
  };
  std::string text;
  for (const char* l : kLines) text += std::string(l) + "\r\n";
  // Drops the CR LF after the last line, so the text ends without an empty line.
  text.resize(text.size() - 2);
  return text;
}

bool SixteenBitPart(double v, long long& i, unsigned& u) {
  i = 0;
  u = 0;
  if (!std::isfinite(v)) return false;
  // Truncation goes towards zero and the mask then wraps negatives: -1.5 gives i = -1 and u =
  // 65535. The 9.2e18 limit lies just under 2^63, which keeps the cast to long long defined.
  const double t = std::trunc(v);
  // Beyond 64 bits the integer is not representable; its 16 low bits come from fmod.
  if (std::fabs(t) < 9.2e18) {
    i = static_cast<long long>(t);
    u = static_cast<unsigned>(static_cast<unsigned long long>(i) & 0xFFFF);
  } else {
    // fmod keeps the sign of t, so a negative remainder is moved up into 0..65535 before the
    // unsigned cast. i is set to the nearest end of its range; EvaluateBlock tests the same limit
    // and prints "hors limites" instead of that number.
    double m = std::fmod(t, 65536.0);
    if (m < 0) m += 65536.0;
    u = static_cast<unsigned>(m);
    i = t < 0 ? static_cast<long long>(-9223372036854775807LL - 1) : 9223372036854775807LL;
  }
  return true;
}

namespace {

// Codes 0 to 32 index the 33 names, and higher ones are quoted as they are. b must fit in a byte.
std::string character(unsigned b) {
  static const char* const kNames[33] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENO", "ACK", "BEL", "BS",
                                         "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1",
                                         "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB",
                                         "ESC", "FS",  "GS",  "RS",  "US",  "SPACE"};
  if (b > 32) return "'" + std::string(1, static_cast<char>(b)) + "'";
  return "<" + std::string(kNames[b]) + ">";
}

std::string bytes(const std::array<uint8_t, 4>& b) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", b[0], b[1], b[2], b[3]);
  return text;
}

}  // namespace

TEvaluation EvaluateBlock(const std::string& expression) {
  TEvaluation e;
  e.value = Evaluate(expression, e.errorPos, 'X', 0);
  // On an error the block stops here, with the position left in errorPos for the caller.
  if (e.errorPos > 0) {
    e.lines.push_back("Erreur dans l'expression.");
    return e;
  }
  long long i = 0;
  unsigned u = 0;
  const bool finite = SixteenBitPart(e.value, i, u);
  e.lines.push_back("Résultat du calcul : " + FloatToText(7, e.value));
  e.lines.push_back("Représentation de la partie entière sur 16 bits:");
  if (finite && std::fabs(std::trunc(e.value)) < 9.2e18) {
    e.lines.push_back("\tDécimal signé :\t" + std::to_string(i));
  } else {
    e.lines.push_back(std::string("\tDécimal signé :\t") + (finite ? "hors limites" : "non défini"));
  }
  e.lines.push_back("\tDécimal non signé:\t" + std::to_string(u));
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", u);
  e.lines.push_back(std::string("\tHexadécimal :\t") + hex);
  e.lines.push_back("\tBinaire :\t\t" + IntToBinary(static_cast<uint16_t>(u), 0, 0));
  // High byte first: 16672 is 0x4120 and shows as 'A'  <SPACE>.
  e.lines.push_back("\tASCII :\t\t" + character(u >> 8) + "  " + character(u & 0xFF));
  e.lines.push_back("Nombre réel à virgule flottante sur 32 bits:");
  std::array<uint8_t, 4> a{}, b{};
  FloatToCtrlFormatA(a, e.value);
  FloatToCtrlFormatB(b, e.value);
  e.lines.push_back("\tCodage IEEE :\t" + bytes(a));
  e.lines.push_back("\tCodage MSBin :\t" + bytes(b));
  return e;
}
