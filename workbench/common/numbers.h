#pragma once

// Numbers as microcontroller programmers write them (decimal, "$" or "0x" hexadecimal, a
// trailing "h", "%" binary), number formatters, and the float byte orders of controller
// floating-point libraries. Formatting and parsing never depend on the locale.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The value TextToInt returns for an unreadable text when asked to show the error.
constexpr int32_t kBadNumber = 2147483647;

// Reads one whole number: decimal, "$"/"0x"/trailing "h" hexadecimal, "%" binary (kept to
// 16 bits); blanks around and leading "#" are ignored. An unreadable text (or one that does
// not fit 32 bits) gives kBadNumber after the error message when showError is set, else 0.
int32_t TextToInt(std::string_view text, bool showError);

// The low byte of value: mode 0 decimal, 1 "0x" + two hex digits, 2 "0b" + eight binary
// digits, any other "???".
std::string ByteToText(int mode, int32_t value);
// Binary digits of value without leading zeros, each preceded by gap blanks (0 to 4), then
// "0" put in front up to width characters (at most 21 of them) when width is not 0.
std::string IntToBinary(uint16_t value, int width, int gap);
// value in base 2 to 16 with lower-case digits; empty for any other base.
std::string IntToBase(uint32_t value, int base);
// Every character is a hexadecimal digit or "$", or an "x" right after a "0"; true if empty.
bool IsHexText(std::string_view text);
// General format with precision significant digits: fixed unless the value needs more
// integer digits than that or is below 0.00001, then d.dddE[-]x.
std::string FloatToText(int precision, double value);
// EvaluateConst(text) * (1 + x) with two decimals; x is a relative correction.
std::string FormatScaledValue(std::string_view text, double x);
// A user value as a period in seconds by its unit: 0 ms, 1 s, 2 Hz, 3 kHz, 4 MHz. 1 when x is
// 0 or the kind is unknown.
double ConvertPeriod(int kind, double x);
// low <= v <= high; unless ordered, the bounds are swapped first when high < low.
bool Between(double v, double low, double high, bool ordered);
void SwapWordValues(uint16_t& a, uint16_t& b);

// The single-precision value's bytes, most significant first, with 1 added to the first
// byte unless it is 0.
void FloatToCtrlFormatA(std::array<uint8_t, 4>& bytes, double value);
// Exponent + 2 in the first byte, then the sign and the 23-bit mantissa (left as the plain
// bytes when the first byte is 0).
void FloatToCtrlFormatB(std::array<uint8_t, 4>& bytes, double value);

// value rounded to single precision; beyond its range it becomes an infinity.
float ToSingle(double value);
