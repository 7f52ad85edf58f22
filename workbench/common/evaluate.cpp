#include "common/evaluate.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "common/numbers.h"
#include "common/common_services.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kSingleMax = std::numeric_limits<float>::max();
// Deeper nesting (of parentheses or function calls) is refused rather than risking the stack.
constexpr int kMaxNesting = 256;

// Longer names that begin with a shorter one are found by the longest-match rule.
constexpr const char* kFunctions[] = {
    "ABS",  "SQRT", "SQR",  "SIN",    "COS",    "ARCTAN", "LN",      "LOG",
    "EXP",  "FACT", "TAN",  "COT",    "SINH",   "COSH",   "TANH",    "COTH",
    "ARCSIN", "ARCCOS", "ARCCOT", "ARCSINH", "ARCCOSH", "ARCTANH", "ARCCOTH"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Applies function number index to x; false when x lies outside its domain (or the result
// does not fit single precision).
bool applyFunction(int index, long double x, long double& r) {
  bool bad = false;
  auto sinh = [](long double v) { return (std::exp(v) - std::exp(-v)) / 2; };
  auto cosh = [](long double v) { return (std::exp(v) + std::exp(-v)) / 2; };
  switch (index) {
    case 0: r = std::fabs(x); break;
    case 1: bad = x < 0; r = bad ? 0 : std::sqrt(x); break;
    case 2: r = x * x; break;
    case 3: r = std::sin(x); break;
    case 4: r = std::cos(x); break;
    case 5: r = std::atan(x); break;
    case 6: bad = x <= 0; r = bad ? 0 : std::log(x); break;
    case 7: bad = x <= 0; r = bad ? 0 : std::log(x) / std::log(10.0L); break;
    case 8: r = std::exp(x); break;
    case 9: {  // stops multiplying once the product no longer fits single precision
      long double n = std::trunc(x);
      r = 1;
      for (long double i = 2; i <= n && r <= kSingleMax; ++i) r *= i;
      break;
    }
    case 10:
    case 11: {
      long double c = std::cos(x);
      bad = c == 0;
      long double t = bad ? 0 : std::sin(x) / c;
      if (index == 11) bad = bad || t == 0;
      r = bad ? 0 : (index == 10 ? t : 1 / t);
      break;
    }
    case 12: r = sinh(x); break;
    case 13: r = cosh(x); break;
    case 14: r = sinh(x) / cosh(x); break;
    case 15: bad = sinh(x) == 0; r = bad ? 0 : cosh(x) / sinh(x); break;
    case 16:
    case 17: {
      bad = std::fabs(x) > 1;
      long double asin = 0;
      if (!bad) asin = std::fabs(x) == 1 ? x * kPi / 2 : std::atan(x / std::sqrt(1 - x * x));
      r = index == 16 ? asin : kPi / 2 - asin;
      break;
    }
    case 18: bad = x == 0; r = bad ? 0 : std::atan(1 / x); break;
    case 19:
    case 20: {
      long double root = index == 19 ? x * x + 1 : x * x - 1;
      bad = root < 0;
      long double y = bad ? 0 : x + std::sqrt(root);
      bad = bad || y <= 0;
      r = bad ? 0 : std::log(y);
      break;
    }
    case 21:
    case 22: {
      long double num = index == 21 ? 1 + x : x + 1;
      long double den = index == 21 ? 1 - x : x - 1;
      bad = den == 0 || num / den <= 0;
      r = bad ? 0 : std::log(num / den) / 2;
      break;
    }
    default: bad = true; r = 0; break;
  }
  return !bad && std::isfinite(r) && std::fabs(r) <= kSingleMax;
}

// Whether an out-of-range decimal number (digits, optional point, optional exponent) is too
// large rather than too small.
bool tooLarge(std::string_view number) {
  size_t e = number.find_first_of("Ee");
  std::string_view mantissa = number.substr(0, e);
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view ex = number.substr(e + 1);
    if (!ex.empty() && ex[0] == '+') ex.remove_prefix(1);
    auto res = std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    if (res.ec == std::errc::result_out_of_range) return ex[0] != '-';
  }
  size_t point = mantissa.find('.');
  long intLen = static_cast<long>(point == std::string_view::npos ? mantissa.size() : point);
  for (size_t i = 0; i < mantissa.size(); ++i)
    if (mantissa[i] >= '1' && mantissa[i] <= '9') {
      long lead = static_cast<long>(i) < intLen ? intLen - static_cast<long>(i)
                                                 : -(static_cast<long>(i) - intLen - 1);
      return lead + exponent > 0;
    }
  return false;
}

class Evaluator {
 public:
  Evaluator(std::string text, char varLetter, double varValue)
      : s_(std::move(text)), var_(varLetter), varValue_(varValue) {
    skipBlanks();
  }

  double run(int& errorPos) {
    double v = expression();
    if (!atEnd()) fail(pos_);
    errorPos = error_;
    return v;
  }

 private:
  bool atEnd() const { return pos_ >= s_.size(); }
  bool is(char c) const { return !atEnd() && s_[pos_] == c; }
  void skipBlanks() {
    while (!atEnd() && s_[pos_] == ' ') ++pos_;
  }
  // Moves to the next character that is not a blank (or to the end mark).
  void next() {
    if (!atEnd()) ++pos_;
    skipBlanks();
  }
  // The first failure wins; positions are 1-based.
  void fail(size_t at) {
    if (error_ == 0) error_ = static_cast<int>(at) + 1;
  }
  // An operation whose result is not a finite number fails and counts as 0.
  double checked(double v, size_t at) {
    if (std::isfinite(v)) return v;
    fail(at);
    return 0;
  }

  double expression() {
    double v = term();
    while (is('+') || is('-')) {
      const size_t op = pos_;
      const bool plus = s_[pos_] == '+';
      next();
      const double t = term();
      v = checked(plus ? v + t : v - t, op);
    }
    return v;
  }

  double term() {
    double v = power();
    while (is('*') || is('/')) {
      const size_t op = pos_;
      const bool times = s_[pos_] == '*';
      next();
      const double p = power();
      if (!times && p == 0) {
        fail(op);  // division by zero
        v = 0;
      } else {
        v = checked(times ? v * p : v / p, op);
      }
    }
    return v;
  }

  double power() {
    double v = signedFactor();
    while (is('^')) {
      const size_t op = pos_;
      next();
      const double e = signedFactor();
      if (v != 0) {
        // Extended precision, like the rest of the arithmetic on x86; too large a result
        // becomes an infinity when narrowed and fails.
        const long double r = std::exp(std::log(std::fabs(static_cast<long double>(v))) * e);
        v = checked(static_cast<double>(r), op);
      }
    }
    return v;
  }

  double signedFactor() {
    if (is('-')) {
      next();
      return -factor();
    }
    return factor();
  }

  // A factor's value is kept in single precision.
  float factor() {
    struct Depth {
      int& d;
      explicit Depth(int& depth) : d(++depth) {}
      ~Depth() { --d; }
    } depth(depth_);
    const size_t start = pos_;
    if (depth_ > kMaxNesting) {
      fail(start);
      return 0;
    }
    double v = 0;
    const char c = atEnd() ? '\0' : s_[pos_];
    if (!atEnd() && isDigit(c)) {
      v = number();
    } else if (c == '$' || c == '%') {
      next();
      while (!atEnd() && isHexDigit(s_[pos_])) next();
      v = TextToInt(std::string_view(s_).substr(start, pos_ - start), false);
    } else if (!atEnd() && var_ != '\0' && c == var_) {
      next();
      v = varValue_;
    } else if (c == 'P') {
      next();  // the "I" of "PI", whatever it is
      next();
      v = static_cast<double>(kPi);
    } else if (c == '(') {
      next();
      v = expression();
      if (is(')')) next();
      else fail(pos_);
    } else {
      return function();
    }
    const float f = ToSingle(v);
    if (std::isfinite(f)) return f;
    fail(start);  // too large for single precision
    return 0;
  }

  double number() {
    const size_t start = pos_;
    while (!atEnd() && isDigit(s_[pos_])) next();
    if (is('.') || is(',')) {
      next();
      while (!atEnd() && isDigit(s_[pos_])) next();
    }
    if (is('E')) {
      next();
      if (is('+') || is('-') || (!atEnd() && isDigit(s_[pos_]))) next();
      while (!atEnd() && isDigit(s_[pos_])) next();
    }
    // The token may hold blanks or a bare exponent mark: its value is that of the longest
    // valid number it begins with.
    std::string token = s_.substr(start, pos_ - start);
    for (char& ch : token)
      if (ch == ',') ch = '.';
    double v = 0;
    auto res = std::from_chars(token.data(), token.data() + token.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
      std::string_view read(token.data(), static_cast<size_t>(res.ptr - token.data()));
      v = tooLarge(read) ? HUGE_VAL : 0;
    }
    return v;
  }

  float function() {
    const size_t at = pos_;
    int found = -1;
    size_t foundLen = 0;
    for (int i = 0; i < static_cast<int>(std::size(kFunctions)); ++i) {
      std::string_view name = kFunctions[i];
      if (name.size() > foundLen && s_.compare(pos_, name.size(), name) == 0) {
        found = i;
        foundLen = name.size();
      }
    }
    if (found < 0) {
      fail(at);  // unknown name
      return 0;
    }
    pos_ += foundLen - 1;
    next();
    const float x = factor();
    long double r = 0;
    if (applyFunction(found, x, r)) return static_cast<float>(r);
    ShowMsg(std::string("La fonction \"") + kFunctions[found] + "\" n'est\rpas définie pour x = " +
                FloatToText(3, x),
            3);
    return x;
  }

  std::string s_;
  size_t pos_ = 0;
  int error_ = 0;
  int depth_ = 0;
  char var_;
  double varValue_;
};

}  // namespace

double Evaluate(std::string_view text, int& errorPos, char varLetter, double varValue) {
  std::string s(text);
  if (!s.empty() && (s[0] == ',' || s[0] == '.')) s.insert(0, 1, '0');
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return Evaluator(std::move(s), varLetter, varValue).run(errorPos);
}

double EvaluateConst(std::string_view text) {
  std::string s(text);
  size_t comma = s.find(',');
  if (comma != std::string::npos) s[comma] = '.';
  int errorPos = 0;
  double v = Evaluate(s, errorPos, '\0', 0);
  return errorPos != 0 ? 0 : v;
}
