// The prefix operators of the expression evaluator (- + ! ~ * & ++ --), the casts written
// with parentheses, sizeof and new, and the steps of a variable access (prefix and postfix).
#include "frontend/expr.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "exec/bigstack.h"
#include "exec/builtin_forms.h"
#include "exec/objects.h"
#include "exec/p2f.h"
#include "exec/security.h"
#include "frontend/cast.h"
#include "frontend/expr_internal.h"
#include "frontend/expr_parser.h"
#include "storage/arrayrows.h"
#include "storage/declare.h"
#include "storage/templates.h"
#include "storage/typedefs.h"
#include "storage/varaccess.h"
#include "storage/variables.h"

using namespace expr_internal;

namespace {

// The result of a unary operator on an integer: long long stays long long.
G__value sameInteger(G__value result, const G__value& operand) {
  if (G__longlongkind(operand.typenum) && !G__isupperletter(operand.type))
    result.typenum = G__longlongtypedef(G__longlongkind(operand.typenum));
  return result;
}

}  // namespace

// A type name in parentheses for a cast or sizeof: fills the type description; pos moves past ')'.
bool Parser::typeInParens(G__typespec* spec, int* stars) {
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

G__value Parser::unary() {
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
void Parser::constRefused(size_t from, size_t to) {
  std::string target(text + from, to - from);
  while (!target.empty() && (target.back() == ' ' || target.back() == '\t')) target.pop_back();
  const size_t access = target.find_first_not_of("* \t");
  if (access != std::string::npos && access > 0 &&
      G__accesschainlength(target.c_str() + access) == target.size() - access)
    target.erase(0, access);
  G__reinitwarning(target.c_str(), "const ignorée");
}

bool Parser::isConstTarget(const G__value& v) { return isPointer(v) ? (v.isconst & 4) : (v.isconst & 1); }

// A variable access at pos followed by the step operator of a postfix step (postfix) or
// by no further postfix operator (prefix) is stepped through the variable store, which
// handles bit fields and const variables and evaluates the indexes once. False when no
// variable access stands there (pos is unchanged).
bool Parser::stepAccess(int step, bool prefix, G__value* out) {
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

G__value Parser::prefixStep(int length, int step) {
  pos += length;
  G__value v;
  if (stepAccess(step, true, &v)) return v;
  const size_t operandAt = pos;
  v = unary();
  if (noeval) ++effects;
  if (noeval || failed) return v;
  return stepValue(v, step, true, operandAt);
}

G__value Parser::stepValue(const G__value& v, int step, bool prefix, size_t operandAt) {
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

// An operator on a class object, not computed: a call of its operator function, typed by
// the function when it is named, else as the object.
G__value Parser::objectOperatorTypeOnly(const G__value& operand, const G__value& typed, const char* function) {
  if (!isClassTyped(operand)) return typed;
  ++effects;
  return function ? memberCallTypeOnly(operand, function, false) : typeOnly(operand);
}

G__value Parser::unaryOperator(const G__value& v, const char* name) {
  G__value r = G__objectoperator(v, name, nullptr, 0);
  if (r.type == 0 && G__returnstate >= 2) failed = true;
  return r;
}

// A class operand of a unary operator: its operator function (a member, else a function
// taking the object) gives *result, true; without one, the operand becomes the value of
// its conversion operator for the built-in operator, false.
bool Parser::objectUnary(G__value* v, const char* name, G__value* result) {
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

// "new type", "new type(args)", "new type[n]".
G__value Parser::newExpression() {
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
