// The postfix operators of the expression evaluator: indexes, calls through pointers and of
// operator(), member accesses and member function calls, postfix steps, and the C++ casts
// (static_cast<T>(x) and the others), which are postfix expressions.
#include "frontend/expr.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/cast.h"
#include "frontend/expr_internal.h"
#include "frontend/expr_parser.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/templates.h"
#include "storage/varaccess.h"

using namespace expr_internal;

// static_cast<T>(x) and the two others: the cast (T)(x), without a run-time check;
// dynamic_cast<T>(x) checks the class of the whole object. The word of the cast, when
// the text at pos starts with one.
const char* Parser::cppCastWord() const {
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
G__value Parser::cppCast(const char* word) {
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

G__value Parser::postfix() {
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

G__value Parser::callMember(const G__value& object, const std::string& member, const std::string& argtext, bool arrow,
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
