// The expression evaluator: a descent over the text of one expression, by precedence. This
// file holds the entry points and the upper levels (the comma, assignments, ?: and the
// binary operators by precedence climbing); the reader's other levels are named in
// expr_parser.h, the operators on computed values are in expr_operations.cpp, and the types
// of operands that are not computed and of type texts in expr_types.cpp.
#include "frontend/expr.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "exec/objects.h"
#include "frontend/expr_internal.h"
#include "frontend/expr_parser.h"
#include "frontend/macros.h"
#include "storage/blocks.h"
#include "storage/varaccess.h"
#include "storage/variables.h"

using namespace expr_internal;

// expression := assignment (',' assignment)*
G__value Parser::expression() {
  G__value v = assignment();
  while (!failed && peek() == ',') {
    ++pos;
    v = assignment();
  }
  return v;
}

// Which assignment operator stands here, if any ("=" but not "==").
int Parser::assignOp() {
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
G__value Parser::assignment() {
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
bool Parser::compoundOperator(const G__value& current, int op, const G__value& right, G__value* result) {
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
bool Parser::indexesObject(const char* at) {
  size_t n = 0;
  while (isIdentChar(static_cast<unsigned char>(at[n]))) ++n;
  size_t m = n;
  while (at[m] == ' ' || at[m] == '\t') ++m;
  if (n == 0 || at[m] != '[') return false;
  G__lvalue whole;
  return G__resolveaccess(std::string(at, n).c_str(), &whole, 0) > 0 && whole.letter == 'u' && whole.dims.empty() &&
         whole.reftype == 0;
}

G__value Parser::storeInto(const G__value& target, const G__value& value) {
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
bool Parser::truthOf(const G__value& v) {
  if (!noeval && isObject(v)) return G__classtruthvalue(v) != 0;
  return G__isfloatingvalue(v) ? G__double(v) != 0 : G__int(v) != 0;
}

// conditional := logical-or ('?' expression ':' conditional)?
G__value Parser::conditional() {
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
long Parser::armArrayBytes(size_t from, size_t to) {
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
G__value Parser::arithmeticCommon(const G__value& chosen, const G__value& other) {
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
G__value Parser::builtinTypeOnly(const G__value& v, int op) {
  if (!isClassTyped(v)) return v;
  const std::string own = std::string("operator") + G__operatorname(op);
  if (G__hasmemberfunction(v.tagnum, own.c_str())) return v;
  const std::string conversion = G__builtinconversionname(v.tagnum);
  return conversion.empty() ? v : memberCallTypeOnly(v, conversion, false);
}

G__value Parser::resultTypeOnly(const G__value& l, int op, const G__value& r) {
  if (!isArithmeticValue(l) || !isArithmeticValue(r)) return l;
  if (op == 'E' || op == 'N' || op == '<' || op == '>' || op == 'l' || op == 'G') return truthValue(false);
  if (op == 'L' || op == 'R') return G__makeint(rankOf(l.type) > 1 ? l.type : 'i', 0);
  const int letter = commonLetter(l.type, r.type);
  return G__isfloatingletter(letter) ? G__makedouble(letter, 0.0) : G__makeint(letter, 0);
}

// Binary operators by precedence level, lowest first.
// The characters that start the operators of each level: an operand followed by none of
// them ends the level at once (most operands, at most levels).
bool Parser::mayStartOperator(int level, char c) {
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

int Parser::binaryOp(int level) {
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
int Parser::nextBinaryOp(int lowest, int* level) {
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
G__value Parser::binary(int lowest) {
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

bool Parser::isObject(const G__value& v) {
  return v.type == 'u' && v.tagnum >= 0 && v.obj.i && G__classes.type[v.tagnum] != 'e';
}

// The text of a bracketed group starting at pos (at the opener); pos moves past it.
bool Parser::groupText(char open, char close, std::string* out) {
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
bool Parser::isArrayAccess(size_t from, size_t to) const {
  if (!arraybytes || from > arraystart || arrayend > to) return false;
  for (size_t k = from; k < to; ++k)
    if ((k < arraystart || k >= arrayend) && !std::strchr(" \t\n\r", text[k])) return false;
  return true;
}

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
