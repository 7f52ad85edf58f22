// The operators of the expression evaluator applied to computed values: the usual arithmetic
// conversions, integer and floating arithmetic and comparisons, pointers moved, subtracted
// and compared (pointers into one class hierarchy as pointers to the base), and the
// conversion of a value to a fundamental type.
#include "frontend/expr.h"

#include <climits>

#include "exec/functable.h"
#include "exec/objects.h"
#include "exec/security.h"
#include "frontend/diagnostics.h"
#include "frontend/expr_internal.h"
#include "frontend/state.h"
#include "storage/arrayrows.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/typedefs.h"

using namespace expr_internal;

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

// The letter two numbers are brought to by the usual arithmetic conversions: long double,
// double and float before integers; integers by rank, those below int promoted to int.
int commonLetter(int l, int r) {
  for (int floating : {'n', 'd', 'f'})
    if (l == floating || r == floating) return floating;
  return rankOf(l) >= rankOf(r) ? (rankOf(l) > 1 ? l : 'i') : r;
}

// A number that takes part in the usual arithmetic conversions.
bool isArithmeticValue(const G__value& v) {
  return v.obj.reftype.reftype == 0 && (G__isintegralletter(v.type) || G__isfloatingletter(v.type));
}

// Wraps an integer result to its letter's width without host overflow.
long wrap(int letter, unsigned long bits) {
  switch (letter) {
    case 'i': return static_cast<int>(static_cast<unsigned int>(bits));
    case 'h': return static_cast<unsigned int>(bits);
    default: return static_cast<long>(bits);
  }
}

bool isPointer(const G__value& v) { return G__isupperletter(v.type) && v.type != 'Z'; }

// The comparison operators ('E' ==, 'N' !=, '<', '>', 'l' <=, 'G' >=) on two operands of one
// kind; false for any other operator.
// The result of a comparison or a logical operator: a bool in C++, an int in C.
G__value truthValue(bool truth) { return G__makeint(G__cppmode ? 'g' : 'i', truth ? 1 : 0); }

}  // namespace expr_internal

namespace {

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

}  // namespace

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
