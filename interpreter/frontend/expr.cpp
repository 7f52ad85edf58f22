// The expression evaluator: a descent over the text of one expression, by precedence. The
// types of operands that are not computed and of type texts are in expr_types.cpp.
#include "frontend/expr.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "api/namehooks.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "exec/p2f.h"
#include "exec/security.h"
#include "frontend/cast.h"
#include "frontend/diagnostics.h"
#include "frontend/directives.h"
#include "frontend/expr_internal.h"
#include "frontend/macros.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "exec/bigstack.h"
#include "exec/builtin_forms.h"
#include "storage/arrayrows.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/varaccess.h"
#include "storage/variables.h"
#include "storage/templates.h"

using namespace expr_internal;

namespace expr_internal {

// Letters of the basic set are told without the library; others as its locale says.
bool isIdentStart(int c) {
  if (c >= 0 && c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
  return std::isalpha(c) != 0;
}
bool isIdentChar(int c) {
  if (c >= 0 && c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  return std::isalnum(c) != 0;
}

}  // namespace expr_internal

namespace {

// The value of a name that denotes nothing under the silent mode: none, or the integer 0
// in a preprocessor condition.
G__value silentName() { return G__silentnames == 2 ? G__makeint('i', 0) : G__nullvalue; }

}  // namespace

namespace expr_internal {

// Integer rank of a letter for the usual conversions.
int rankOf(int t) {
  switch (t) {
    case 'k': return 4;
    case 'l': return 3;
    case 'h': return 2;
    default: return 1;
  }
}

}  // namespace expr_internal

namespace {

// The letter two numbers are brought to by the usual arithmetic conversions: long double,
// double and float before integers; integers by rank, those below int promoted to int.
int commonLetter(int l, int r) {
  for (int floating : {'n', 'd', 'f'})
    if (l == floating || r == floating) return floating;
  return rankOf(l) >= rankOf(r) ? (rankOf(l) > 1 ? l : 'i') : r;
}

// The result of a unary operator on an integer: long long stays long long.
G__value sameInteger(G__value result, const G__value& operand) {
  if (G__longlongkind(operand.typenum) && !G__isupperletter(operand.type))
    result.typenum = G__longlongtypedef(G__longlongkind(operand.typenum));
  return result;
}

}  // namespace

namespace expr_internal {

// A number that takes part in the usual arithmetic conversions.
bool isArithmeticValue(const G__value& v) {
  return v.obj.reftype.reftype == 0 && (G__isintegralletter(v.type) || G__isfloatingletter(v.type));
}

}  // namespace expr_internal

namespace {

// Wraps an integer result to its letter's width without host overflow.
long wrap(int letter, unsigned long bits) {
  switch (letter) {
    case 'i': return static_cast<int>(static_cast<unsigned int>(bits));
    case 'h': return static_cast<unsigned int>(bits);
    default: return static_cast<long>(bits);
  }
}

int pointee(const G__value& p) {
  if (const long row = G__rowpointeesize(p)) return static_cast<int>(row);  // storage/arrayrows.h
  if (p.obj.reftype.reftype >= 2) return static_cast<int>(sizeof(void*));
  if (p.type == 'U') {
    const int classsize = G__elementsize('u', 0, p.tagnum, -1);  // storage/classes.h
    return classsize > 0 ? classsize : 1;
  }
  int size = G__sizeofletter(G__lowerletter(p.type));
  return size > 0 ? size : 1;
}

bool isPointer(const G__value& v) { return G__isupperletter(v.type) && v.type != 'Z'; }

// The comparison operators ('E' ==, 'N' !=, '<', '>', 'l' <=, 'G' >=) on two operands of one
// kind; false for any other operator.
// The result of a comparison or a logical operator: a bool in C++, an int in C.
G__value truthValue(bool truth) { return G__makeint(G__cppmode ? 'g' : 'i', truth ? 1 : 0); }

template <typename T>
bool comparison(int op, T a, T b, G__value* out) {
  bool result;
  switch (op) {
    case 'E': result = a == b; break;
    case 'N': result = a != b; break;
    case '<': result = a < b; break;
    case '>': result = a > b; break;
    case 'l': result = a <= b; break;
    case 'G': result = a >= b; break;
    default: return false;
  }
  *out = truthValue(result);
  return true;
}

// A binary operator on two floating operands already brought to the type T of the result's
// letter ('f', 'd' or 'n').
template <typename T>
G__value floatingOperation(int letter, int op, T a, T b) {
  G__value compared;
  if (comparison(op, a, b, &compared)) return compared;
  T x;
  switch (op) {
    case '+': x = a + b; break;
    case '-': x = a - b; break;
    case '*': x = a * b; break;
    case '/':
      if (b == 0) {
        G__genericerror("Erreur: '/' division par zéro");
        return G__nullvalue;
      }
      x = a / b;
      break;
    case 'A': return truthValue(a != 0 && b != 0);
    case 'O': return truthValue(a != 0 || b != 0);
    default:
      G__fprinterr(G__errstream, "Erreur: %s ", G__operatorname(op));
      G__genericerror("Opérateur interdit sur nombre réel");
      return G__nullvalue;
  }
  return letter == 'n' ? G__makelongdouble(x) : G__makedouble(letter, x);
}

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

  // expression := assignment (',' assignment)*
  G__value expression() {
    G__value v = assignment();
    while (!failed && peek() == ',') {
      ++pos;
      v = assignment();
    }
    return v;
  }

  // Which assignment operator stands here, if any ("=" but not "==").
  int assignOp() {
    blanks();
    const char* p = text + pos;
    // "<<=" and ">>=" ('L', 'R'), "+=" ... "^=" (the operator's own character), and "=" but
    // not "==".
    if ((p[0] == '<' || p[0] == '>') && p[1] == p[0] && p[2] == '=') {
      pos += 3;
      return p[0] == '<' ? 'L' : 'R';
    }
    if (p[0] && p[1] == '=' && std::strchr("+-*/%&|^", p[0])) {
      pos += 2;
      return p[0];
    }
    if (p[0] == '=' && p[1] != '=') {
      ++pos;
      return '=';
    }
    return 0;
  }

  // assignment := conditional | unary assign-op assignment
  G__value assignment() {
    const size_t start = pos;
    blanks();
    // An unknown name followed by '=' is declared by the store.
    if (isIdentStart(static_cast<unsigned char>(text[pos]))) {
      size_t p = pos;
      while (isIdentChar(static_cast<unsigned char>(text[p]))) ++p;
      std::string name(text + pos, p - pos);
      size_t q = p;
      while (text[q] == ' ' || text[q] == '\t') ++q;
      if (text[q] == '=' && text[q + 1] != '=') {
        int index = 0;
        if (!G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index)) {
          pos = q + 1;
          G__value rhs = assignment();
          if (noeval) ++effects;
          if (failed || noeval) return rhs;
          if (rhs.type == 0) return G__nullvalue;
          return G__letvariable(name.c_str(), rhs);
        }
      }
    }
    pos = start;
    blanks();
    // A store to a variable access (name, indexes, members) goes through the variable
    // store, which checks bounds, const and bit fields (storage/varaccess.h).
    if (const size_t chain = noeval ? 0 : G__accesschainlength(text + pos); chain && !indexesObject(text + pos)) {
      const size_t chainAt = pos;
      const std::string item(text + pos, chain);
      pos += chain;
      if (const int op = assignOp()) {
        G__value right = assignment();
        if (failed || noeval) return right;
        if (right.type == 0) return G__nullvalue;
        if (op == '=') return reported(G__letvariable(item.c_str(), right));
        // The target is resolved once, so that its indexes are evaluated once.
        G__lvalue target;
        const int resolved = G__resolveaccess(item.c_str(), &target, 0);
        if (resolved < 0) return reported(G__nullvalue);
        if (resolved == 0) {
          int found = 0;
          G__value current = G__getvariable(item.c_str(), &found);
          if (current.type == 0) return G__nullvalue;
          right = G__evalbinaryop(current, op, right);
          if (right.type == 0) return G__nullvalue;
          return G__letvariable(item.c_str(), right);
        }
        G__value current = G__readlvalue(target);
        if (current.type == 0) return reported(current);
        if (isObject(current)) {
          G__value result;
          if (compoundOperator(current, op, right, &result)) return result;
          if (G__returnstate) return G__nullvalue;
        }
        right = G__evalbinaryop(current, op, right);
        if (right.type == 0) return G__nullvalue;
        return reported(G__storelvalue(target, right, G__definingmacro ? 1 : 0));
      }
      pos = chainAt;
    }
    pos = start;
    blanks();
    const size_t leftAt = pos;
    G__value left = conditional();
    if (failed) return left;
    const size_t opAt = pos;
    int op = assignOp();
    if (!op) {
      pos = opAt;
      return left;
    }
    G__value right = assignment();
    if (failed) return right;
    if (noeval) {
      // A store has the type of its target.
      ++effects;
      return typeOnly(left);
    }
    if (left.type == 0 && left.ref == 0 && G__securityerror) {
      failed = true;  // the left side was reported
      return G__nullvalue;
    }
    if (left.ref == 0) return fail("affectation à une valeur sans stockage");
    if (isConstTarget(left)) {
      constRefused(leftAt, opAt);
      return right;
    }
    if (op != '=' && isObject(left)) {
      // "*p += b", "t[i] -= b": the object's compound operator.
      G__value result;
      if (compoundOperator(left, op, right, &result)) return result;
      if (G__returnstate) return G__nullvalue;
    }
    G__value stored = op == '=' ? right : G__evalbinaryop(left, op, right);
    if (stored.type == 0 && G__returnstate >= 4) return G__nullvalue;
    return storeInto(left, stored);
  }

  // "a += b" on an object: its compound operator when it has one, else a function outside
  // the class ("V& operator+=(V& a, const V& b)"). False when there is none.
  static bool compoundOperator(const G__value& current, int op, const G__value& right, G__value* result) {
    const std::string name = std::string("operator") + G__operatorname(op) + "=";
    G__param args;
    args.paran = 1;
    args.para[0] = right;
    std::snprintf(args.parameter[0], G__ONELINE, "@");
    if (G__callmember(result, current.obj.i, current.tagnum, name.c_str(), &args, true)) return true;
    args.paran = 2;
    args.para[0] = current;
    args.para[1] = right;
    std::snprintf(args.parameter[1], G__ONELINE, "@");
    return G__callnonmemberoperator(result, name.c_str(), &args) != 0;
  }

  // Whether the text starts with the name of a class object followed by '[': its
  // operator[] (postfix), not an element access.
  static bool indexesObject(const char* at) {
    size_t n = 0;
    while (isIdentChar(static_cast<unsigned char>(at[n]))) ++n;
    size_t m = n;
    while (at[m] == ' ' || at[m] == '\t') ++m;
    if (n == 0 || at[m] != '[') return false;
    G__lvalue whole;
    return G__resolveaccess(std::string(at, n).c_str(), &whole, 0) > 0 && whole.letter == 'u' && whole.dims.empty() &&
           whole.reftype == 0;
  }

  G__value storeInto(const G__value& target, const G__value& value) {
    const int letter = target.type;
    if (letter == 'u' && target.ref && target.tagnum >= 0)
      return G__classassign(target.ref, target.tagnum, value) ? target : G__nullvalue;  // storage/varaccess.h
    if (letter == 'u' || letter == 'e') return fail("affectation d'objet");
    const int size = target.obj.reftype.reftype >= 2 ? static_cast<int>(sizeof(long)) : G__sizeofletter(letter);
    if (!G__checkaccess(target.ref, size > 0 ? size : 1, G__WRITEACCESS)) return G__nullvalue;  // storage/blocks.h
    G__writestorage(letter, target.obj.reftype.reftype, target.ref, value);
    G__value back = G__readstorage(letter, target.obj.reftype.reftype, target.ref);
    back.tagnum = target.tagnum;
    back.typenum = target.typenum;
    return back;
  }

  // The truth of an operand of ?:, && and ||: a class object's is its conversion's (a
  // stream's: not failed), as in a condition; operands that are not evaluated are not asked.
  bool truthOf(const G__value& v) {
    if (!noeval && isObject(v)) return G__classtruthvalue(v) != 0;
    return G__isfloatingvalue(v) ? G__double(v) != 0 : G__int(v) != 0;
  }

  // conditional := logical-or ('?' expression ':' conditional)?
  G__value conditional() {
    blanks();
    const size_t start = pos;
    G__value c = binary(0);
    if (failed || peek() != '?') return c;
    ++pos;
    const bool truth = truthOf(c);
    // Only typed (under sizeof): the arms may be arrays measured whole.
    const bool typing = quiet && noeval && G__cppmode;
    if (!truth) ++noeval;
    const size_t astart = pos;
    G__value a = assignment();
    const long abytes = typing ? armArrayBytes(astart, pos) : 0;
    if (!truth) --noeval;
    if (failed || !match(":")) return fail("':' attendu");
    if (truth) ++noeval;
    const size_t bstart = pos;
    G__value b = conditional();
    const long bbytes = abytes > 0 ? armArrayBytes(bstart, pos) : 0;
    if (truth) --noeval;
    // In C++ two arms that are arrays of one type make an array of that type, which sizeof
    // measures whole; in C, as arrays of different types, they stand for pointers.
    if (abytes > 0 && abytes == bbytes && a.type == b.type && a.tagnum == b.tagnum &&
        a.obj.reftype.reftype == b.obj.reftype.reftype) {
      arraybytes = abytes;
      arraystart = start;
      arrayend = pos;
    }
    return arithmeticCommon(truth ? a : b, truth ? b : a);
  }

  // The size of the array an arm of ?: names (a member access, or a variable access without
  // calls or stores), else 0.
  long armArrayBytes(size_t from, size_t to) {
    if (failed) return 0;
    if (isArrayAccess(from, to)) return arraybytes;
    std::string arm(text + from, to - from);
    while (!arm.empty() && std::strchr(" \t\n\r", arm.back())) arm.pop_back();
    arm.erase(0, arm.find_first_not_of(" \t\n\r"));
    if (arm.empty() || G__accesschainlength(arm.c_str()) != arm.size() || arm.find_first_of("(=") != std::string::npos ||
        arm.find("++") != std::string::npos || arm.find("--") != std::string::npos)
      return 0;
    G__lvalue lv;
    if (G__resolveaccess(arm.c_str(), &lv, 1) != 1 || lv.dims.empty()) return 0;
    return G__sizeoflvalue(lv);
  }

  // The arm ?: chose, given the usual arithmetic conversion of both arms when they are
  // numbers of different types: `z ? unsigned_long : unsigned_int` is an unsigned long
  // whichever arm is taken. Arms of one type keep their storage (an lvalue stays one).
  // In C both arms go through the usual conversions even when of one type (two chars give
  // an int); in C++ arms of one type keep it.
  static G__value arithmeticCommon(const G__value& chosen, const G__value& other) {
    if (!isArithmeticValue(chosen) || !isArithmeticValue(other)) return chosen;
    if (chosen.type == other.type && (G__cppmode || rankOf(chosen.type) > 1 || G__isfloatingletter(chosen.type)))
      return chosen;
    const int letter = commonLetter(chosen.type, other.type);
    if (letter == chosen.type) return chosen;
    if (letter == 'n') return G__makelongdouble(G__Longdouble(chosen));
    // An integer brought to float is rounded to a float's precision.
    if (letter == 'f') return G__makedouble('f', static_cast<float>(G__double(chosen)));
    if (G__isfloatingletter(letter)) return G__makedouble(letter, G__double(chosen));
    // A macro constant keeps its own value: it has no width to promote from.
    if (chosen.type == 'p' || chosen.type == 'x') return chosen;
    return G__makeint(letter, wrap(letter, static_cast<unsigned long>(G__int(chosen))));
  }

  // A zero of the type a binary operation on numbers gives, for operands that are not
  // computed (the arm of ?: not taken): comparisons give an int, other operators the usual
  // conversion of the operands, shifts their left operand's promotion.
  // Other operands keep the left one, as before.
  // A class operand of a built-in operator, typed only: the type of its conversion
  // operator, when the class has no operator function of its own for op.
  static G__value builtinTypeOnly(const G__value& v, int op) {
    if (!isClassTyped(v)) return v;
    const std::string own = std::string("operator") + G__operatorname(op);
    if (G__hasmemberfunction(v.tagnum, own.c_str())) return v;
    const std::string conversion = G__builtinconversionname(v.tagnum);
    return conversion.empty() ? v : memberCallTypeOnly(v, conversion, false);
  }

  static G__value resultTypeOnly(const G__value& l, int op, const G__value& r) {
    if (!isArithmeticValue(l) || !isArithmeticValue(r)) return l;
    if (op == 'E' || op == 'N' || op == '<' || op == '>' || op == 'l' || op == 'G') return truthValue(false);
    if (op == 'L' || op == 'R') return G__makeint(rankOf(l.type) > 1 ? l.type : 'i', 0);
    const int letter = commonLetter(l.type, r.type);
    return G__isfloatingletter(letter) ? G__makedouble(letter, 0.0) : G__makeint(letter, 0);
  }

  // Binary operators by precedence level, lowest first.
  // The characters that start the operators of each level: an operand followed by none of
  // them ends the level at once (most operands, at most levels).
  static bool mayStartOperator(int level, char c) {
    switch (level) {
      case 0: case 2: return c == '|';
      case 1: case 4: return c == '&';
      case 3: return c == '^';
      case 5: return c == '=' || c == '!';
      case 6: case 7: return c == '<' || c == '>';
      case 8: return c == '+' || c == '-';
      case 9: return c == '*' || c == '/' || c == '%';
      case 10: return c == '.' || c == '-';
      default: return false;
    }
  }

  int binaryOp(int level) {
    blanks();
    const char* p = text + pos;
    if (!mayStartOperator(level, p[0])) return 0;
    auto take = [&](const char* s, int op) {
      size_t n = s[1] ? (s[2] ? 3 : 2) : 1;  // operators have one to three characters
      for (size_t k = 0; k < n; ++k)
        if (p[k] != s[k]) return 0;
      // Not the start of a longer operator or of an assignment.
      char after = p[n];
      if (after == '=' && !(s[0] == '=' || s[0] == '!' || (n == 1 && (s[0] == '<' || s[0] == '>')))) return 0;
      if ((s[0] == '&' && n == 1 && after == '&') || (s[0] == '|' && n == 1 && after == '|')) return 0;
      if ((s[0] == '<' && n == 1 && after == '<') || (s[0] == '>' && n == 1 && after == '>')) return 0;
      if ((n == 2 && (s[0] == '<' || s[0] == '>') && s[1] == s[0]) && after == '=') return 0;
      pos += n;
      return op;
    };
    int op = 0;
    switch (level) {
      case 0: op = take("||", 'O'); break;
      case 1: op = take("&&", 'A'); break;
      case 2: op = take("|", '|'); break;
      case 3: op = take("^", '^'); break;
      case 4: op = take("&", '&'); break;
      case 5: if (!(op = take("==", 'E'))) op = take("!=", 'N'); break;
      case 6:
        if (!(op = take("<=", 'l')))
          if (!(op = take(">=", 'G')))
            if (!(op = take("<", '<'))) op = take(">", '>');
        break;
      case 7: if (!(op = take("<<", 'L'))) op = take(">>", 'R'); break;
      case 8:
        if (p[0] == '+' && p[1] != '+' && p[1] != '=') op = take("+", '+');
        else if (p[0] == '-' && p[1] != '-' && p[1] != '=' && p[1] != '>') op = take("-", '-');
        break;
      case 9:
        if (p[0] && p[1] != '=') {
          if (!(op = take("*", '*')))
            if (!(op = take("/", '/'))) op = take("%", '%');
        }
        break;
      case 10: if (!(op = take(".*", 'M'))) op = take("->*", 'm'); break;  // pointers to members
    }
    return op;
  }

  // The operator that follows an operand, of level `lowest` or above, taken with its level;
  // 0 when none. The operators of different levels never match the same text, so trying
  // the levels from the highest down gives what a descent through them would.
  int nextBinaryOp(int lowest, int* level) {
    blanks();
    if (!text[pos] || !std::strchr("|&^=!<>+-*/%.", text[pos])) return 0;
    for (int l = 10; l >= lowest; --l)
      if (const int op = binaryOp(l)) {
        *level = l;
        return op;
      }
    return 0;
  }

  // The operators of level `lowest` and above, by precedence climbing: each operand is read
  // once whatever the number of levels, the right operand of an operator taking those of
  // higher levels only (all are left-associative).
  G__value binary(int lowest) {
    if (lowest > 10) return unary();
    G__value left = unary();
    for (;;) {
      if (failed) return left;
      int level = 0;
      int op = nextBinaryOp(lowest, &level);
      if (!op) return left;
      if (op == 'A' || op == 'O') {
        const bool truth = truthOf(left);
        const bool decided = op == 'A' ? !truth : truth;
        if (decided) ++noeval;
        G__value right = binary(level + 1);
        if (decided) --noeval;
        if (noeval) {
          left = truthValue(false);  // typed only: an int in C, a bool in C++
          continue;
        }
        if (decided) {
          left = truthValue(op == 'O');
        } else {
          left = truthValue(truthOf(right));
        }
        continue;
      }
      G__value right = binary(level + 1);
      if (failed) return left;
      if (noeval) {
        if (isClassTyped(left) || isClassTyped(right)) ++effects;  // an operator function
        left = resultTypeOnly(builtinTypeOnly(left, op), op, builtinTypeOnly(right, op));
        continue;
      }
      if (op == 'M' || op == 'm') {
        left = G__memberpointerapply(left, right, op == 'm');
        if (left.type == 0) failed = true;
        continue;
      }
      left = G__evalbinaryop(left, op, right);
    }
  }

  // A type name in parentheses for a cast or sizeof: fills the type description; pos moves past ')'.
  bool typeInParens(G__typespec* spec, int* stars) {
    const size_t start = pos;
    if (peek() != '(') return false;
    ++pos;
    std::vector<std::string> words;
    for (;;) {
      blanks();
      size_t p = pos;
      while (isIdentChar(static_cast<unsigned char>(text[p]))) ++p;
      if (p == pos) break;
      std::string w(text + pos, p - pos);
      if (!G__isfundamentaltypeword(w)) break;
      words.push_back(w);
      pos = p;
    }
    *stars = 0;
    while (peek() == '*') {
      ++pos;
      ++*stars;
      blanks();
      if (std::strncmp(text + pos, "const", 5) == 0 && !isIdentChar(static_cast<unsigned char>(text[pos + 5]))) pos += 5;
    }
    if (words.empty() || peek() != ')') {
      pos = start;
      return false;
    }
    *spec = G__typefromwords(words);
    // A typedef of a structure, union or enum is cast with its tag, as the tag names are.
    if (!spec->letter || spec->tagnum >= 0) {
      pos = start;
      return false;
    }
    ++pos;
    return true;
  }

  G__value unary() {
    if (failed) return G__nullvalue;
    // Parentheses and prefix operators nested in one another recurse through here: the host
    // stack bounds the nesting, as it does for statements. The margin is below the
    // statements' own, so that statements nested too deep stop as such.
    if (G__stackleft() < G__STACKRESERVE / 2) {
      if (!quiet) {
        G__fprinterr(G__errstream, "Limitation: Imbrication des expressions trop profonde");
        G__genericerror(nullptr);
        G__returnstate = 4;
      }
      failed = true;
      return G__nullvalue;
    }
    blanks();
    const char* p = text + pos;
    if (p[0] == '+' && p[1] == '+') return prefixStep(2, 1);
    if (p[0] == '-' && p[1] == '-') return prefixStep(2, -1);
    if (p[0] == '-') {
      ++pos;
      G__value v = unary();
      if (failed) return v;
      if (noeval) return objectOperatorTypeOnly(v, promotedTypeOnly(v));
      G__value r;
      if (isObject(v) && objectUnary(&v, "operator-", &r)) return r;
      if (v.type == 'n') return G__makelongdouble(-G__Longdouble(v));
      if (G__isfloatingvalue(v)) return G__makedouble(v.type, -v.obj.d);
      int letter = rankOf(v.type) > 1 ? v.type : 'i';
      return sameInteger(G__makeint(letter, wrap(letter, 0UL - static_cast<unsigned long>(G__int(v)))), v);
    }
    if (p[0] == '+') {
      ++pos;
      G__value v = unary();
      if (failed) return v;
      if (noeval) return objectOperatorTypeOnly(v, promotedTypeOnly(v));
      G__value r;
      if (isObject(v) && objectUnary(&v, "operator+", &r)) return r;
      // An integer below int is promoted; the result is a value, no longer the operand.
      if (isArithmeticValue(v) && !G__isfloatingletter(v.type) && rankOf(v.type) == 1 && v.type != 'p' && v.type != 'x')
        return G__makeint('i', static_cast<int>(G__int(v)));
      return v;
    }
    if (p[0] == '!') {
      ++pos;
      G__value v = unary();
      if (failed) return v;
      if (noeval) return objectOperatorTypeOnly(v, truthValue(false));
      if (isObject(v)) {
        // Without an operator! of its own, an object is negated through its truth value.
        if (G__hasmemberfunction(v.tagnum, "operator!")) return unaryOperator(v, "operator!");
        const int truth = G__classtruthvalue(v);
        if (G__returnstate >= 2) failed = true;
        return truthValue(!truth);
      }
      const bool truth = G__isfloatingvalue(v) ? G__double(v) != 0 : G__int(v) != 0;
      return truthValue(!truth);
    }
    if (p[0] == '~') {
      ++pos;
      G__value v = unary();
      if (failed) return v;
      if (noeval) return objectOperatorTypeOnly(v, promotedTypeOnly(v));
      G__value r;
      if (isObject(v) && objectUnary(&v, "operator~", &r)) return r;
      int letter = rankOf(v.type) > 1 ? v.type : 'i';
      return sameInteger(G__makeint(letter, wrap(letter, ~static_cast<unsigned long>(G__int(v)))), v);
    }
    if (p[0] == '*') {
      const size_t starAt = pos;
      ++pos;
      G__value v = unary();
      if (failed) return v;
      if (noeval) return objectOperatorTypeOnly(v, derefTypeOnly(v), "operator*");
      // A pointer to a function designates the function, which stands for its address.
      if (G__isupperletter(v.type) && v.obj.reftype.reftype == 0 && G__isfunctionp2f(G__int(v))) return v;
      if (isObject(v)) return unaryOperator(v, "operator*");
      {
        // "*p = value": the access is a store, checked as one (by the outer '*' of "**p").
        size_t before = starAt;
        while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t')) --before;
        const size_t after = pos;
        blanks();
        const bool store = text[pos] == '=' && text[pos + 1] != '=' && !(before > 0 && text[before - 1] == '*');
        pos = after;
        if (store && !G__checkpointeewrite(v)) {
          failed = true;
          return G__nullvalue;
        }
        // Reads and stores through a pointer may be forbidden by the security level.
        if (G__securityrefuses(store ? 0x80000 : 0x40000)) {
          failed = true;
          return G__nullvalue;
        }
      }
      return G__derefvalue(v);
    }
    if (p[0] == '&' && p[1] != '&') {
      ++pos;
      // The address of a variable access: one past the end of an array is allowed.
      blanks();
      G__value member;
      size_t used = 0;
      if (G__cppmode && G__memberpointerof(text + pos, &used, &member)) {
        pos += used;  // "&Class::member": a pointer to a member
        return noeval ? G__makeint('i', 0) : member;
      }
      if (const size_t chain = noeval ? 0 : G__accesschainlength(text + pos)) {
        size_t after = pos + chain;
        while (text[after] == ' ' || text[after] == '\t') ++after;
        if (text[after] != '(' && text[after] != '[') {
          const std::string item = "&" + std::string(text + pos, chain);
          const size_t chainAt = pos;
          pos += chain;
          if (noeval) return G__makeint('i', 0);
          int found = 0;
          G__value v = G__getvariable(item.c_str(), &found);
          if (found == 1) {
            if (v.type == 0) failed = true;
            return v;
          }
          pos = chainAt;
        }
      }
      const size_t outerOperand = addressOperandAt;
      addressOperandAt = pos;
      addressMade = false;
      G__value v = unary();
      addressOperandAt = outerOperand;
      const bool made = std::exchange(addressMade, false);
      if (failed) return v;
      if (noeval) return addressTypeOnly(v);
      if (made) return v;
      if (G__addressof(&v)) return G__nullvalue;
      return v;
    }
    if (std::strncmp(p, "new", 3) == 0 && !isIdentChar(static_cast<unsigned char>(p[3])) && G__cppmode) {
      pos += 3;
      return newExpression();
    }
    if (std::strncmp(p, "sizeof", 6) == 0 && !isIdentChar(static_cast<unsigned char>(p[6]))) {
      pos += 6;
      G__typespec spec;
      int stars = 0;
      // Types and expressions are measured by the sizeof form (exec/builtin_forms.h).
      blanks();
      std::string operand;
      // "sizeof x", "sizeof *p++", "sizeof ((T *)a)->m": the operand is a unary expression,
      // read here for its extent only.
      auto unaryOperand = [&] {
        const size_t at = pos;
        const int seen = effects;
        const bool wasquiet = quiet;
        ++noeval;
        quiet = true;
        unary();
        --noeval;
        quiet = wasquiet;
        effects = seen;
        if (failed) {
          failed = false;
          pos = at;
        } else {
          operand.assign(text + at, pos - at);
        }
      };
      if (text[pos] == '(') {
        const size_t open = pos;
        if (!groupText('(', ')', &operand)) return fail("')' attendu");
        // A parenthesised expression followed by a member access or an index is one operand.
        blanks();
        if (text[pos] == '[' || (text[pos] == '-' && text[pos + 1] == '>') ||
            (text[pos] == '.' && !std::isdigit(static_cast<unsigned char>(text[pos + 1])))) {
          pos = open;
          operand.clear();
          unaryOperand();
        }
      } else if (text[pos] == '"' || text[pos] == '\'') {
        // A literal without parentheses: sizeof "text" (adjacent literals join), sizeof 'c'.
        size_t at = pos;
        const char quote = text[pos];
        while (text[at] == quote) {
          ++at;
          while (text[at] && text[at] != quote) at += text[at] == '\\' && text[at + 1] ? 2 : 1;
          if (text[at] != quote) return fail("sizeof d'une expression");
          size_t next = ++at;
          while (text[next] == ' ' || text[next] == '\t') ++next;
          if (quote == '"' && text[next] == '"') at = next;
          else break;
        }
        operand.assign(text + pos, at - pos);
        pos = at;
      } else {
        unaryOperand();
      }
      if (!operand.empty()) {
        if (noeval) return G__makeint('i', 0);
        // A character constant is an int in C.
        if (!G__cppmode && operand.size() >= 3 && operand.front() == '\'' && operand.back() == '\'')
          return G__makeint('i', static_cast<long>(sizeof(int)));
        const long size = G__sizeoftext(operand.c_str());
        if (size < 0) return fail(("sizeof(" + operand + ")").c_str());
        return G__makeint('i', size);
      }
      if (typeInParens(&spec, &stars)) {
        int size = stars ? static_cast<int>(sizeof(void*)) : G__sizeofletter(spec.letter);
        return G__makeint('i', size);
      }
      ++noeval;
      G__value v = unary();
      --noeval;
      // The value is not computed: only its type counts, and a read name gives it.
      (void)v;
      return fail("sizeof d'une expression");
    }
    if (p[0] == '(') {
      G__typespec spec;
      int stars = 0;
      if (typeInParens(&spec, &stars)) {
        G__value v = unary();
        if (failed) return v;
        if (noeval) {
          // Not computed, but typed: an arm of ?: not taken still decides the result's type.
          int letter = spec.letter, reftype = spec.reftype;
          G__addpointerlevels(&letter, &reftype, stars);
          return G__convertvaluetype(G__makeint('i', 0), letter, reftype);
        }
        if (G__castrefused(stars != 0)) {
          failed = true;
          return G__nullvalue;
        }
        int letter = spec.letter, reftype = spec.reftype;
        G__addpointerlevels(&letter, &reftype, stars);
        if (isObject(v) && letter != 'y') {
          // "(int)obj": through the object's conversion operator.
          v = G__convertobject(v, letter, reftype, -1);
          if (v.type == 0) {
            failed = true;
            return v;
          }
        }
        G__value r = G__convertvaluetype(v, letter, reftype);
        r.typenum = stars ? -1 : spec.typenum;
        return r;
      }
      // Other type names: struct, union, enum and class names, typedefs of them, pointers
      // to functions (cast.h).
      const size_t open = pos;
      std::string inner;
      int rowletter = 0, rowreftype = 0, rowtag = -1, rowtypenum = -1;
      if (groupText('(', ')', &inner) && inner.find('[') != std::string::npos &&
          G__rowpointertypetext(inner.c_str(), &rowletter, &rowreftype, &rowtag, &rowtypenum)) {
        // A pointer to arrays (storage/arrayrows.h).
        G__value v = unary();
        if (noeval || failed) return v;
        if (G__castrefused(true)) {
          failed = true;
          return G__nullvalue;
        }
        return G__casttorowpointer(v, rowletter, rowreftype, rowtag, rowtypenum);
      }
      pos = open;
      if (groupText('(', ')', &inner) && looksLikeTypeText(inner) && G__iscasttypename(inner)) {
        G__value v = unary();
        if (failed) return v;
        if (noeval) {
          // Not computed: a cast to a pointer has that pointer's type ("((struct rec *)a)->m");
          // other casts may call a constructor or a conversion, and keep the operand's.
          G__typedesc cast;
          if (G__parsetypetext(inner.c_str(), &cast) && !cast.reference && G__isupperletter(cast.letter))
            return typedZero(cast.letter, cast.reftype, cast.tagnum, cast.typenum);
          return v;
        }
        return G__castbytypename(inner, v);
      }
      pos = open;
    }
    return postfix();
  }

  // Stores into const storage are refused with the variable's name: the target's text
  // from..to, without a leading '*' when a variable access follows it.
  void constRefused(size_t from, size_t to) {
    std::string target(text + from, to - from);
    while (!target.empty() && (target.back() == ' ' || target.back() == '\t')) target.pop_back();
    const size_t access = target.find_first_not_of("* \t");
    if (access != std::string::npos && access > 0 &&
        G__accesschainlength(target.c_str() + access) == target.size() - access)
      target.erase(0, access);
    G__reinitwarning(target.c_str(), "const ignorée");
  }

  static bool isConstTarget(const G__value& v) { return isPointer(v) ? (v.isconst & 4) : (v.isconst & 1); }

  // A variable access at pos followed by the step operator of a postfix step (postfix) or
  // by no further postfix operator (prefix) is stepped through the variable store, which
  // handles bit fields and const variables and evaluates the indexes once. False when no
  // variable access stands there (pos is unchanged).
  bool stepAccess(int step, bool prefix, G__value* out) {
    if (noeval) return false;
    blanks();
    const size_t at = pos;
    const size_t chain = G__accesschainlength(text + at);
    if (!chain) return false;
    size_t after = at + chain;
    while (text[after] == ' ' || text[after] == '\t') ++after;
    const char* p = text + after;
    const bool stepsNext = (p[0] == '+' && p[1] == '+') || (p[0] == '-' && p[1] == '-');
    if (prefix ? (stepsNext || p[0] == '(' || p[0] == '[' || p[0] == '.' || (p[0] == '-' && p[1] == '>'))
               : !stepsNext)
      return false;
    if (!prefix) step = p[0] == '+' ? 1 : -1;
    const std::string item(text + at, chain);
    G__lvalue target;
    const int resolved = G__resolveaccess(item.c_str(), &target, 0);
    if (resolved == 0) return false;
    pos = prefix ? at + chain : after + 2;
    if (resolved < 0) {
      failed = true;
      *out = G__nullvalue;
      return true;
    }
    G__value old = G__readlvalue(target);
    if (old.type == 0) {
      failed = true;
      *out = old;
      return true;
    }
    if (isObject(old)) {
      // "++x" calls operator++(), "x++" operator++(int).
      G__value zero = G__makeint('i', 0);
      *out = G__objectoperator(old, step > 0 ? "operator++" : "operator--", &zero, prefix ? 0 : 1);
      if (out->type == 0 && G__returnstate >= 2) failed = true;
      return true;
    }
    G__value updated = G__evalbinaryop(old, step > 0 ? '+' : '-', G__makeint('i', 1));
    if (updated.type == 0) {
      failed = true;
      *out = updated;
      return true;
    }
    G__value stored = G__storelvalue(target, updated, 0);
    if (prefix) {
      *out = stored;
    } else {
      old.ref = 0;
      *out = old;
    }
    return true;
  }

  G__value prefixStep(int length, int step) {
    pos += length;
    G__value v;
    if (stepAccess(step, true, &v)) return v;
    const size_t operandAt = pos;
    v = unary();
    if (noeval) ++effects;
    if (noeval || failed) return v;
    return stepValue(v, step, true, operandAt);
  }

  G__value stepValue(const G__value& v, int step, bool prefix, size_t operandAt) {
    if (v.ref == 0) return fail("++/-- sur une valeur sans stockage");
    if (isConstTarget(v)) {
      size_t end = pos;
      if (!prefix) end -= 2;  // before the operator just read
      constRefused(operandAt, end);
      return v;
    }
    G__value one = G__makeint('i', 1);
    G__value updated = G__evalbinaryop(v, step > 0 ? '+' : '-', one);
    G__value stored = storeInto(v, updated);
    if (prefix) return stored;
    G__value old = v;
    old.ref = 0;
    return old;
  }

  // static_cast<T>(x) and the two others: the cast (T)(x), without a run-time check;
  // dynamic_cast<T>(x) checks the class of the whole object. The word of the cast, when
  // the text at pos starts with one.
  const char* cppCastWord() const {
    if (!G__cppmode) return nullptr;
    static const char* const casts[] = {"static_cast", "dynamic_cast", "reinterpret_cast", "const_cast"};
    const char* p = text + pos;
    for (const char* word : casts) {
      const size_t n = std::strlen(word);
      if (std::strncmp(p, word, n) != 0 || isIdentChar(static_cast<unsigned char>(p[n]))) continue;
      size_t at = pos + n;
      while (text[at] == ' ' || text[at] == '\t') ++at;
      return text[at] == '<' ? word : nullptr;
    }
    return nullptr;
  }

  // cast-word < type > ( expression ): a postfix expression, so that ".member" and the
  // other postfix operators apply to its result.
  G__value cppCast(const char* word) {
    size_t at = pos + std::strlen(word);
    while (text[at] == ' ' || text[at] == '\t') ++at;
    const std::string rest(text + at);
    const size_t close = G__templateargsend(rest, 0);
    if (close == std::string::npos) return fail("'>' attendu");
    std::string type = rest.substr(1, close - 2);
    pos = at + close;
    blanks();
    if (peek() != '(') return fail("'(' attendu");
    std::string operand;
    if (!groupText('(', ')', &operand)) return fail("')' attendu");
    if (noeval) {
      // Typed only: the target type, the operand read for what it would do.
      Parser inner(operand.c_str());
      inner.noeval = 1;
      inner.quiet = true;
      const G__value typed = inner.expression();
      effects += inner.effects;
      G__typedesc target;
      const int silent = G__errorsilent;
      G__errorsilent = 1;
      const bool named = G__parsetypetext(type.c_str(), &target);
      G__errorsilent = silent;
      if (named && target.letter && !target.reference)
        return typedZero(target.letter, target.reftype, target.tagnum, target.typenum);
      return inner.failed ? G__makeint('i', 0) : typeOnly(typed);
    }
    G__value v = G__getexpr(operand.c_str());
    if (v.type == 0) {
      failed = true;
      return v;
    }
    if (word[0] == 'd') {
      v = G__dynamiccast(type, v);
      if (G__returnstate >= 2) failed = true;
      return v;
    }
    return G__castbytypename(type, v);
  }

  G__value postfix() {
    blanks();
    const size_t operandAt = pos;
    G__value v;
    if (const char* word = cppCastWord()) v = cppCast(word);
    else if (!stepAccess(0, false, &v)) v = primary();
    for (;;) {
      // An operand that threw ("(a / 0).val()") has no value to go on with.
      if (!noeval && G__returnstate == G__EXCEPTIONSTATE) failed = true;
      if (failed) return v;
      blanks();
      const char* p = text + pos;
      if (p[0] == '+' && p[1] == '+') {
        pos += 2;
        if (noeval) ++effects;
        else v = stepValue(v, 1, false, operandAt);
      } else if (p[0] == '-' && p[1] == '-') {
        pos += 2;
        if (noeval) ++effects;
        else v = stepValue(v, -1, false, operandAt);
      } else if (p[0] == '[') {
        ++pos;
        G__value index = expression();
        if (failed || !match("]")) return fail("']' attendu");
        if (noeval) {
          if (isClassTyped(v)) {
            ++effects;  // its operator[]
            v = memberCallTypeOnly(v, "operator[]", false);
            continue;
          }
          v = derefTypeOnly(isPointer(v) ? v : index);
          continue;
        }
        if (isObject(v)) {
          v = G__objectoperator(v, "operator[]", &index, 1);
          if (v.type == 0) failed = true;
          continue;
        }
        if (!isPointer(v)) return fail("indice sur une valeur qui n'est pas un pointeur");
        if (isObject(index)) {
          // An object as index: through its conversion operator, to an integer.
          index = G__convertobject(index, 'l', 0, -1);
          if (index.type == 0) {
            failed = true;
            return index;
          }
          if (G__isfloatingvalue(index)) index = G__convertvaluetype(index, 'l', 0);
        }
        blanks();
        const char* after = text + pos;
        if (operandAt == addressOperandAt && after[0] != '[' && after[0] != '(' && after[0] != '.' &&
            !(after[0] == '-' && (after[1] == '>' || after[1] == '-')) && !(after[0] == '+' && after[1] == '+')) {
          // The operand of '&' ends here: &(*pp)[k] is the pointer moved as (*pp) + k, nothing read.
          v = G__evalbinaryop(v, '+', index);
          addressMade = v.type != 0;
          continue;
        }
        v = G__derefvalue(G__evalbinaryop(v, '+', index));
      } else if (p[0] == '(') {
        // A call through a pointer to a function, or an object's operator().
        std::string args;
        if (!groupText('(', ')', &args)) return fail("')' attendu");
        if (noeval) {
          ++effects;
          continue;
        }
        if (isObject(v)) {
          auto values = G__newparam();
          if (!G__evalargumenttext(args.c_str(), values.get())) {
            failed = true;
            return G__nullvalue;
          }
          G__value called = G__nullvalue;
          if (!G__callmember(&called, v.obj.i, v.tagnum, "operator()", values.get(), true, v.isconst & 1)) {
            G__fprinterr(G__errstream, "Erreur: operator() non defini pour %s", G__fulltagname(v.tagnum, 1).c_str());
            G__genericerror(nullptr);
            failed = true;
            return G__nullvalue;
          }
          v = called;
          if (G__returnstate >= 2) return v;
          continue;
        }
        v = G__callpointervalue(v, args);
        if (G__returnstate >= 2) return v;
      } else if ((p[0] == '.' && !std::isdigit(static_cast<unsigned char>(p[1])) && p[1] != '*') ||
                 (p[0] == '-' && p[1] == '>' && p[2] != '*')) {
        // Member of an object value (storage/varaccess.h).
        const bool arrow = p[0] == '-';
        std::string operandText(text + operandAt, pos - operandAt);
        while (!operandText.empty() && (operandText.back() == ' ' || operandText.back() == '\t')) operandText.pop_back();
        pos += arrow ? 2 : 1;
        blanks();
        if (arrow && noeval && isClassTyped(v)) {
          ++effects;  // its operator->
          v = memberCallTypeOnly(v, "operator->", false);
        }
        if (arrow && !noeval && isObject(v) && !G__arrowoperator(&v)) {
          failed = true;
          return G__nullvalue;
        }
        if (text[pos] == '~') {
          // "p->~T()": the destructor called by its name ends the object's life in place.
          ++pos;
          blanks();
          while (isIdentChar(static_cast<unsigned char>(text[pos]))) ++pos;
          std::string none;
          if (peek() != '(' || !groupText('(', ')', &none) || none.find_first_not_of(" \t") != std::string::npos)
            return fail("'()' attendu");
          if (noeval) {
            ++effects;
            continue;
          }
          const bool object = arrow ? v.type == 'U' && v.obj.reftype.reftype == 0 : v.type == 'u';
          if (!object || v.tagnum < 0 || !v.obj.i) return fail("destructeur d'une valeur qui n'est pas un objet");
          G__destructobject(v.tagnum, v.obj.i);
          if (G__returnstate >= 2) failed = true;
          v = G__nullvalue;
          continue;
        }
        const size_t chain = G__accesschainlength(text + pos);
        if (!chain) return fail("membre attendu");
        std::string member(text + pos, chain);
        pos += chain;
        if (member == "operator") {
          // "a.operator+(b)", "a.operator[](i)", "f.operator()(x)": the operator function by its name.
          blanks();
          const size_t symbol = pos;
          if (text[pos] == '(' && text[pos + 1] == ')') pos += 2;
          else if (text[pos] == '[' && text[pos + 1] == ']') pos += 2;
          else
            while (text[pos] && std::strchr("+-*/%^&|~!=<>,", text[pos])) ++pos;
          if (pos == symbol) return fail("opérateur attendu");
          member.append(text + symbol, pos - symbol);
        }
        if (peek() == '<' && G__searchfunctemplate(member.c_str())) {
          // Explicit arguments of a member function template: "object.f<int>(1)".
          const std::string rest(text + pos);
          const size_t close = G__templateargsend(rest, rest.find('<'));
          if (close != std::string::npos) {
            const size_t save = pos;
            pos += close;
            if (peek() == '(') member += G__compacttemplatename(rest.substr(rest.find('<'), close - rest.find('<')));
            else pos = save;
          }
        }
        if (peek() == '(') {
          // A member function called on the object.
          std::string args;
          if (!groupText('(', ')', &args)) return fail("')' attendu");
          if (noeval) {
            ++effects;
            v = memberCallTypeOnly(v, member, arrow);
            continue;
          }
          v = callMember(v, member, args, arrow, operandText);
          if (failed) return v;
          continue;
        }
        if (noeval) {
          v = memberTypeOnly(v, member, arrow, &arraybytes);
          arraystart = operandAt;
          arrayend = pos;
          continue;
        }
        int found = 0;
        v = G__getmemberofvalue(v, member.c_str(), arrow ? 1 : 0, &found);
        if (v.type == 0) {
          failed = true;
          return v;
        }
      } else {
        return v;
      }
    }
  }

  // An operator on a class object, not computed: a call of its operator function, typed by
  // the function when it is named, else as the object.
  G__value objectOperatorTypeOnly(const G__value& operand, const G__value& typed, const char* function = nullptr) {
    if (!isClassTyped(operand)) return typed;
    ++effects;
    return function ? memberCallTypeOnly(operand, function, false) : typeOnly(operand);
  }

  G__value unaryOperator(const G__value& v, const char* name) {
    G__value r = G__objectoperator(v, name, nullptr, 0);
    if (r.type == 0 && G__returnstate >= 2) failed = true;
    return r;
  }

  // A class operand of a unary operator: its operator function (a member, else a function
  // taking the object) gives *result, true; without one, the operand becomes the value of
  // its conversion operator for the built-in operator, false.
  bool objectUnary(G__value* v, const char* name, G__value* result) {
    if (!G__hasmemberfunction(v->tagnum, name)) {
      G__param args;
      args.paran = 1;
      args.para[0] = *v;
      std::snprintf(args.parameter[0], G__ONELINE, "@");
      *result = G__nullvalue;
      if (G__callnonmemberoperator(result, name, &args)) return true;
      if (G__returnstate >= 2) {
        failed = true;
        return true;
      }
      G__value converted = *v;
      if (G__tobuiltinvalue(&converted)) {
        *v = converted;
        return false;
      }
      if (G__returnstate >= 2) {
        failed = true;
        return true;
      }
    }
    *result = unaryOperator(*v, name);
    return true;
  }

  static bool isObject(const G__value& v) {
    return v.type == 'u' && v.tagnum >= 0 && v.obj.i && G__classes.type[v.tagnum] != 'e';
  }

  G__value callMember(const G__value& object, const std::string& member, const std::string& argtext, bool arrow,
                      const std::string& operandText) {
    if (arrow ? (object.type != 'U' || object.obj.reftype.reftype != 0) : !isObject(object)) {
      G__fprinterr(G__errstream, "Erreur: %s() appelé sur une valeur qui n'est pas un objet", member.c_str());
      G__genericerror(nullptr);
      failed = true;
      return G__nullvalue;
    }
    if (object.obj.i == 0) {
      if (arrow) G__nullpointererror(operandText.c_str(), (operandText + "->" + member + "()").c_str());
      else G__referenceerror(member.c_str());
      failed = true;
      return G__nullvalue;
    }
    int slot = 0;
    if (G__findmember(object.tagnum, member.c_str(), &slot)) {
      // A data member holding a pointer to a function: a call through it.
      int found = 0;
      const G__value pointer = G__getmemberofvalue(object, member.c_str(), arrow ? 1 : 0, &found);
      if (pointer.type == 0) {
        failed = true;
        return pointer;
      }
      return G__callpointervalue(pointer, argtext);
    }
    G__param args;
    if (!G__evalargumenttext(argtext.c_str(), &args)) {
      failed = true;
      return G__nullvalue;
    }
    G__value result = G__nullvalue;
    const size_t scope = member.rfind("::");
    if (scope != std::string::npos && scope > 0) {
      // "d.Base::f()": the function of that class, on the object's part of it, without a
      // virtual call.
      std::vector<char> scopename(member.begin(), member.begin() + static_cast<long>(scope));
      scopename.push_back('\0');
      const int tag = G__lookuptagname(scopename.data(), 1);
      const long offset = tag >= 0 ? G__baseoffset(object.tagnum, tag, nullptr, false, object.obj.i) : -1;
      if (offset < 0) {
        G__fprinterr(G__errstream, "Erreur: %s n'est pas une base de %s", scopename.data(),
                     G__classes.name[object.tagnum] ? G__classes.name[object.tagnum] : "?");
        G__genericerror(nullptr);
        failed = true;
        return G__nullvalue;
      }
      if (G__callmember(&result, object.obj.i + offset, tag, member.c_str() + scope + 2, &args, false,
                        object.isconst & 1)) {
        if (G__returnstate >= 2) failed = true;
        return result;
      }
    } else if (G__callmember(&result, object.obj.i, object.tagnum, member.c_str(), &args, true, object.isconst & 1)) {
      if (G__returnstate >= 2) failed = true;
      return result;
    }
    {
      G__fprinterr(G__errstream, "Erreur: fonction membre %s non trouvée dans %s", member.c_str(),
                   G__classes.name[object.tagnum] ? G__classes.name[object.tagnum] : "?");
      G__genericerror(nullptr);
      failed = true;
      return G__nullvalue;
    }
  }

  // "new type", "new type(args)", "new type[n]".
  G__value newExpression() {
    blanks();
    const size_t start = pos;
    if (text[pos] == '(') {
      // "new (address) type": the placement goes with the rest.
      std::string placement;
      if (!groupText('(', ')', &placement)) return fail("')' attendu");
      blanks();
    }
    while (text[pos] && (isIdentChar(static_cast<unsigned char>(text[pos])) || text[pos] == ' ' || text[pos] == '*' ||
                         text[pos] == ':' || text[pos] == '<')) {
      if (text[pos] == '<') {
        // "new A<int>(1)": the template-id belongs to the type.
        const std::string whole(text);
        const size_t end = G__templateargsend(whole, pos);
        if (end == std::string::npos) break;
        pos = end;
        continue;
      }
      ++pos;
    }
    if (text[pos] == '(' || text[pos] == '[') {
      std::string group;
      const char open = text[pos];
      if (!groupText(open, open == '(' ? ')' : ']', &group)) return fail("')' attendu");
      if (open == '[') {
        // "new int[n]()": value-initialised elements.
        const size_t at = pos;
        blanks();
        std::string init;
        if (!(text[pos] == '(' && groupText('(', ')', &init) && init.find_first_not_of(" \t") == std::string::npos))
          pos = at;
      }
    }
    if (noeval) {
      ++effects;  // an allocation, a constructor
      return typedZero('Y', 0, -1, -1);
    }
    const std::string operand(text + start, pos - start);
    G__value v = G__newoperator(operand.c_str());
    if (v.type == 0) failed = true;
    return v;
  }

  // The text of a bracketed group starting at pos (at the opener); pos moves past it.
  bool groupText(char open, char close, std::string* out) {
    int depth = 0;
    int quote = 0;
    size_t start = pos;
    for (size_t p = pos; text[p]; ++p) {
      char c = text[p];
      if (quote) {
        if (c == '\\' && text[p + 1]) ++p;
        else if (c == quote) quote = 0;
        continue;
      }
      if (c == '"' || c == '\'') quote = c;
      else if (c == open || c == '(' || c == '[' || c == '{') ++depth;
      else if (c == close || c == ')' || c == ']' || c == '}') {
        if (--depth == 0) {
          *out = std::string(text + start + 1, p - start - 1);
          pos = p + 1;
          return true;
        }
      }
    }
    return false;
  }

  // Whether the text from..to is the member access that named an array, blanks aside.
  bool isArrayAccess(size_t from, size_t to) const {
    if (!arraybytes || from > arraystart || arrayend > to) return false;
    for (size_t k = from; k < to; ++k)
      if ((k < arraystart || k >= arrayend) && !std::strchr(" \t\n\r", text[k])) return false;
    return true;
  }

  G__value primary() {
    blanks();
    const int c = static_cast<unsigned char>(text[pos]);
    if (c == 0) return fail("expression incomplète");
    if (c == '(') {
      const size_t open = pos++;
      G__value v = expression();
      if (failed || !match(")")) return fail("')' attendu");
      if (isArrayAccess(open + 1, pos - 1)) {
        arraystart = open;
        arrayend = pos;
      }
      return v;
    }
    if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(text[pos + 1])))) return number();
    if (c == '\'') return character();
    if (c == '"') return string();
    if (isIdentStart(c)) {
      std::string body;
      size_t end = 0;
      if (macroLiteral(pos, &body, &end)) {
        // "PROMPT \"%d\"": the macro's literal joins the literal that follows.
        size_t next = end;
        while (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' || text[next] == '\r') ++next;
        if (text[next] == '"' || macroLiteral(next, &body, &end)) return string();
      }
      return identifier();
    }
    if (c == ':' && text[pos + 1] == ':' && isIdentStart(static_cast<unsigned char>(text[pos + 2]))) {
      // "::name": the global variable, whatever locals hide it.
      pos += 2;
      size_t p = pos;
      while (isIdentChar(static_cast<unsigned char>(text[p]))) ++p;
      const std::string name(text + pos, p - pos);
      size_t q = p;
      while (text[q] == ' ' || text[q] == '\t') ++q;
      if (text[q] != '(') {
        pos = p;
        if (noeval) return G__makeint('i', 0);
        int index = 0;
        if (G__vartable* block = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), &G__globalvars, &index))
          return G__varvalue(block, index);
        if (G__silentnames) return silentName();
        G__undefinednameerror(("::" + name).c_str());
        failed = true;
        return G__nullvalue;
      }
      return identifier();
    }
    return fail(text + pos);
  }

  G__value number() {
    const char* start = text + pos;
    char* end = nullptr;
    bool floating = false;
    const char* q = start;
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) {
      q += 2;
      while (std::isxdigit(static_cast<unsigned char>(*q))) ++q;
    } else {
      while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
      if (*q == '.' || *q == 'e' || *q == 'E') floating = true;
    }
    if (floating) {
      const double d = std::strtod(start, &end);
      pos = static_cast<size_t>(end - text);
      if (text[pos] == 'f' || text[pos] == 'F') {
        ++pos;
        return G__makedouble('f', static_cast<float>(d));  // a float literal holds the nearest float
      }
      if (text[pos] == 'l' || text[pos] == 'L') {
        ++pos;
        return G__makelongdouble(std::strtold(start, nullptr));  // read again at its own precision
      }
      return G__makedouble('d', d);
    }
    unsigned long u;
    errno = 0;
    if (start[0] == '0' && (start[1] == 'b' || start[1] == 'B') && (start[2] == '0' || start[2] == '1')) {
      u = std::strtoul(start + 2, &end, 2);  // binary literal
    } else {
      u = std::strtoul(start, &end, 0);
    }
    if (errno == ERANGE && !failed) {
      // Reported, not clamped in silence; the value stays the largest one.
      G__fprinterr(G__errstream, "Erreur: constante entière trop grande");
      G__genericerror(nullptr);
      failed = true;
    }
    pos = static_cast<size_t>(end - text);
    bool isunsigned = false;
    int longs = 0;
    for (;;) {
      char s = text[pos];
      if (s == 'u' || s == 'U') isunsigned = true;
      else if (s == 'l' || s == 'L') ++longs;
      else break;
      ++pos;
    }
    if (isIdentChar(static_cast<unsigned char>(text[pos]))) return fail(start);
    // A hexadecimal or octal constant that does not fit int takes the next type that holds
    // it, unsigned ones included: 0xffffffff is an unsigned int.
    const bool based = start[0] == '0' && std::isalnum(static_cast<unsigned char>(start[1]));
    int letter;
    if (longs) letter = (isunsigned || (based && u > LONG_MAX)) ? 'k' : 'l';
    else if (isunsigned) letter = u <= UINT_MAX ? 'h' : 'k';
    else if (u <= INT_MAX) letter = 'i';
    else if (based && u <= UINT_MAX) letter = 'h';
    else if (u <= LONG_MAX) letter = 'l';
    else letter = 'k';
    G__value v = G__makeint(letter, static_cast<long>(u));
    if (longs > 1) v.typenum = G__longlongtypedef(letter);
    return v;
  }

  // Skips backslash-newline pairs (continued lines) inside a literal.
  void skipSplices() {
    for (;;) {
      if (text[pos] == '\\' && text[pos + 1] == '\n') pos += 2;
      else if (text[pos] == '\\' && text[pos + 1] == '\r' && text[pos + 2] == '\n') pos += 3;
      else return;
    }
  }

  // One character of a literal, with its escape.
  int literalChar() {
    skipSplices();
    int c = static_cast<unsigned char>(text[pos++]);
    if (c != '\\') return c;
    int e = static_cast<unsigned char>(text[pos++]);
    switch (e) {
      case 'n': return '\n';
      case 't': return '\t';
      case 'r': return '\r';
      case 'a': return '\a';
      case 'b': return '\b';
      case 'f': return '\f';
      case 'v': return '\v';
      case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
        int v = e - '0';
        for (int i = 0; i < 2 && text[pos] >= '0' && text[pos] <= '7'; ++i) v = v * 8 + (text[pos++] - '0');
        return v & 0xff;
      }
      case 'x': {
        int v = 0;
        while (std::isxdigit(static_cast<unsigned char>(text[pos]))) {
          char h = text[pos++];
          v = v * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
          v &= 0xff;
        }
        return v;
      }
      case 0:
        --pos;
        return '\\';
      default: return e;
    }
  }

  // A character constant. Several characters make an int, each shifting the ones before
  // it up by a byte, the last four kept, as the usual compilers compute it.
  G__value character() {
    ++pos;
    skipSplices();
    if (text[pos] == '\'' || text[pos] == 0) return fail("caractère vide");
    int c = literalChar();
    skipSplices();
    if (text[pos] == '\'') {
      ++pos;
      return G__makeint('c', static_cast<signed char>(c));
    }
    unsigned int value = static_cast<unsigned char>(c);
    while (text[pos] && text[pos] != '\'') {
      value = (value << 8) | static_cast<unsigned char>(literalChar());
      skipSplices();
    }
    if (text[pos] != '\'') return fail("' attendu");
    ++pos;
    return G__makeint('i', static_cast<int>(value));
  }

  // A name at that place whose macro constant is a string literal: its body, and where the
  // name ends.
  bool macroLiteral(size_t at, std::string* body, size_t* end) const {
    size_t p = at;
    if (!isIdentStart(static_cast<unsigned char>(text[p]))) return false;
    while (isIdentChar(static_cast<unsigned char>(text[p]))) ++p;
    const std::string b = G__constantmacrobody(std::string(text + at, p - at));
    const size_t q = b.find_first_not_of(" \t");
    if (q == std::string::npos || b[q] != '"') return false;
    *body = b.substr(q);
    *end = p;
    return true;
  }

  // Adjacent literals join, macros whose body is a literal among them ("v" VERSION "\n").
  G__value string() {
    std::string s;
    for (;;) {
      std::string body;
      size_t end = 0;
      if (peek() != '"' && macroLiteral(pos, &body, &end)) {
        Parser inner(body.c_str());
        const G__value v = inner.string();
        if (inner.failed || inner.peek() != 0) return fail("\" attendu");
        s += reinterpret_cast<const char*>(v.obj.i);
        pos = end;
        continue;
      }
      if (peek() != '"') break;
      ++pos;
      while (skipSplices(), text[pos] && text[pos] != '"') s.push_back(static_cast<char>(literalChar()));
      if (text[pos] != '"') return fail("\" attendu");
      ++pos;
    }
    const char* pooled = G__saveconststring(s.data(), s.size());
    G__value v = G__makeint('C', reinterpret_cast<long>(pooled));
    return v;
  }

  // The reserved symbols of the line, the file, and the date and time the run started.
  static G__value reservedSymbol(const std::string& name) {
    if (name == "__LINE__") return G__makeint('i', G__ifile.line);
    std::string text;
    if (name == "__FILE__") {
      text = G__ifile.name;
    } else if (name == "__DATE__" || name == "__TIME__") {
      static const std::time_t started = std::time(nullptr);
      char buffer[32];
      std::strftime(buffer, sizeof buffer, name == "__DATE__" ? "%b %e %Y" : "%H:%M:%S", std::localtime(&started));
      text = buffer;
    } else {
      return G__nullvalue;
    }
    return G__makeint('C', reinterpret_cast<long>(G__saveconststring(text.data(), text.size())));
  }

  G__value identifier() {
    size_t p = pos;
    while (isIdentChar(static_cast<unsigned char>(text[p]))) ++p;
    // "A::name", "A::B::f(": the scopes belong to the name.
    while (text[p] == ':' && text[p + 1] == ':' &&
           (isIdentStart(static_cast<unsigned char>(text[p + 2])) || text[p + 2] == '~')) {
      p += 3;
      while (isIdentChar(static_cast<unsigned char>(text[p]))) ++p;
    }
    std::string name(text + pos, p - pos);
    bool templateid = false;
    if (text[p] == '<' && G__istemplatename(name.c_str())) {
      // "max<int>(", "A<int>::n": a template-id is one name.
      const std::string whole(text);
      const size_t end = G__templateargsend(whole, p);
      if (end != std::string::npos) {
        p = end;
        size_t last = p;
        while (text[p] == ':' && text[p + 1] == ':' && isIdentStart(static_cast<unsigned char>(text[p + 2]))) {
          p += 2;
          last = p;
          while (isIdentChar(static_cast<unsigned char>(text[p]))) ++p;
        }
        // "A<int>::f<int>(": the explicit arguments of a member function template too.
        if (text[p] == '<' && last < p && G__searchfunctemplate(std::string(text + last, p - last).c_str())) {
          const size_t close = G__templateargsend(whole, p);
          if (close != std::string::npos) p = close;
        }
        name = G__compacttemplatename(std::string(text + pos, p - pos));
        templateid = true;
      }
    }
    pos = p;
    if (name == "defined" && isIdentStart(peek())) {
      // defined NAME, without parentheses.
      size_t q = pos;
      while (isIdentChar(static_cast<unsigned char>(text[q]))) ++q;
      std::string operand(text + pos, q - pos);
      pos = q;
      return G__makeint('i', G__isdefinedmacro(operand.c_str()));
    }
    if (peek() == '(') {
      if (name == "defined") {
        std::string inner;
        if (!groupText('(', ')', &inner)) return fail("')' attendu");
        std::string trimmed;
        for (char ch : inner)
          if (ch != ' ' && ch != '\t') trimmed.push_back(ch);
        return G__makeint('i', G__isdefinedmacro(trimmed.c_str()));
      }
      std::string args;
      if (!groupText('(', ')', &args)) return fail("')' attendu");
      if (noeval) {
        ++effects;
        return templateid ? G__makeint('i', 0) : callTypeOnly(name);
      }
      std::string call = name + "(" + args + ")";
      int found = 0;
      G__value result = G__nullvalue;
      G__evalfunctioncall(&result, call.c_str(), &found, 0);
      if (!found && G__returnstate < 4) {
        if (G__silentnames) return G__nullvalue;
        G__undefinednameerror(call.c_str());
      }
      return result;
    }
    // A macro that stands for a string literal is that literal: indexed, measured and
    // checked as the constant string it names.
    if (!templateid && name.find(':') == std::string::npos) {
      int index = 0;
      G__vartable* macro = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), &G__globalvars, &index);
      if (macro && macro->type[index] == 'T' && macro->address[index]) {
        long literal = 0;
        std::memcpy(&literal, reinterpret_cast<const void*>(macro->address[index]), sizeof literal);
        return G__makeint('C', literal);
      }
    }
    if (noeval) {
      if (templateid) return G__makeint('i', 0);
      // A plain variable gives its type (the arm of ?: not taken still decides the result's
      // type); reading it has no effect. Indexes and members after it are followed by type
      // alone (postfix), so nothing is read through a pointer that may be invalid there.
      const size_t chain = G__accesschainlength(text + p - name.size());
      if (chain != name.size() && name.find(':') != std::string::npos) {
        pos = p - name.size() + chain;
        return G__makeint('i', 0);
      }
      int found = 0;
      const G__value v = G__getvariable(name.c_str(), &found);
      if (found && v.type) return v.type == 'u' ? typeOnly(v) : v;
      pos = p - name.size() + chain;
      return G__makeint('i', 0);
    }
    int found = 0;
    // The whole access: name, indexes and members (storage/varaccess.h).
    const size_t nameAt = templateid ? p : p - name.size();
    size_t chain = templateid ? 0 : G__accesschainlength(text + nameAt);
    if (chain > name.size() && indexesObject(text + nameAt)) chain = name.size();
    if (chain > name.size()) {
      name.assign(text + nameAt, chain);
      pos = nameAt + chain;
    }
    G__value v = G__getvariable(name.c_str(), &found);
    if (found) return reported(v);
    // A name nothing else knows may be known to the host, with members after it.
    if (name.compare(0, 2, "__") != 0) {
      size_t head = 0;
      while (head < name.size() && isIdentChar(static_cast<unsigned char>(name[head]))) ++head;
      const bool arrow = name.compare(head, 2, "->") == 0;
      if ((head == name.size() || arrow || name[head] == '.') && G__asknamehook(name.substr(0, head).c_str(), &v)) {
        if (head == name.size()) return v;
        int member = 0;
        const G__value m = G__getmemberofvalue(v, name.c_str() + head + (arrow ? 2 : 1), arrow ? 1 : 0, &member);
        if (member) return m;
      }
    }
    if (name.size() > 4 && name.compare(0, 2, "__") == 0) {
      const G__value reserved = reservedSymbol(name);
      if (reserved.type) return reserved;
    }
    if (G__silentnames) return silentName();
    G__undefinednameerror(name.c_str());
    failed = true;
    return G__nullvalue;
  }
};

}  // namespace

G__value G__getexpr(const char* expression) {
  if (!expression) return G__nullvalue;
  std::string expanded;
  if (G__usesmacros(expression)) {
    expanded = G__expandmacros(expression);
    expression = expanded.c_str();
  }
  if (!G__skipexec && G__refuseconstructs(expression)) return G__nullvalue;
  Parser parser(expression);
  if (parser.peek() == 0) return G__nullvalue;
  G__value v = parser.expression();
  if (parser.failed) return G__nullvalue;
  if (parser.peek() != 0) {
    G__syntaxerror(expression);
    return G__nullvalue;
  }
  return v;
}

G__value G__typeofexpression(const char* expression, int* effects, long* arraybytes) {
  *effects = 0;
  if (arraybytes) *arraybytes = 0;
  if (!expression) return G__nullvalue;
  std::string expanded;
  if (G__usesmacros(expression)) {
    expanded = G__expandmacros(expression);
    expression = expanded.c_str();
  }
  Parser parser(expression);
  parser.noeval = 1;
  parser.quiet = true;
  if (parser.peek() == 0) return G__nullvalue;
  const int silentnames = G__silentnames, silent = G__errorsilent;
  G__silentnames = 1;
  G__errorsilent = 1;
  G__value v = parser.expression();
  G__silentnames = silentnames;
  G__errorsilent = silent;
  *effects = parser.effects;
  if (parser.failed || parser.peek() != 0) return G__nullvalue;
  if (arraybytes && parser.isArrayAccess(0, parser.pos)) *arraybytes = parser.arraybytes;
  return v;
}

int G__testcondition(const char* text) {
  if (!text || !text[0]) return 1;
  G__value v = G__getexpr(text);
  if (v.type == 0) return 0;
  if (v.type == 'u' && v.tagnum >= 0 && G__classes.type[v.tagnum] != 'e') return G__classtruthvalue(v);
  return G__isfloatingvalue(v) ? (G__double(v) != 0) : (G__int(v) != 0);
}

G__value G__evalexprtext(const char* text) {
  const int before = G__securityerror;
  G__securityerror = 0;
  G__value v = G__getexpr(text);
  G__lasterrorflag = G__securityerror ? 1 : 0;
  if (!G__securityerror) G__securityerror = before;
  return v;
}

G__value G__convertvaluetype(G__value v, int letter, int reftype) {
  G__value r = G__nullvalue;
  r.isconst = 0;
  if (G__isupperletter(letter)) {
    G__letint(&r, letter, G__int(v));
    r.obj.reftype.reftype = reftype;
    r.tagnum = v.tagnum;
    return r;
  }
  switch (letter) {
    case 'd': return G__makedouble('d', G__double(v));
    case 'f': return G__makedouble('f', static_cast<float>(G__Longdouble(v)));
    case 'n': return G__makelongdouble(G__Longdouble(v));
    case 'y': case 'q': return G__nullvalue;
    default: {
      // A pointer moved out of its block becomes its address, without the tag.
      if (isPointer(v)) v.obj.i = G__untagged(v.obj.i);
      // Through storage of that letter, so the value wraps as it would in memory.
      unsigned char storage[16] = {};  // the widest: a pointer to a member function
      G__writestorage(letter, 0, reinterpret_cast<long>(storage), v);
      G__value back = G__readstorage(letter, 0, reinterpret_cast<long>(storage));
      back.ref = 0;
      return back;
    }
  }
}

const char* G__operatorname(int op) {
  switch (op) {
    case 1: return "+=";
    case 2: return "-=";
    case 3: return "%=";
    case 4: return "*=";
    case 5: return "/=";
    case 6: return ">>=";
    case 7: return "<<=";
    case 8: return "&=";
    case 9: return "|=";
    case 10: return "^=";
    case 11: return "&&=";
    case 12: return "||=";
    case 13: case 14: return "++";
    case 15: case 16: return "--";
    case 'A': return "&&";
    case 'E': return "==";
    case 'G': return ">=";
    case 'L': return "<<";
    case 'N': return "!=";
    case 'O': return "||";
    case 'R': return ">>";
    case 'l': return "<=";
    case '!': case '%': case '&': case '*': case '+': case '-': case '/': case '<': case '>': case '@':
    case '^': case '|': case '~': {
      static char one[128][2];
      one[op][0] = static_cast<char>(op);
      return one[op];
    }
    default: return "(unknown operator)";
  }
}

namespace {

G__value binaryOperation(G__value l, int op, G__value r);

}  // namespace

G__value G__evalbinaryop(G__value l, int op, G__value r) {
  G__value v = binaryOperation(l, op, r);
  // long long has the letter of long: with any integer (the left one of a shift) it gives
  // long long, unsigned when the result's letter is.
  if ((v.type == 'l' || v.type == 'k') && v.typenum < 0 && !G__isupperletter(l.type) && !G__isupperletter(r.type) &&
      (G__longlongkind(l.typenum) || (op != 'L' && op != 'R' && G__longlongkind(r.typenum))))
    v.typenum = G__longlongtypedef(v.type);
  return v;
}

namespace {

G__value binaryOperation(G__value l, int op, G__value r) {
  // An operand whose evaluation threw, or reported an error that ends the run: the
  // operation is not made, and nothing more is said about it.
  if ((l.type == 0 || r.type == 0) && G__returnstate >= 2) return G__nullvalue;
  if (l.type == 0 || r.type == 0) {
    G__genericerror("Erreur: Opérande manquant dans l'opération binaire");
    return G__nullvalue;
  }
  if ((l.type == 'u' && l.tagnum >= 0 && G__classes.type[l.tagnum] != 'e') ||
      (r.type == 'u' && r.tagnum >= 0 && G__classes.type[r.tagnum] != 'e'))
    return G__overloadoperator(op, l, r);
  const bool lp = isPointer(l), rp = isPointer(r);
  if (lp && rp && l.type == 'U' && r.type == 'U' && l.tagnum != r.tagnum) {
    // Pointers into one hierarchy are compared as pointers to the base: the pointer to the
    // derived class designates its base part first, as an argument would.
    if (!G__tobaseargument(&l, 'U', r.tagnum, 0)) G__tobaseargument(&r, 'U', l.tagnum, 0);
  }
  if (lp || rp) {
    if ((op == '+' || op == '-') && G__securityrefuses(0x10)) return G__nullvalue;
    const unsigned long a = static_cast<unsigned long>(G__int(l)), b = static_cast<unsigned long>(G__int(r));
    // Compared and subtracted as addresses, without the tag of a pointer moved out of its
    // block; moved from its tagged value, which knows that block.
    const unsigned long ua = static_cast<unsigned long>(lp ? G__untagged(static_cast<long>(a)) : static_cast<long>(a));
    const unsigned long ub = static_cast<unsigned long>(rp ? G__untagged(static_cast<long>(b)) : static_cast<long>(b));
    G__value res;
    if (comparison(op, ua, ub, &res)) return res;
    switch (op) {
      case '+':
        if (lp && rp) break;
        res = lp ? l : r;
        res.obj.i = G__movepointer(static_cast<long>(lp ? a : b), G__int(lp ? r : l), pointee(res));
        res.ref = 0;
        return res;
      case '-':
        if (lp && rp) return G__makeint('l', (static_cast<long>(ua - ub)) / pointee(l));
        if (lp) {
          res = l;
          const long k = G__int(r);
          res.obj.i = k == LONG_MIN ? LONG_MIN : G__movepointer(static_cast<long>(a), -k, pointee(l));
          res.ref = 0;
          return res;
        }
        break;
      default: break;
    }
    G__genericerror("Erreur: Mauvaise opération de pointeur");
    return G__nullvalue;
  }
  const int letter = commonLetter(l.type, r.type);
  switch (letter) {
    case 'n': return floatingOperation(letter, op, G__Longdouble(l), G__Longdouble(r));
    case 'd': return floatingOperation(letter, op, G__double(l), G__double(r));
    // float with float or an integer computes in float, as C does.
    case 'f': return floatingOperation(letter, op, static_cast<float>(G__double(l)), static_cast<float>(G__double(r)));
    default: break;
  }
  const bool isunsigned = letter == 'h' || letter == 'k';
  const long a = G__int(l), b = G__int(r);
  const unsigned long ua = static_cast<unsigned long>(a), ub = static_cast<unsigned long>(b);
  // Operands as the result's width sees them.
  const long sa = wrap(letter, ua), sb = wrap(letter, ub);
  const unsigned long wa = static_cast<unsigned long>(sa), wb = static_cast<unsigned long>(sb);
  // An unsigned int operand is wrapped to 32 bits already, so both unsigned kinds compare
  // as unsigned long.
  G__value compared;
  if (isunsigned ? comparison(op, wa, wb, &compared) : comparison(op, sa, sb, &compared)) return compared;
  switch (op) {
    case '+': return G__makeint(letter, wrap(letter, wa + wb));
    case '-': return G__makeint(letter, wrap(letter, wa - wb));
    case '*': return G__makeint(letter, wrap(letter, wa * wb));
    case '/':
    case '%': {
      if (sb == 0) {
        G__genericerror(op == '/' ? "Erreur: '/' division par zéro" : "Erreur: '%' division par zéro");
        return G__nullvalue;
      }
      if (isunsigned) {
        unsigned long x = letter == 'h' ? (wa & 0xffffffffUL) : wa, y = letter == 'h' ? (wb & 0xffffffffUL) : wb;
        return G__makeint(letter, wrap(letter, op == '/' ? x / y : x % y));
      }
      if (sb == -1) return G__makeint(letter, op == '/' ? wrap(letter, 0UL - wa) : 0);
      return G__makeint(letter, op == '/' ? sa / sb : sa % sb);
    }
    case '&': return G__makeint(letter, wrap(letter, wa & wb));
    case '|': return G__makeint(letter, wrap(letter, wa | wb));
    case '^': return G__makeint(letter, wrap(letter, wa ^ wb));
    case 'L':
    case 'R': {
      const int shiftletter = rankOf(l.type) > 1 ? l.type : 'i';
      const int width = shiftletter == 'i' || shiftletter == 'h' ? 32 : 64;
      const long value = wrap(shiftletter, ua);
      if (b < 0 || b >= width) return G__makeint(shiftletter, op == 'R' && value < 0 && shiftletter != 'h' && shiftletter != 'k' ? -1 : 0);
      if (op == 'L') return G__makeint(shiftletter, wrap(shiftletter, static_cast<unsigned long>(value) << b));
      if (shiftletter == 'h' || shiftletter == 'k')
        return G__makeint(shiftletter, wrap(shiftletter, (shiftletter == 'h' ? (static_cast<unsigned long>(value) & 0xffffffffUL) : static_cast<unsigned long>(value)) >> b));
      return G__makeint(shiftletter, value >> b);
    }
    default:
      G__genericerror("Erreur: Opérateur non reconnu");
      return G__nullvalue;
  }
}

}  // namespace
