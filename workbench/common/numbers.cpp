/*
 * Converts numbers to and from text and lays out single-precision bytes for controllers. TextToInt
 * first rewrites the accepted notations to "$", "%" or bare digits, then reads the digits in the
 * loop for that base and handles failures in one place. The integer formatters build their digits
 * by division or shifts, while FloatToText rearranges the output of std::to_chars. Both controller
 * formats start from singleBytes, which rounds through ToSingle.
 */
#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "common/evaluate.h"
#include "common/string_utils.h"
#include "common/common_services.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void singleBytes(std::array<uint8_t, 4>& bytes, double value) {
  float f = ToSingle(value);
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  // Shifting the value, rather than copying its memory, gives the same order on every processor:
  // 1.0 is 0x3F800000 and becomes 3F 80 00 00.
  for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
}

}  // namespace

// IEEE conversion: rounds to nearest, and a value beyond the single range becomes an
// infinity (the range includes the infinities, so this is well defined here).
float ToSingle(double value) { return static_cast<float>(value); }

int32_t TextToInt(std::string_view text, bool showError) {
  if (text.empty() || text == "$" || text == "0x") return 0;
  std::string s = TrimAll(text);
  // When the text holds nothing but "#" the search finds no position, and the minimum turns that
  // into erasing the whole text. The next step drops each "$" in second place, so "$$1F" becomes
  // "$1F".
  s.erase(0, std::min(s.find_first_not_of('#'), s.size()));
  while (s.size() > 1 && s[1] == '$') s.erase(1, 1);
  // "0x1F" and "1Fh" both become "$1F", which leaves a single hexadecimal form to read. Only a
  // lower-case "x" is recognised.
  if (s.size() >= 2 && s[0] == '0' && s[1] == 'x') s = "$" + s.substr(2);
  if (!s.empty() && (s.back() == 'H' || s.back() == 'h')) s = "$" + s.substr(0, s.size() - 1);
  // Nothing left but blanks, "#" or "$": read as 0, like the empty text.
  if (s.empty() || s == "$") return 0;

  bool ok = true;
  uint64_t value = 0;
  if (s[0] == '$') {
    for (size_t i = 1; i < s.size() && ok; ++i) {
      int d = hexValue(s[i]);
      ok = d >= 0;
      value = value * 16 + static_cast<uint64_t>(d < 0 ? 0 : d);
      // Testing after each digit keeps value below 2^36, so the 64-bit number cannot overflow
      // however long the text is.
      if (value > 0xFFFFFFFFu) ok = false;  // does not fit 32 bits
    }
  } else if (s[0] == '%') {
    s.erase(0, 1);
    for (size_t i = 0; i < s.size() && ok; ++i) {
      ok = s[i] == '0' || s[i] == '1';
      // The mask lets the highest digits fall out: a 1 followed by sixteen zeros gives 0, and is
      // not an error.
      value = ((value << 1) | (s[i] == '1' ? 1u : 0u)) & 0xFFFFu;
    }
  } else {
    for (size_t i = 0; i < s.size() && ok; ++i) {
      // A sign is not a digit, so "-5" is unreadable.
      ok = s[i] >= '0' && s[i] <= '9';
      value = value * 10 + static_cast<uint64_t>(ok ? s[i] - '0' : 0);
      if (value > static_cast<uint64_t>(kBadNumber)) ok = false;  // does not fit 32 bits
    }
  }
  if (!ok) {
    if (!showError) return 0;
    ShowMsg("Mauvais format numérique pour \" " + s + " \"\r\rAbandon..", 3);
    return kBadNumber;
  }
  // Eight hex digits wrap into the signed range ($FFFFFFFF is -1).
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::string ByteToText(int mode, int32_t value) {
  // The conversion to unsigned keeps the low byte of a negative value: -1 gives 255, "0xFF" or
  // "0b11111111".
  const unsigned byte = static_cast<uint32_t>(value) & 0xFFu;
  static const char kHex[] = "0123456789ABCDEF";
  switch (mode) {
    case 0: return std::to_string(byte);
    case 1: return std::string("0x") + kHex[byte >> 4] + kHex[byte & 15];
    case 2: {
      std::string out = "0b";
      for (int bit = 7; bit >= 0; --bit) out += ((byte >> bit) & 1) ? '1' : '0';
      return out;
    }
    default: return "???";
  }
}

// For value 5 and gap 1 the digits "101" become " 1 0 1", six characters; a width of 8 then puts
// "00" in front. The zeros get no blanks of their own.
std::string IntToBinary(uint16_t value, int width, int gap) {
  gap = std::clamp(gap, 0, 4);
  std::string digits;
  unsigned v = value;
  do {
    digits.insert(0, 1, (v & 1) ? '1' : '0');
    v >>= 1;
  } while (v != 0);
  std::string out;
  for (char d : digits) out += std::string(static_cast<size_t>(gap), ' ') + d;
  if (width > 0 && out.size() < static_cast<size_t>(width)) {
    size_t zeros = std::min<size_t>(static_cast<size_t>(width) - out.size(), 21);
    out.insert(0, zeros, '0');
  }
  return out;
}

std::string IntToBase(uint32_t value, int base) {
  if (base < 2 || base > 16) return std::string();
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  // The test comes after the first digit, so 0 gives "0" and not an empty text.
  do {
    out.insert(0, 1, kDigits[value % static_cast<uint32_t>(base)]);
    value /= static_cast<uint32_t>(base);
  } while (value != 0);
  return out;
}

// Checks characters, not the form of a number: "1$0x" passes too.
bool IsHexText(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (hexValue(c) >= 0 || c == '$') continue;
    if (c == 'x' && i > 0 && text[i - 1] == '0') continue;
    return false;
  }
  return true;
}

std::string FloatToText(int precision, double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // The upper limit keeps the text within buf, and the lower one keeps the count of decimals
  // passed below from being negative.
  precision = std::clamp(precision, 1, 17);
  if (value == 0) return "0";
  // Round to precision significant digits, then lay them out.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           precision - 1);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  // The exponent is read after rounding, so a carry is already in it: 9.996 with precision 3 gives
  // "1.00e+01", hence digits "1", exponent 1 and the result "10".
  int exponent = 0;
  std::string_view ex = sci.substr(e + 1);
  if (!ex.empty() && ex[0] == '+') ex.remove_prefix(1);
  std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  const int intDigits = exponent + 1;
  // With precision 3, 1234 has four integer digits and becomes "1.23E3". 0.00001 gives -4 here and
  // stays fixed, while 0.000001 gives -5 and becomes "1E-6".
  if (intDigits > precision || intDigits < -4) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (exponent >= 0) {
    const size_t n = static_cast<size_t>(intDigits);
    // Trailing zeros were removed above, so those before the decimal point are put back: 1500 has
    // the digits "15" and needs two zeros.
    if (digits.size() <= n) {
      out += digits + std::string(n - digits.size(), '0');
    } else {
      out += digits.substr(0, n) + "." + digits.substr(n);
    }
  } else {
    // For 0.0125 the exponent is -2, which puts one zero between the point and "125".
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

std::string FormatScaledValue(std::string_view text, double x) {
  double v = EvaluateConst(text) * (1 + x);
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  if (res.ec != std::errc()) return FloatToText(15, v);  // not finite or too wide
  return std::string(buf, res.ptr);
}

double ConvertPeriod(int kind, double x) {
  // Tested first because the frequency kinds divide by x. As examples, 50 Hz gives 0.02 and 4 kHz
  // gives 0.00025.
  if (x == 0) return 1;
  switch (kind) {
    case 0: return x / 1000;
    case 1: return x;
    case 2: return 1 / x;
    case 3: return 0.001 / x;
    case 4: return 0.000001 / x;
    default: return 1;
  }
}

// With bounds 10 and 1, the value 5 is inside only when ordered is false; when it is true no value
// fits. A NaN value fails both comparisons and gives false.
bool Between(double v, double low, double high, bool ordered) {
  if (!ordered && high < low) std::swap(low, high);
  return low <= v && v <= high;
}

void SwapWordValues(uint16_t& a, uint16_t& b) { std::swap(a, b); }

void FloatToCtrlFormatA(std::array<uint8_t, 4>& bytes, double value) {
  singleBytes(bytes, value);
  // The first byte holds the sign and the upper seven exponent bits, so adding 1 raises the
  // exponent by 2: 1.0 becomes 40 80 00 00.
  if (bytes[0] != 0) bytes[0] = static_cast<uint8_t>(bytes[0] + 1);
}

void FloatToCtrlFormatB(std::array<uint8_t, 4>& bytes, double value) {
  singleBytes(bytes, value);
  if (bytes[0] == 0) return;
  const uint8_t sign = bytes[0] & 0x80;
  // The shift pushes the sign out and makes room for the lowest exponent bit, kept in the second
  // byte. For -1.0, BF 80 00 00, the exponent is 127 and the result is 81 80 00 00.
  const uint8_t exponent = static_cast<uint8_t>((bytes[0] << 1) | (bytes[1] >> 7));
  bytes[0] = static_cast<uint8_t>(exponent + 2);
  bytes[1] = static_cast<uint8_t>((bytes[1] & 0x7F) | sign);
}
