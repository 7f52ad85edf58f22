// The primary expressions of the expression evaluator: parentheses, numbers, character and
// string literals (adjacent ones joined, macros among them), names of variables and
// functions with their scopes and template arguments, and the reserved symbols.
#include "frontend/expr.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "api/namehooks.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/directives.h"
#include "frontend/expr_internal.h"
#include "frontend/expr_parser.h"
#include "frontend/macros.h"
#include "storage/templates.h"
#include "storage/typedefs.h"
#include "storage/varaccess.h"
#include "storage/variables.h"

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

G__value Parser::primary() {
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

G__value Parser::number() {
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
void Parser::skipSplices() {
  for (;;) {
    if (text[pos] == '\\' && text[pos + 1] == '\n') pos += 2;
    else if (text[pos] == '\\' && text[pos + 1] == '\r' && text[pos + 2] == '\n') pos += 3;
    else return;
  }
}

// One character of a literal, with its escape.
int Parser::literalChar() {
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
G__value Parser::character() {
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
bool Parser::macroLiteral(size_t at, std::string* body, size_t* end) const {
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
G__value Parser::string() {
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
G__value Parser::reservedSymbol(const std::string& name) {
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

G__value Parser::identifier() {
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
