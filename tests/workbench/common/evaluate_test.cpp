/*
 * Pins down the arithmetic of the formula evaluator: which value it returns, which position it
 * reports and when it shows a message. Evaluate returns a value even on failure and sets err to 0
 * or to the 1-based position where reading stopped, so the tests check both. A function called
 * outside its domain is a third outcome: err stays 0 and a message is shown instead. The recording
 * message service catches those messages, which lets a test require that there were none.
 */
#include "common/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/message_service.h"

namespace {

// Declared in this order so that the recorder outlives the scope that refers to it.
struct Quiet {
  RecordingMessageService rec;
  ScopedMessageService scope{rec};
};

// Starting err at -1 exposes a call that never sets it, since valid results are 0 or more.
double eval(const std::string& text, int& err, char var = 'X', double value = 0) {
  err = -1;
  return Evaluate(text, err, var, value);
}

}  // namespace

// Some results differ from common usage. Powers group from the left, so 2^3^2 is 8^2 = 64, and a
// leading sign belongs to the number, so -2^2 is 4. A function without parentheses takes only the
// next factor: SQRT 2*SQRT 2 is 2. $ marks hexadecimal and % binary, so $1f+%101 is 31 + 5.
TEST(Evaluate, ArithmeticAndNumbers) {
  Quiet q;
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1+2*3", 7},      {"2*(3+4)", 14},     {"2^3^2", 64},       {"-2^2", 4},
      {"(-2)^3", 8},     {"0^2", 0},          {",5", 0.5},         {".5", 0.5},
      {"+3", 3},         {"1,5", 1.5},        {"10-2-3", 5},       {"100/10/5", 2},
      {" 1 + 2 ", 3},    {"$1f+%101", 36},    {"$", 0},            {"%12", 0},
      {"1E2", 100},      {"2.5e-1", 0.25},    {"1E", 1},           {"1 2", 1},
      {"2*-3", -6},      {"sqrt(16)+abs(0-3)", 7},                 {"SQRT 2*SQRT 2", 2},
      {"SINH(0)", 0},    {"sqr 3", 9},        {"fact 5", 120},     {"fact(-2)", 1},
      {"LOG 1000", 3},   {"ARCSIN 1", M_PI / 2},                   {"ARCCOS(-1)", M_PI},
      {"1E-60", 0},      {"0.000000000000000000000000000000000000000000000000000000001", 0},
  };
  for (auto& c : cases) {
    int err;
    const double v = eval(c.text, err);
    EXPECT_EQ(err, 0) << c.text;
    // The tolerance grows with the expected value because factors are rounded to single precision.
    EXPECT_NEAR(v, c.value, 1e-5 * std::max(1.0, std::fabs(c.value))) << c.text;
  }
  EXPECT_TRUE(q.rec.shown().empty());
}

TEST(Evaluate, SinglePrecisionFactorsAndVariable) {
  Quiet q;
  int err;
  EXPECT_EQ(eval("PI", err), static_cast<double>(static_cast<float>(M_PI)));
  EXPECT_EQ(eval("0.1", err), static_cast<double>(0.1f));
  EXPECT_NEAR(eval("COTH(1)", err), 1.3130, 1e-4);
  EXPECT_NEAR(eval("10*sin(pi/4)", err), 7.071068, 1e-6);
  EXPECT_EQ(eval("X*X", err, 'X', 2), 4);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(eval("N+1", err, 'N', 2), 3);
  eval("x*x", err, 'x', 2);  // the text is upper-cased, a lower-case letter never matches
  EXPECT_EQ(err, 1);
  EXPECT_EQ(eval("SIN(0)", err, 'S', 3), 3);  // the variable comes before the function names
  EXPECT_EQ(err, 2);
  EXPECT_EQ(eval("PI", err, 'P', 5), 5);  // and before "P"
  EXPECT_EQ(err, 2);
}

// What was computed before the error is kept: 2+FOO stops at position 3 and returns 2. In the long
// product each factor and its operator take five characters. Ten factors make 1E300, which a
// double still holds, and the eleventh overflows at the tenth operator, position 50.
TEST(Evaluate, ErrorPositions) {
  Quiet q;
  struct Case {
    const char* text;
    int position;
    double value;
  } cases[] = {
      {"2*(3+4", 7, 14},  // one past the end
      {"FOO", 1, 0},       {"2+FOO", 3, 2},   {"1+", 3, 1},      {"(1))", 4, 1},
      {"1,5,5", 4, 1.5},   {"--2", 2, -2},     {"2*/3", 3, 0},    {"", 1, 0},
      {"+,5", 1, 0},       {"$1FH", 4, 31},   {"2 3 +", 6, 2},
      // Arithmetic failures point at the operator and count as 0.
      {"1/0", 2, 0},       {"1+1/(2-2)", 4, 1}, {"10^400", 3, 0}, {"1E39", 1, 0},
      {"1E30*1E30*1E30*1E30*1E30*1E30*1E30*1E30*1E30*1E30*1E30", 50, 0},
      {"(1E30*1E30)+1", 1, 1},  // too large for a single-precision factor
      {"1E99999999999999999999", 1, 0},
  };
  for (auto& c : cases) {
    int err;
    const double v = eval(c.text, err);
    EXPECT_EQ(err, c.position) << c.text;
    EXPECT_NEAR(v, c.value, 1e-6) << c.text;
  }
}

TEST(Evaluate, DomainErrorsShowMessageAndPassArgument) {
  Quiet q;
  int err;
  EXPECT_EQ(eval("SQRT(-4)", err), -4);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(q.rec.shown().size(), 1u);
  EXPECT_EQ(q.rec.shown()[0].kind, 3);
  EXPECT_EQ(q.rec.shown()[0].text, "La fonction \"SQRT\" n'est\rpas définie pour x = -4");
  q.rec.clear();

  // Besides true domain limits, the list has results too large for single precision: 35! is about
  // 1E40, while 34!, about 2.95E38, still fits and is accepted below.
  const char* outside[] = {"LN 0",       "LOG(-1)",     "ARCSIN 1.5",  "ARCCOS(-2)", "ARCCOT 0",
                           "FACT 35",    "COT 0",       "COTH 0",      "EXP 100",    "ARCCOSH 0.5",
                           "ARCTANH 1",  "ARCTANH(-1)", "ARCCOTH 1",   "SQR 1E20",   "TANH 1E30"};
  for (const char* text : outside) {
    q.rec.clear();
    eval(text, err);
    EXPECT_EQ(err, 0) << text;
    EXPECT_EQ(q.rec.shown().size(), 1u) << text;
  }
  q.rec.clear();
  EXPECT_NEAR(eval("FACT 34", err), 2.9523279903960414e38, 1e32);
  EXPECT_TRUE(q.rec.shown().empty());
  eval("FACT 1E30", err);  // stops multiplying as soon as the product is too large
  EXPECT_EQ(q.rec.shown().size(), 1u);
  EXPECT_EQ(q.rec.shown()[0].text, "La fonction \"FACT\" n'est\rpas définie pour x = 1E30");
}

TEST(Evaluate, ConstForm) {
  Quiet q;
  EXPECT_EQ(EvaluateConst("1,5+1,5"), 3);
  // Any error gives 0 here, not the partial value, because this form has no way to report a
  // position.
  EXPECT_EQ(EvaluateConst("2*(3"), 0);
  EXPECT_EQ(EvaluateConst("X"), 0);  // no variable
}

TEST(Evaluate, SurvivesRandomAndDeepInput) {
  Quiet q;
  // The fixed seed makes a failure repeatable. One character in four is an arbitrary byte, the
  // others come from the evaluator's own alphabet so that the text gets past the first character.
  std::mt19937 rng(2024);
  const std::string alphabet = "0123456789.,E+-*/^()$%PIXSQRTACNHLOGFBX \t";
  for (int i = 0; i < 3000; ++i) {
    std::string text(rng() % 40, '\0');
    for (char& c : text)
      c = (rng() % 4 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
    int err = -1;
    const double v = Evaluate(text, err, 'X', 1.5);
    EXPECT_GE(err, 0);
    EXPECT_LE(err, static_cast<int>(text.size()) + 2);
    if (err == 0) {
      EXPECT_FALSE(std::isnan(v)) << text;
    }
  }
  // Nesting far beyond any real expression is refused, not followed down the stack.
  int err;
  eval(std::string(100000, '('), err);
  EXPECT_GT(err, 0);
  eval(std::string(50000, '-') + "1", err);
  // A second sign is already an error, so the long run of minus signs stops at position 2 just as
  // --2 does.
  EXPECT_EQ(err, 2);
  std::string calls;
  for (int i = 0; i < 20000; ++i) calls += "ABS ";
  eval(calls + "1", err);
  EXPECT_GT(err, 0);
  // The nesting limit must leave room for 200 levels.
  std::string nested = std::string(200, '(') + "1" + std::string(200, ')');
  EXPECT_EQ(eval(nested, err), 1);
  EXPECT_EQ(err, 0);
}
