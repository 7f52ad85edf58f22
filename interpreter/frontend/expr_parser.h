// The reader of the expression evaluator: one Parser walks the text of one expression by
// precedence, computing as it goes (or only typing, while noeval). Its members are defined
// by concern: the comma, assignments, ?: and the binary operators in expr.cpp; prefix
// operators, casts, sizeof, new and the steps in expr_unary.cpp; postfix operators (indexes,
// calls, members, the C++ casts) in expr_postfix.cpp; parentheses, literals and names in
// expr_primary.cpp. Nothing outside these files includes it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "frontend/value.h"
#include "storage/typewords.h"

namespace expr_internal {

struct Parser {
  const char* text;
  size_t pos = 0;
  bool failed = false;
  int noeval = 0;  // > 0 while a branch is only read (short circuit, ?:)
  int effects = 0;  // calls, steps and stores passed over while only reading
  bool quiet = false;  // syntax errors are not reported (the text is only being typed)
  // Where the operand of '&' starts: an index ending that operand ((*pp)[k]) gives the moved
  // pointer, read through by nothing; addressMade tells the operator it was made so.
  size_t addressOperandAt = static_cast<size_t>(-1);
  bool addressMade = false;
  // While only reading: the size of the array the last member access named, and where
  // the postfix expression holding that access starts and ends (an array member stands
  // for a pointer, sizeof measures the array).
  long arraybytes = 0;
  size_t arraystart = 0, arrayend = 0;

  explicit Parser(const char* t) : text(t) {}

  void blanks() {
    while (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r') ++pos;
  }
  int peek() {
    blanks();
    return static_cast<unsigned char>(text[pos]);
  }
  bool match(const char* op) {
    blanks();
    size_t n = std::strlen(op);
    if (std::strncmp(text + pos, op, n) != 0) return false;
    pos += n;
    return true;
  }
  G__value fail(const char* what) {
    if (!failed && !quiet) G__syntaxerror(what);
    failed = true;
    return G__nullvalue;
  }
  // A read or store of a variable access that gave no value has reported its error (a
  // null pointer, a bound): the expression stops there, as the program does, so that
  // what follows ("p->a + p->b", "p->a = 1, p->b = 2") is not reported as well.
  G__value reported(const G__value& v) {
    if (v.type == 0 && G__securityerror) failed = true;
    return v;
  }

  // ---- The comma, assignments, ?: and the binary operators (expr.cpp)

  G__value expression();
  int assignOp();
  G__value assignment();
  static bool compoundOperator(const G__value& current, int op, const G__value& right, G__value* result);
  static bool indexesObject(const char* at);
  G__value storeInto(const G__value& target, const G__value& value);
  bool truthOf(const G__value& v);
  G__value conditional();
  long armArrayBytes(size_t from, size_t to);
  static G__value arithmeticCommon(const G__value& chosen, const G__value& other);
  static G__value builtinTypeOnly(const G__value& v, int op);
  static G__value resultTypeOnly(const G__value& l, int op, const G__value& r);
  static bool mayStartOperator(int level, char c);
  int binaryOp(int level);
  int nextBinaryOp(int lowest, int* level);
  G__value binary(int lowest);

  // ---- Used by every level (expr.cpp)

  static bool isObject(const G__value& v);
  bool groupText(char open, char close, std::string* out);
  bool isArrayAccess(size_t from, size_t to) const;

  // ---- Prefix operators, casts, sizeof, new and the steps (expr_unary.cpp)

  bool typeInParens(G__typespec* spec, int* stars);
  G__value unary();
  void constRefused(size_t from, size_t to);
  static bool isConstTarget(const G__value& v);
  bool stepAccess(int step, bool prefix, G__value* out);
  G__value prefixStep(int length, int step);
  G__value stepValue(const G__value& v, int step, bool prefix, size_t operandAt);
  G__value objectOperatorTypeOnly(const G__value& operand, const G__value& typed, const char* function = nullptr);
  G__value unaryOperator(const G__value& v, const char* name);
  bool objectUnary(G__value* v, const char* name, G__value* result);
  G__value newExpression();

  // ---- Postfix operators and the C++ casts (expr_postfix.cpp)

  const char* cppCastWord() const;
  G__value cppCast(const char* word);
  G__value postfix();
  G__value callMember(const G__value& object, const std::string& member, const std::string& argtext, bool arrow,
                      const std::string& operandText);

  // ---- Parentheses, literals and names (expr_primary.cpp)

  G__value primary();
  G__value number();
  void skipSplices();
  int literalChar();
  G__value character();
  bool macroLiteral(size_t at, std::string* body, size_t* end) const;
  G__value string();
  static G__value reservedSymbol(const std::string& name);
  G__value identifier();
};

}  // namespace expr_internal
