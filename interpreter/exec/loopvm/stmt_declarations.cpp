// Statement compiler, declarations (see stmtcompiler.h): scalars, pointers, structures and
// arrays declared in a loop's body or a function, with or without an initial value, and
// static locals.
#include "exec/loopvm/exprcompiler.h"
#include "exec/loopvm/stmtcompiler.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "exec/opcodes.h"
#include "frontend/endsession.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/typetext.h"
#include "storage/arrayrows.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/typedefs.h"
#include "storage/variables.h"

namespace loopvm {

namespace {

// Whether a member of the structure is a bit field.
bool hasBitFields(int tag) {
  for (const G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i)
      if (v->bitwidth[i]) return true;
  return false;
}

// The name of a declarator "(*name)..." and where its text goes on past the parenthesis;
// null for any other declarator.
const char* pointerName(const char* t, std::string* name) {
  while (*t == ' ') ++t;
  if (*t++ != '(') return nullptr;
  while (*t == ' ') ++t;
  if (*t++ != '*') return nullptr;
  while (*t == ' ') ++t;
  const char* start = t;
  while (isIdent(static_cast<unsigned char>(*t))) ++t;
  name->assign(start, t);
  while (*t == ' ') ++t;
  return name->empty() || *t != ')' ? nullptr : t + 1;
}

}  // namespace

// The frame slots of a compiled body at most, its arrays and structures included (an
// eighth of the machine's stack: calls of it still nest).
constexpr long kFrameSlots = 1 << 15;

// The name of a declarator ("  name = value"), with in after the position past the name
// and the blanks that follow it. False when the name cannot be a new variable's.
bool StmtCompiler::declaratorName(const std::string& part, std::string* name, size_t* after) {
  size_t k = 0;
  while (k < part.size() && part[k] == ' ') ++k;
  size_t n = k;
  while (n < part.size() && isIdent(static_cast<unsigned char>(part[n]))) ++n;
  *name = part.substr(k, n - k);
  while (n < part.size() && part[n] == ' ') ++n;
  *after = n;
  return !name->empty() && !std::isdigit(static_cast<unsigned char>((*name)[0])) && !G__istypeword(name->c_str());
}

// Reads the rest of a declaration of scalars whose first type word is read: the letter
// of its type and its declarators, split at the commas outside parentheses. False for
// what the machine does not declare (no scalar type, texts, brace lists).
// tagnum: where a declaration of pointers to a structure ("struct name *p") gives its
// class, the letter then 'u'; null when such a declaration is refused.
// A typedef of a pointer ("link a, *b" with typedef struct node *link) is read as its
// target's type, each declarator one pointer deeper ("*a", "**b"); const before it makes the
// pointers const, not what they point at, which compiled code does not declare.
bool StmtCompiler::readDeclaration(const std::string& first, int* letter, std::vector<std::string>* parts, int* tagnum,
                                   bool isconst) {
  std::vector<std::string> words{first};
  int pointee = 0;  // the letter of a typedef'd pointer's target
  char rest[G__LONGLINE];
  if (G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') return false;
  const char* t = rest;
  if (first == "struct" || first == "union") {
    size_t at = 0;
    std::string name;
    if (!tagnum || !ExprCompiler::memberName(rest, &at, &name)) return false;
    *tagnum = G__lookuptagname(name.c_str(), 1);
    if (!plainStructure(*tagnum)) return false;
    words.clear();
    t = rest + at;
  } else if (first == "enum") {
    // A variable of an enumeration holds an int.
    size_t at = 0;
    std::string name;
    if (!ExprCompiler::memberName(rest, &at, &name) || !enumeration(G__lookuptagname(name.c_str(), 1))) return false;
    words.assign(1, "int");
    t = rest + at;
  } else if (const int n = compiledTypedef(first); n >= 0 && G__typedefs.type[n] == 'u') {
    if (!tagnum) return false;
    *tagnum = G__typedefs.tagnum[n];
    words.clear();
  } else if (const int n = pointerTypedef(first); n >= 0) {
    if (isconst || (G__typedefs.type[n] == 'U' && !tagnum)) return false;
    pointee = std::tolower(G__typedefs.type[n]);
    if (pointee == 'u') *tagnum = G__typedefs.tagnum[n];
    words.clear();
  } else if (const int signature = functionPointerTypedef(first); signature >= 0) {
    // Pointers to functions of a typedef: the letter 'Q', their signature in tagnum.
    if (!tagnum) return false;
    *tagnum = signature;
    words.assign(1, std::string());
  }
  for (;;) {
    while (*t == ' ') ++t;
    size_t n = 0;
    while (isIdent(static_cast<unsigned char>(t[n]))) ++n;
    if (!n) break;
    const std::string w(t, n);
    if (!G__istypeword(w.c_str())) break;
    words.push_back(w);
    t += n;
  }
  // "void" alone ('y') is the result of pointers to functions, the one declarator of it
  // that the callers take.
  const bool isvoid = words.size() == 1 && words[0] == "void";
  if (pointee && !words.empty()) return false;
  // "FILE" ('e') declares streams: the callers take its pointers alone (FILE *f).
  const bool isstream = words.size() == 1 && words[0] == "FILE";
  *letter = pointee       ? pointee
            : words.empty() ? 'u'
            : words[0].empty() ? 'Q'
            : isvoid        ? 'y'
            : isstream      ? 'e'
                            : declaredLetter(words);
  if (!*letter) return false;
  parts->assign(1, std::string(pointee ? "*" : ""));
  int depth = 0;
  for (const char* q = t; *q; ++q) {
    if (*q == '"' || *q == '\'') {
      // A literal goes whole into its declarator.
      const char* open = q;
      for (++q; *q && *q != *open; ++q)
        if (*q == '\\' && q[1]) ++q;
      if (!*q) return false;
      parts->back().append(open, static_cast<size_t>(q - open + 1));
      continue;
    }
    // Braces: a structure's or an array's initialiser, whose commas stay in it.
    if (*q == '(' || *q == '{') ++depth;
    else if (*q == ')' || *q == '}') --depth;
    if (*q == ',' && depth == 0) parts->emplace_back(pointee ? "*" : "");
    else parts->back().push_back(*q);
  }
  return true;
}

// The text of a declaration read, as -v names it.
std::string StmtCompiler::declarationText(const std::string& first, bool isconst, const std::vector<std::string>& parts) {
  std::string text = (isconst ? "const " : "") + first;
  for (size_t k = 0; k < parts.size(); ++k) text += (k ? ", " : " ") + parts[k];
  return text;
}

// A declaration in a function or a loop's body. When it is refused for another reason
// than its initial value (whose text is named then), -v names the declaration and why.
void StmtCompiler::anyDeclaration(const std::string& first, bool isconst) {
  const bool before = failed;
  const int line = G__ifile.line;
  declaring_.clear();
  cause_.clear();
  if (code_->function) declaration(first, isconst);
  else loopDeclaration(first, isconst);
  if (!failed || before || !refused.empty()) return;
  refused = declaring_.empty() ? (isconst ? "const " : "") + first : declaring_;
  refusedline = line;
  refusedwhy = !cause_.empty() ? cause_ : declaring_.empty() ? "type non compilé" : "déclaration non compilée";
}

// A declaration of scalars, pointers, structures or arrays of them with their initial
// values in a loop's body: each gets storage of the code's own, and its initialisation is
// compiled as assignments.
// A name declared again in a block that is not inside the first one's shares its storage.
void StmtCompiler::loopDeclaration(const std::string& first, bool isconst) {
  std::vector<std::string> parts;
  int baseletter = 0, tagnum = -1;
  if (code_->hoistscopes.empty() || !readDeclaration(first, &baseletter, &parts, &tagnum, isconst) || baseletter == 'Q' ||
      baseletter == 'y') {
    failed = true;
    return;
  }
  declaring_ = declarationText(first, isconst, parts);
  mark();
  declared();
  for (const std::string& whole : parts) {
    size_t k = 0;
    int level = 0;
    while (k < whole.size() && (whole[k] == ' ' || whole[k] == '*')) level += whole[k++] == '*';
    std::string part = whole.substr(k);
    const int rows = level ? 0 : rowPointerDeclarator(baseletter, &part);
    const int ptype = (level ? pointerType(baseletter, baseletter == 'u' ? tagnum : -1, level) : rows) |
                      (isconst && (level || rows) ? kConstTarget : 0);
    const int letter = ptype ? std::toupper(baseletter) : baseletter;
    std::string name;
    size_t e = 0;
    const int structure = baseletter == 'u' && level == 0 ? tagnum : -1;  // a structure copied in
    const bool usable = declaratorName(part, &name, &e) && level <= 2 && (level == 0 || ptype) &&
                        (baseletter != 'e' || (level == 1 && (e == part.size() || part[e] != '['))) &&
                        (baseletter != 'u' || level >= 1 || copiedBytewise(tagnum)) &&
                        (!isconst || level >= 1 || baseletter != 'u');
    // A name seen outside the loop, or in a block still open, keeps the loop interpreted:
    // the interpreter sees the declared ones everywhere in the loop while it runs.
    // A name seen outside the loop is shadowed when no text of the loop that the
    // interpreter may evaluate names it outside its blocks: the texts read so far that
    // name it must be compiled without a check that hands them back.
    int index = 0;
    const bool shadows = G__searchvariable(name.c_str(), G__namehash(name.c_str()), &index) != nullptr;
    bool known = false;
    for (const auto& b : code_->hoistscopes) known = known || b.count(name);
    for (size_t u = 0; shadows && u < code_->units.size(); ++u) {
      const Unit& read = code_->units[u];
      known = known || (read.handsback && namesWord(read.text, name) &&
                        std::find(read.openhoisted.begin(), read.openhoisted.end(), name) == read.openhoisted.end());
    }
    // An array of scalars, of structures copied bytewise, or of pointers to either, as a
    // function's local array is.
    const bool array = e < part.size() && part[e] == '[';
    std::vector<int> dims;
    std::vector<std::string> stores;
    long bytes = 0;
    const bool initialised = !array && e < part.size();
    if (!usable || known || (initialised && (part[e] != '=' || part[e + 1] == '=')) ||
        (array && (level > 1 || !arrayShape(name, letter, structure, part.substr(e), &dims, &stores, &bytes) ||
                   bytes > kZeroBytes))) {
      cause_ = known   ? "nom vu hors de la boucle ou dans un bloc encore ouvert"
               : array && level > 1 ? "tableau de pointeurs de pointeurs"
               : array ? "tableau dont une borne n'est pas une constante, ou trop grand"
                       : "déclaration d'un type non compilé dans la boucle";
      failed = true;
      return;
    }
    int slot = -1;
    for (size_t h = 0; h < code_->hoisted.size() && slot < 0; ++h)
      if (code_->hoisted[h].name == name) {
        if (code_->hoisted[h].letter != letter || code_->hoisted[h].ptype != ptype ||
            code_->hoisted[h].tagnum != structure || code_->hoisted[h].dims != dims) {
          failed = true;
          return;
        }
        slot = static_cast<int>(h);
        code_->hoisted[h].shadows = code_->hoisted[h].shadows || shadows;
      }
    if (slot < 0) {
      Hoisted h;
      h.name = name;
      h.letter = letter;
      h.ptype = ptype;
      h.tagnum = structure;
      h.dims = dims;
      h.shadows = shadows;
      h.address = G__allocblock(h.size(), G__BLOCK_VARIABLE);
      if (!h.address) {
        failed = true;
        return;
      }
      code_->hoisted.push_back(h);
      slot = static_cast<int>(code_->hoisted.size() - 1);
    }
    code_->hoistscopes.back()[name] = slot;
    code_->hoisted[static_cast<size_t>(slot)].readonly = false;
    if (code_->addressednames.count(name)) liveLocal(-2 - slot);
    if (array) {
      // Zeroed on every pass, as the interpreter's fresh storage is, then given its initial
      // values in order; a const one is read only after that.
      zeroLocal(-2 - slot, bytes);
      for (const std::string& store : stores) {
        unit(store, false);
        if (failed) return;
      }
      code_->hoisted[static_cast<size_t>(slot)].readonly = isconst && !level && !rows;
      continue;
    }
    std::vector<std::string> values;
    if (!initialised) {
      // Without an initial value the variable starts at zero on every pass, as the
      // interpreter's declaration makes it: a scalar or pointer assigned 0, a structure's
      // bytes zeroed.
      if (structure < 0) {
        unit(name + " = 0", false);
      } else if (const long bytes = code_->hoisted[static_cast<size_t>(slot)].size(); bytes <= kZeroBytes) {
        zeroLocal(-2 - slot, bytes);
      } else {
        failed = true;
        return;
      }
      continue;
    }
    const bool bitfields = structure >= 0 && hasBitFields(structure) && G__classes.size[structure] <= kZeroBytes;
    if (structure >= 0 && braceValues(structure, part.substr(e + 1), &values, name, !bitfields)) {
      // "= { e1, e2 }" naming every member: each value assigned to its member in turn. One
      // with bit fields is zeroed first, and may name fewer.
      if (bitfields) zeroLocal(-2 - slot, G__classes.size[structure]);
      for (const std::string& v : values) {
        unit(v, false);
        if (failed) return;
      }
      continue;
    }
    const size_t at = code_->units.size();
    unit(name + " =" + part.substr(e + 1), false);
    if (failed) return;
    // A const scalar is written by its declaration only: later statements that write it
    // are left to the interpreter, which refuses them.
    code_->hoisted[static_cast<size_t>(slot)].readonly = isconst && !level && !rows;
    if (structure >= 0) {
      // A failing check leaves the initialisation to the interpreter, as a declaration.
      if (code_->insns.back().op == EVAL) {
        failed = true;
        return;
      }
      Unit& u = code_->units[at];
      u.text = part.substr(e + 1);
      u.construct = structure;
      u.constructslot = slot;
    }
  }
}

// A declaration of scalar locals: "int a, b = 2;". Each takes a frame slot, set to its
// initial value or to zero, and is known from its declarator on.
void StmtCompiler::declaration(const std::string& first, bool isconst) {
  std::vector<std::string> parts;
  int baseletter = 0, tagnum = -1;
  if (first == "va_list") {
    vaListDeclaration(isconst);
    return;
  }
  if (!readDeclaration(first, &baseletter, &parts, &tagnum, isconst)) {
    failed = true;
    return;
  }
  declaring_ = declarationText(first, isconst, parts);
  mark();
  declared();
  for (const std::string& whole : parts) {
    // Pointers: "*p", "**q" take a slot holding an address.
    size_t k = 0;
    int level = 0;
    while (k < whole.size() && (whole[k] == ' ' || whole[k] == '*')) level += whole[k++] == '*';
    std::string part = whole.substr(k);
    if (level > 3 || (isconst && !level && baseletter == 'u') || (baseletter == 'e' && level != 1)) {
      cause_ = level > 3 ? "pointeur à plus de trois étoiles" : baseletter == 'u' ? "structure locale const" : "flux autre que FILE *";
      failed = true;
      return;
    }
    const int signature = level || isconst ? -1 : baseletter == 'Q' ? tagnum : functionPointerDeclarator(baseletter, &part);
    if (signature >= 0 || baseletter == 'Q') {
      functionPointerLocal(part, signature);
      if (failed) return;
      continue;
    }
    if (baseletter == 'y') {
      cause_ = "variable de type void";
      failed = true;
      return;
    }
    const int rows = level ? 0 : rowPointerDeclarator(baseletter, &part);
    const int ptype = (level ? pointerType(baseletter, baseletter == 'u' ? tagnum : -1, level) : rows) |
                      (isconst && (level || rows) ? kConstTarget : 0);
    const int letter = ptype ? std::toupper(baseletter) : baseletter;
    std::string name;
    size_t n = 0;
    if (!declaratorName(part, &name, &n) || code_->scope->blocks.back().count(name)) {
      cause_ = name.empty() ? "déclarateur non compilé" : "nom déjà déclaré dans ce bloc";
      failed = true;
      return;
    }
    if (n < part.size() && part[n] == '[') {
      // An array of scalars, of structures copied bytewise, or of pointers to either.
      if (level > 1 || (baseletter == 'u' && !level && !copiedBytewise(tagnum)) || baseletter == 'e') {
        cause_ = level > 1       ? "tableau de pointeurs de pointeurs"
                 : baseletter == 'e' ? "tableau de flux"
                                     : "tableau de structures qui ne se copient pas octet par octet";
        failed = true;
        return;
      }
      arrayDeclaration(name, letter, ptype, part.substr(n), isconst && !level, baseletter == 'u' && !level ? tagnum : -1);
      if (failed) return;
      continue;
    }
    if (baseletter == 'u' && !level) {
      structDeclaration(name, tagnum, part, n);
      if (failed) return;
      continue;
    }
    declarationUnit(part);
    // Its slot is taken first (the initial value does not see its name yet); a local kept
    // in a box is stored into through the address the slot holds.
    const int slot = code_->scope->add(name, letter, ptype);
    code_->scope->blocks.back().erase(name);
    const bool boxed = code_->scope->boxed.count(slot) > 0;
    if (boxed) {
      declareBox(slot);
      emit(LDF, slot);
    }
    const int start = here();
    if (n == part.size()) {
      emit(PUSHK, 0);
    } else {
      if (part[n] != '=' || part[n + 1] == '=') {
        cause_ = "déclarateur non compilé";
        failed = true;
        return;
      }
      int type = 0;
      if (!compileOrdered(expanded(part.substr(n + 1)), true, [&](ExprCompiler& ec) {
            ec.declaring(name, letter, ptype);
            return ec.value(&type) && pushesFrom(start) <= G__MAXSTACK - 8;
          })) {
        cause_ = "valeur initiale " + stopped_;
        failed = true;
        return;
      }
      ExprCompiler ec(code_, "");
      if (ptype) {
        if (!ec.convertToSlot(type, letter, ptype)) {
          cause_ = "valeur initiale d'un autre type que le pointeur";
          failed = true;
          return;
        }
      } else if (isPointer(type)) {
        cause_ = "pointeur donné comme valeur initiale d'une variable qui n'en est pas un";
        failed = true;
        return;
      } else if (G__isfloatingletter(letter)) ec.convertTo(type, letter);
      else if (letter == 'g' && G__isfloatingletter(type)) emit(DNZ);
      else if (G__isfloatingletter(type)) emit(D2L);
    }
    code_->scope->blocks.back()[name] = slot;
    if (boxed) emit(boxStore(letter));
    else emit(ExprCompiler::frameStore(letter), slot);
    // A const scalar is written by its declaration only (later writes are the interpreter's
    // to refuse).
    if (isconst && !level && !rows) code_->scope->readonly.insert(slot);
    if (n < part.size()) {
      // A failing check evaluates the initialisation as an assignment to the new local.
      Unit& done = code_->units.back();
      done.text = name + " =" + part.substr(n + 1);
      done.endpc = here();
      done.bailable = true;
      done.visible = visibleNames();
    }
  }
}

// "va_list ap, aq;" in a function ending in "...": each a slot designating the next
// argument to read (0 until va_start), which only va_start, va_arg, va_end, va_copy and the
// formatting functions taking a va_list name.
void StmtCompiler::vaListDeclaration(bool isconst) {
  char rest[G__LONGLINE];
  if (isconst || G__fgetstream_spaces(rest, sizeof rest, ";}") != ';') {
    failed = true;
    return;
  }
  mark();
  declared();
  std::string text(rest);
  for (size_t from = 0; from <= text.size();) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    std::string name;
    size_t n = 0;
    const std::string part = text.substr(from, comma - from);
    if (!declaratorName(part, &name, &n) || n != part.size() || code_->scope->blocks.back().count(name)) {
      failed = true;
      return;
    }
    const int slot = code_->scope->add(name, 'l');
    code_->scope->valists.insert(slot);
    if (code_->scope->boxed.count(slot)) {
      failed = true;
      return;
    }
    declarationUnit(part);
    emit(PUSHK, 0);
    emit(STF_L, slot);
    from = comma + 1;
  }
}

// static T name [= value], ...: the interpreter makes and initialises each of them the
// first time it runs the declaration, and the code names them where it keeps them; it
// does nothing there. One the interpreter has not made yet is made now, when its value
// is a constant (nothing runs earlier than it would).
void StmtCompiler::staticDeclaration(bool isconst) {
  int c = G__fgetnonblank();
  std::string first = isIdent(c) ? readWordFrom(c) : std::string();
  if (first == "const") {
    isconst = true;
    c = G__fgetnonblank();
    first = isIdent(c) ? readWordFrom(c) : std::string();
  }
  std::vector<std::string> parts;
  int baseletter = 0, tagnum = -1;
  const G__readposition before = G__storereadposition();
  if (!declarationWord(first) || !readDeclaration(first, &baseletter, &parts, &tagnum, isconst) || baseletter == 'y') {
    failed = true;
    return;
  }
  G__restorereadposition(before);
  char rest[G__LONGLINE];
  G__fgetstream_spaces(rest, sizeof rest, ";}");
  const std::string text = (isconst ? "static const " : "static ") + first + " " + rest;
  mark();
  const int funcpage = G__funcpage, funcindex = G__curfuncindex;
  G__funcpage = code_->table->page;
  G__curfuncindex = code_->index;
  bool declared = false;
  for (const std::string& whole : parts) {
    const size_t k = whole.find_first_not_of(" *");
    std::string name;
    size_t n = 0;
    if (k == std::string::npos || !declaratorName(whole.substr(k), &name, &n) ||
        code_->scope->blocks.back().count(name)) {
      failed = true;
      break;
    }
    const std::string global = G__staticlocalname(name.c_str());
    int index = 0;
    if (!G__findvarbyhash(global.c_str(), G__namehash(global.c_str()), &G__globalvars, &index) &&
        (declared || !declareStatics(text, parts) ||
         !G__findvarbyhash(global.c_str(), G__namehash(global.c_str()), &G__globalvars, &index))) {
      failed = true;
      break;
    }
    declared = true;
    code_->statics.push_back(global);
    code_->scope->blocks.back()[name] = -1 - static_cast<int>(code_->statics.size());
  }
  G__funcpage = funcpage;
  G__curfuncindex = funcindex;
}

namespace {

bool braceItems(const std::string& init, std::vector<std::string>* items);
bool inBraces(const std::string& item);

// Whether an initialiser is brace lists whose every value is 0 ({0}, {{{0, 0}}, 0}): it
// leaves the whole object zero, whatever its members.
bool zeroBraces(const std::string& init) {
  std::vector<std::string> items;
  if (!braceItems(init, &items) || items.empty()) return false;
  for (const std::string& item : items) {
    const size_t f = item.find_first_not_of(' ');
    const size_t l = item.find_last_not_of(' ');
    if (f == std::string::npos) return false;
    if (inBraces(item) ? !zeroBraces(item) : item.substr(f, l - f + 1) != "0") return false;
  }
  return true;
}

// The values of an initialiser: one, or the leaves of its brace lists, nested for an array
// of arrays or of structures.
bool initialValues(const std::string& init, std::vector<std::string>* out) {
  if (!inBraces(init)) {
    out->push_back(init);
    return init.find_first_not_of(' ') != std::string::npos;
  }
  std::vector<std::string> items;
  if (!braceItems(init, &items) || items.empty()) return false;
  for (const std::string& item : items)
    if (!initialValues(item, out)) return false;
  return true;
}

}  // namespace

// Runs a declaration of static locals of the function being compiled, as its body would,
// when every initial value in it compiles to a constant (it reads nothing and calls
// nothing, so it cannot fail).
bool StmtCompiler::declareStatics(const std::string& text, const std::vector<std::string>& parts) {
  std::vector<std::string> inits;
  for (const std::string& part : parts) {
    const size_t eq = part.find('=');
    if (eq != std::string::npos && !initialValues(part.substr(eq + 1), &inits)) return false;
  }
  for (const std::string& init : inits)
    if (!constantText(init)) return false;
  G__vartable* locals = G__newvartable();
  locals->ifunc = code_->table;
  locals->ifn = code_->index;
  locals->scopetag = -1;
  G__vartable* const plocal = G__plocal;
  const int skip = G__skipexec;
  G__plocal = locals;
  G__skipexec = 0;
  const bool ok = G__declaretext(text.c_str());
  G__skipexec = skip;
  G__plocal = plocal;
  G__destroyvartable(locals, 2);
  G__deletevartable(locals);
  return ok;
}

// A local structure: frame slots that hold it, zeroed where it is declared, or copied
// from a structure of its class (a failing check leaves the declaration's initialisation
// to the interpreter).
void StmtCompiler::structDeclaration(const std::string& name, int tag, const std::string& part, size_t n) {
  const long size = G__classes.size[tag];
  const long slots = (size + static_cast<long>(sizeof(long)) - 1) / static_cast<long>(sizeof(long));
  if (!copiedBytewise(tag) || static_cast<long>(code_->scope->letters.size()) + slots > kFrameSlots ||
      (n < part.size() && (part[n] != '=' || part[n + 1] == '='))) {
    failed = true;
    return;
  }
  std::vector<std::string> values;
  if (n < part.size() && (zeroBraces(part.substr(n + 1)) || braceValues(tag, part.substr(n + 1), &values, name))) {
    // "= { e1, e2 }": zeroed, then each value assigned to its member in turn (a failing
    // check evaluates that assignment); "= {0}" and the like: zeroed only.
    structDeclaration(name, tag, part.substr(0, n), n);
    for (const std::string& v : values) {
      unit(v, false);
      if (failed) return;
    }
    return;
  }
  declarationUnit(part);
  const int slot = code_->scope->addSlots(name, 'u', slots);
  code_->scope->blocks.back().erase(name);
  code_->scope->structs[slot] = tag;
  const bool boxed = code_->scope->boxed.count(slot) > 0;
  if (n == part.size()) {
    if (boxed) clearBox(slot, size);
    else emit(FZERO, slot, slots);
  } else {
    if (boxed) declareBox(slot);
    emit(boxed ? LDF : LDFA, slot);
    const int start = here();
    const std::string init = part.substr(n + 1);
    if (!compileOrdered(expanded(init), true, [&](ExprCompiler& ec) {
          return ec.structure(tag) && pushesFrom(start) <= G__MAXSTACK - 8;
        })) {
      failed = true;
      return;
    }
    emit(MOVE, size);
    Unit& done = code_->units.back();
    done.text = init;
    done.construct = tag;
    done.constructslot = slot;
    done.endpc = here();
    done.bailable = true;
  }
  code_->scope->blocks.back()[name] = slot;
  if (n < part.size()) code_->units.back().visible = visibleNames();
}

namespace {

// The value of a text that reads and calls nothing (a literal, constants), evaluated now
// whether or not the function's body is being skipped.
G__value constantOf(const std::string& text) {
  const int skip = G__skipexec;
  G__skipexec = 0;
  const G__value v = G__getexpr(StmtCompiler::expanded(text).c_str());
  G__skipexec = skip;
  return v;
}

// The items of a brace list "{a, {b, c}, "x,y"}" at its outer level; false when the text is
// no brace list or holds a designator.
bool braceItems(const std::string& init, std::vector<std::string>* items) {
  const size_t b = init.find_first_not_of(' ');
  const size_t e = init.find_last_not_of(' ');
  if (b == std::string::npos || init[b] != '{' || init[e] != '}') return false;
  int depth = 0;
  size_t from = b + 1;
  for (size_t k = b + 1; k < e; ++k) {
    const char c = init[k];
    if (c == '"' || c == '\'') {
      for (++k; k < e && init[k] != c; ++k)
        if (init[k] == '\\') ++k;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    else if (c == ')' || c == '}' || c == ']') --depth;
    else if (c == ',' && !depth) {
      items->push_back(init.substr(from, k - from));
      from = k + 1;
    }
  }
  const std::string last = init.substr(from, e - from);
  if (last.find_first_not_of(' ') != std::string::npos) items->push_back(last);
  for (const std::string& item : *items) {
    const size_t f = item.find_first_not_of(' ');
    if (f == std::string::npos || item[f] == '.' || item[f] == '[') return false;
  }
  return depth == 0;
}

// Whether an item of a brace list is itself in braces.
bool inBraces(const std::string& item) {
  const size_t f = item.find_first_not_of(' ');
  return f != std::string::npos && item[f] == '{';
}

// Whether an item of a brace list is one string literal ("abc"), blanks around it.
bool textLiteral(const std::string& item) {
  const size_t b = item.find_first_not_of(' ');
  const size_t e = item.find_last_not_of(' ');
  if (b == std::string::npos || item[b] != '"') return false;
  size_t k = b + 1;
  while (k < e && item[k] != '"') k += item[k] == '\\' ? 2 : 1;
  return k == e && item[e] == '"';
}

// The characters of a string literal, as the interpreter reads it, without its final zero.
// False for one whose escapes may hold a zero before its end (\0, \x00), whose length the
// text read up to its first zero would not give.
bool literalBytes(const std::string& item, std::string* bytes) {
  for (size_t k = 0; k + 1 < item.size(); ++k)
    if (item[k] == '\\' && (std::isdigit(static_cast<unsigned char>(item[k + 1])) || item[k + 1] == 'x')) return false;
  const G__value v = constantOf(item);
  if (v.type != 'C' || !v.obj.i) return false;
  bytes->assign(reinterpret_cast<const char*>(v.obj.i));
  return true;
}

}  // namespace

// The values of a brace initialiser of a structure whose members are scalars, pointers or
// arrays of scalars, as assignments to the members and elements they initialise
// ("name.member = value", "name.row[1] = value"); an array's values in braces of their own
// or, the braces left out, taken in turn from the list; a text for an array of characters
// as its bytes, one for a pointer to characters as the literal. False for any other
// initialiser (deeper braces, a text too long for its array, designators, more values than
// members; whole: fewer).
bool StmtCompiler::braceValues(int tag, const std::string& init, std::vector<std::string>* values, const std::string& name,
                        bool whole) {
  if (G__classes.baseclass[tag] && G__classes.baseclass[tag]->count) return false;
  struct Member {
    std::string name;
    int count;  // elements of an array; 0 for a scalar or pointer
    int letter;
    bool text;  // a pointer to characters, which a literal may initialise
  };
  std::vector<Member> members;
  for (G__vartable* v = G__classes.memvar[tag]; v; v = v->next)
    for (int i = 0; i < v->count; ++i) {
      if (!v->name[i] || v->storage[i] == G__STATIC_STORAGE) continue;
      // Scalars and pointers of one level (a pointer's value is checked as assigned). Bit
      // fields only in a structure zeroed first (its unnamed fields and unused bits stay
      // zero, as the interpreter's declaration leaves them); unnamed ones take no value.
      if (v->bitwidth[i] && (whole || v->bitwidth[i] < 0 || std::strncmp(v->name[i], "G__pad", 6) == 0)) {
        if (whole) return false;
        continue;
      }
      const bool pointer = std::isupper(v->type[i]) && !v->reftype[i] &&
                           pointerTypeOf(v->type[i], v->tagnum[i], 0, v->typenum[i]) != 0;
      if ((!scalarLetter(v->type[i]) && !pointer) || v->reftype[i] || v->dimcount[i] > 1 || (v->dimcount[i] && pointer))
        return false;
      int count = 0;
      if (v->dimcount[i]) {
        const std::vector<int> bounds = G__getbounds(v, i);
        if (bounds.size() != 1 || bounds[0] <= 0) return false;
        count = bounds[0];
      }
      const bool text = pointer && (v->type[i] == 'C' || v->type[i] == 'B');
      members.push_back(Member{v->name[i], count, v->type[i], text});
    }
  std::vector<std::string> items;
  if (!braceItems(init, &items)) return false;
  auto plain = [](const std::string& item) {
    const size_t f = item.find_first_not_of(' ');
    return !inBraces(item) && item[f] != '"';
  };
  size_t next = 0, m = 0;
  bool complete = true;
  for (; m < members.size() && next < items.size(); ++m) {
    const Member& member = members[m];
    if (!member.count) {
      if (!plain(items[next]) && !(member.text && textLiteral(items[next]))) return false;
      values->push_back(name + "." + member.name + " = (" + items[next++] + ")");
      continue;
    }
    std::vector<std::string> elements;
    if (textLiteral(items[next])) {
      // A text into an array of characters: its bytes, then zeros to the end of the array
      // when the structure is not zeroed first.
      std::string bytes;
      if ((member.letter != 'c' && member.letter != 'b') || !literalBytes(items[next++], &bytes) ||
          static_cast<long>(bytes.size()) >= member.count)
        return false;
      if (whole) bytes.resize(static_cast<size_t>(member.count), '\0');
      for (size_t k = 0; k < bytes.size(); ++k)
        values->push_back(name + "." + member.name + "[" + std::to_string(k) + "] = " +
                          std::to_string(static_cast<int>(bytes[k])));
      continue;
    }
    if (inBraces(items[next])) {
      if (!braceItems(items[next++], &elements) || static_cast<int>(elements.size()) > member.count) return false;
    } else {
      while (next < items.size() && static_cast<int>(elements.size()) < member.count) elements.push_back(items[next++]);
    }
    complete = complete && static_cast<int>(elements.size()) == member.count;
    for (size_t k = 0; k < elements.size(); ++k) {
      if (!plain(elements[k])) return false;
      values->push_back(name + "." + member.name + "[" + std::to_string(k) + "] = (" + elements[k] + ")");
    }
  }
  if (next < items.size()) return false;
  return !values->empty() && (!whole || (complete && m == members.size()));
}

int StmtCompiler::boxStore(int letter) {
  if (std::isupper(letter)) return STA_L;  // a pointer
  switch (letter) {
    case 'c': case 'b': return STA_C;
    case 'g': return STA_G;
    case 's': case 'r': return STA_S;
    case 'i': case 'h': return STA_I;
    case 'd': return STA_D;
    case 'f': return STA_F;
    default: return STA_L;
  }
}

// A local kept in a box is declared. One of the body lives from its declaration to the end of
// the call, whose box the declaration makes; one of a block inside the body lives from its
// declaration to the end of its block.
void StmtCompiler::declareBox(int slot) {
  if (code_->scope->blocks.size() <= 2) {
    emit(BOX, slot);
    code_->scope->declared.insert(slot);
    return;
  }
  liveLocal(slot);
  code_->scope->scoped.insert(slot);
}

void StmtCompiler::clearBox(int slot, long bytes) {
  if (bytes > kZeroBytes) {
    failed = true;
    return;
  }
  declareBox(slot);
  zeroLocal(slot, bytes);
}

// Zeroes the storage of a local (see pushLocal), as many bytes as zeroBytes holds at most.
void StmtCompiler::zeroLocal(int local, long bytes) {
  pushLocal(local);
  emit(PUSHK, reinterpret_cast<long>(zeroBytes));
  emit(MOVE, bytes);
}

// Whether a text compiles to constants and arithmetic alone: evaluating it reads and
// calls nothing, so it can neither fail nor change anything.
bool StmtCompiler::constantText(const std::string& text) const {
  Code scratch;
  int type = 0;
  const std::string value = expanded(text);
  if (!ExprCompiler(&scratch, value.c_str()).value(&type)) return false;
  for (const Insn& in : scratch.insns) {
    switch (in.op) {
      case PUSHK: case PUSHD: case ADD: case SUB: case MUL: case AND: case OR: case XOR: case NEG: case BNOT:
      case LNOT: case WRAPI: case WRAPH: case SHL: case SHR: case DADD: case DSUB: case DMUL: case DNEG:
      case I2D: case U2D: case D2L: case CVT:
        break;
      default:
        return false;
    }
  }
  return true;
}


// The elements an array's initial value sets, as "name[i][j] = (value)" in the order of
// their elements; a bound left out (0) is taken from the value. False for what the
// interpreter is left to declare: too many values, nested braces deeper than the array,
// a text longer than its array of characters.
bool StmtCompiler::arrayValues(const std::string& name, int letter, std::vector<int>* dims, const std::string& init,
                               std::vector<std::string>* stores) {
  const size_t b = init.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  if (init[b] == '"') {
    // A text into an array of characters: its bytes, the final zero already there.
    if ((letter != 'c' && letter != 'b') || dims->size() != 1) return false;
    const G__value v = constantOf(init);
    if (v.type != 'C' || !v.obj.i) return false;
    const std::string text(reinterpret_cast<const char*>(v.obj.i));
    if ((*dims)[0] == 0) (*dims)[0] = static_cast<int>(text.size() + 1);
    if (static_cast<long>(text.size()) >= (*dims)[0]) return false;
    for (size_t k = 0; k < text.size(); ++k)
      stores->push_back(name + "[" + std::to_string(k) + "] = " + std::to_string(static_cast<int>(text[k])));
    return true;
  }
  std::vector<std::string> rows;
  if (!braceItems(init, &rows) || rows.empty()) return false;
  if ((*dims)[0] == 0) (*dims)[0] = static_cast<int>(rows.size());
  if (static_cast<long>(rows.size()) > (*dims)[0]) return false;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string at = name + "[" + std::to_string(r) + "]";
    if (dims->size() == 1) {
      if (inBraces(rows[r])) return false;
      stores->push_back(at + " = (" + rows[r] + ")");
      continue;
    }
    // A row of a two-dimensional array, in braces.
    std::vector<std::string> row;
    if (dims->size() != 2 || !braceItems(rows[r], &row) || static_cast<long>(row.size()) > (*dims)[1]) return false;
    for (size_t c = 0; c < row.size(); ++c) {
      if (inBraces(row[c])) return false;
      stores->push_back(at + "[" + std::to_string(c) + "] = (" + row[c] + ")");
    }
  }
  return true;
}

// A pointer to a function of scalar parameters and result, "(*name)(int, double) = value":
// rewritten "name = value" and its signature's typedef returned (made as a declaration of it
// makes it); -1 for any other declarator, left as it is.
int StmtCompiler::functionPointerDeclarator(int baseletter, std::string* part) const {
  std::string declared;
  const char* t = pointerName(part->c_str(), &declared);
  if (!t || !(scalarLetter(baseletter) || baseletter == 'y')) return -1;
  while (*t == ' ') ++t;
  const char* close = *t == '(' ? std::strchr(t, ')') : nullptr;
  if (!close || std::memchr(t + 1, '(', static_cast<size_t>(close - t - 1))) return -1;
  std::string params(t + 1, close);
  params.erase(0, params.find_first_not_of(" \t"));
  params.erase(params.find_last_not_of(" \t") + 1);
  const std::string text = G__type2string(baseletter, -1, -1, 0, 0) + " (*)(" + params + ")";
  int typenum = G__search_typename_exact(text.c_str(), -1);
  if (typenum < 0) typenum = G__newtypedef(text.c_str(), 'Q', 0, 0);
  std::vector<int> letters;
  int result = 0;
  if (typenum < 0 || !ExprCompiler::signatureLetters(typenum, &letters, &result)) return -1;
  *part = declared + " " + (close + 1);
  return typenum;
}

// The unit of a declaration of a function's local, its code starting here.
void StmtCompiler::declarationUnit(const std::string& text) {
  Unit u;
  u.text = text;
  u.line = G__ifile.line;
  u.startpc = here();
  code_->units.push_back(u);
}

// A local pointer to a function ("name = value"; signature: its typedef, -1 when calls
// through it cannot compile): a frame slot holding the function's address, through which
// calls compile as through a parameter. Its value is a function's name, another such pointer
// or a choice between them (k ? add : sub); without one it is null.
void StmtCompiler::functionPointerLocal(const std::string& part, int signature) {
  std::string name;
  size_t n = 0;
  if (signature < 0 || !declaratorName(part, &name, &n) || code_->scope->blocks.back().count(name)) {
    failed = true;
    return;
  }
  declarationUnit(part);
  const int slot = code_->scope->add(name, 'Q');
  code_->scope->blocks.back().erase(name);
  if (code_->scope->boxed.count(slot)) {
    failed = true;
    return;
  }
  if (n == part.size()) {
    emit(PUSHK, 0);
  } else {
    const std::string value = expanded(part.substr(n + 1));
    ExprCompiler ec(code_, value.c_str());
    if (part[n] != '=' || part[n + 1] == '=' || !ec.functionValue()) {
      failed = true;
      return;
    }
  }
  emit(STF_L, slot);
  code_->scope->blocks.back()[name] = slot;
  code_->scope->signatures[slot] = signature;
}

// An array's bound: a number, or an expression of macro constants and enumerators (the
// code holds while their values do); 0 when it is none or out of range.
long StmtCompiler::constantBound(const std::string& bound, long most) const {
  long d = 0;
  if (constantText(bound)) {
    const G__value v = constantOf(bound);
    if (v.type == 'i' || v.type == 'l' || v.type == 'h' || v.type == 'k') d = G__int(v);
  }
  return d > 0 && d <= most ? d : 0;
}

// A pointer to rows of scalars, "(*name)[N][M] = value": rewritten "name = value" and its
// pointer type returned; 0 for any other declarator, left as it is.
int StmtCompiler::rowPointerDeclarator(int baseletter, std::string* part) const {
  std::string declared;
  const char* t = pointerName(part->c_str(), &declared);
  if (!t || !scalarLetter(baseletter)) return 0;
  std::vector<int> dims;
  for (;;) {
    while (*t == ' ') ++t;
    if (*t != '[') break;
    const char* close = std::strchr(t, ']');
    const long d = close ? constantBound(std::string(t + 1, close)) : 0;
    if (!d) return 0;
    dims.push_back(static_cast<int>(d));
    t = close + 1;
  }
  if (dims.empty() || dims.size() >= G__MAXVARDIM) return 0;
  const int ptype = rowPointerTypeOf(std::toupper(baseletter), 0, G__rowtypedef(baseletter, 0, -1, dims));
  if (ptype) *part = declared + " " + t;
  return ptype;
}

// The shape of an array declarator "[4][2] = {...}" whose name, element letter and class
// (tagnum: of structures of that class, without an initial value) are known: its constant
// bounds, the stores of its initial values in order, and its bytes. False for what is left
// to the interpreter (a bound that is no constant, too many dimensions or bytes).
bool StmtCompiler::arrayShape(const std::string& name, int letter, int tagnum, const std::string& declarator,
                              std::vector<int>* dims, std::vector<std::string>* stores, long* bytes) {
  const char* t = declarator.c_str();
  for (;;) {
    while (*t == ' ') ++t;
    if (*t != '[') break;
    const char* close = std::strchr(t, ']');
    if (!close) return false;
    const std::string bound(t + 1, close);
    t = close + 1;
    if (bound.find_first_not_of(' ') == std::string::npos && dims->empty()) {
      dims->push_back(0);  // from the initial value
      continue;
    }
    // A number, or an expression of macro constants and enumerators: the code holds while
    // their values do.
    // A large bound makes an array kept off the frame (bigArrayDeclaration).
    const long d = constantBound(bound, kBigArrayBytes);
    if (!d) return false;
    dims->push_back(static_cast<int>(d));
  }
  while (*t == ' ') ++t;
  if (*t == '=' && t[1] != '=') {
    if (dims->empty() || tagnum >= 0 || !arrayValues(name, letter, dims, t + 1, stores)) return false;
    t += std::strlen(t);
  }
  long count = 1;
  for (int d : *dims) {
    count *= d;
    if (count > kBigArrayBytes) return false;
  }
  *bytes = count * (tagnum >= 0 ? G__classes.size[tagnum] : G__sizeofletter(letter));
  return !*t && !dims->empty() && dims->size() < G__MAXVARDIM && *bytes > 0 && (*dims)[0] > 0;
}

// A local array with constant bounds (ptype: of pointers of that type; tagnum: of
// structures of that class, without an initial value): frame slots, zeroed
// where it is declared (as the interpreter's fresh storage is), then given its initial
// values in order. A const one is read only after that.
void StmtCompiler::arrayDeclaration(const std::string& name, int letter, int ptype, const std::string& declarator,
                                    bool isconst, int tagnum) {
  std::vector<int> dims;
  std::vector<std::string> stores;
  long bytes = 0;
  if (!arrayShape(name, letter, tagnum, declarator, &dims, &stores, &bytes)) {
    vlaDeclaration(name, letter, ptype, declarator, tagnum);
    return;
  }
  const long slots = (bytes + static_cast<long>(sizeof(long)) - 1) / static_cast<long>(sizeof(long));
  if (static_cast<long>(code_->scope->letters.size()) + slots > kFrameSlots) {
    bigArrayDeclaration(name, letter, ptype, dims, bytes, stores, isconst, tagnum);
    return;
  }
  declarationUnit(name);
  const int slot = code_->scope->addSlots(name, letter, slots);
  code_->scope->ptypes[static_cast<size_t>(slot)] = ptype;
  code_->scope->arrays[slot] = dims;
  if (tagnum >= 0) code_->scope->structs[slot] = tagnum;
  if (code_->scope->boxed.count(slot)) clearBox(slot, bytes);
  else emit(FZERO, slot, slots);
  for (const std::string& store : stores) {
    unit(store, false);
    if (failed) return;
  }
  if (isconst) code_->scope->readonly.insert(slot);
}

// A local array too large for the frame: kept in a box of its own (the frame slot holds its
// address), made as a boxed local's is and zeroed where it is declared, then given its
// initial values in order. Calls of the function are made compiled while the bytes of such
// arrays alive stay few (see offFrameLive).
void StmtCompiler::bigArrayDeclaration(const std::string& name, int letter, int ptype, const std::vector<int>& dims,
                                       long bytes, const std::vector<std::string>& stores, bool isconst, int tagnum) {
  if (bytes > kBigArrayBytes) {
    cause_ = "tableau local trop grand";
    failed = true;
    return;
  }
  declarationUnit(name);
  const int slot = code_->scope->addSlots(name, letter, 1);
  code_->scope->ptypes[static_cast<size_t>(slot)] = ptype;
  code_->scope->arrays[slot] = dims;
  code_->scope->big[slot] = bytes;
  if (tagnum >= 0) code_->scope->structs[slot] = tagnum;
  code_->scope->boxed.insert(slot);
  declareBox(slot);
  for (long at = 0; at < bytes; at += kZeroBytes) {
    emit(LDF, slot);
    emit(PUSHK, at);
    emit(ADD);
    emit(PUSHK, reinterpret_cast<long>(zeroBytes));
    emit(MOVE, std::min(kZeroBytes, bytes - at));
  }
  for (const std::string& store : stores) {
    unit(store, false);
    if (failed) return;
  }
  if (isconst) code_->scope->readonly.insert(slot);
}

// A variable-length array of a whole function ("double v[n]", "int dp[n + 1][cap + 1]"):
// its bounds are evaluated each time its declaration runs, in order, into the frame slots
// after its own; its box is made there of the bytes they give (VBOX, which sets the strides
// of its rows after the bounds and reports a bound out of range as the interpreter does).
// It dies where its block is left, as a boxed local of the block does, and its box is freed
// by the next run of its declaration or when the call ends. Its indexes are checked against
// its bounds (IDXV). The bounds must read and call nothing that can fail.
void StmtCompiler::vlaDeclaration(const std::string& name, int letter, int ptype, const std::string& declarator,
                                  int tagnum) {
  std::vector<std::string> bounds;
  const char* t = declarator.c_str();
  for (;;) {
    while (*t == ' ') ++t;
    if (*t != '[') break;
    int depth = 0;
    const char* close = t;
    for (; *close; ++close) {
      if (*close == '[' || *close == '(') ++depth;
      else if ((*close == ']' || *close == ')') && --depth == 0) break;
    }
    if (*close != ']') break;
    bounds.emplace_back(t + 1, close);
    t = close + 1;
  }
  while (*t == ' ') ++t;
  if (!code_->function || !code_->scope || *t || bounds.empty() || bounds.size() >= G__MAXVARDIM) {
    cause_ = !code_->function ? "tableau dont une borne n'est pas une constante, hors d'une fonction compilée"
                              : "déclarateur de tableau non compilé";
    failed = true;
    return;
  }
  const long elemsize = tagnum >= 0 ? G__classes.size[tagnum] : ptype ? static_cast<long>(sizeof(long)) : G__sizeofletter(letter);
  if (elemsize <= 0) {
    failed = true;
    return;
  }
  const long ndims = static_cast<long>(bounds.size());
  // Constant bounds too large for the frame's arrays stay the interpreter's.
  if (std::all_of(bounds.begin(), bounds.end(), [&](const std::string& b) { return constantBound(b, INT_MAX) > 0; })) {
    cause_ = "tableau local trop grand";
    failed = true;
    return;
  }
  declarationUnit(name + declarator);
  const int slot = code_->scope->addSlots(name, letter, 1 + 2 * ndims);
  code_->scope->blocks.back().erase(name);  // its bounds do not see it
  std::vector<int> dims;
  for (long k = 0; k < ndims; ++k) {
    const long d = constantBound(bounds[static_cast<size_t>(k)], INT_MAX);
    dims.push_back(static_cast<int>(d));
    const int start = here();
    int type = 0;
    const std::string text = expanded(bounds[static_cast<size_t>(k)]);
    ExprCompiler ec(code_, text.c_str());
    if (!ec.value(&type) || G__isfloatingletter(type) || isPointer(type) || type == 'y' ||
        pushesFrom(start) > G__MAXSTACK - 8) {
      cause_ = "borne de tableau « " + bounds[static_cast<size_t>(k)] + " » non compilée";
      failed = true;
      return;
    }
    for (int at = start; at < here(); ++at) {
      const int op = code_->insns[static_cast<size_t>(at)].op;
      if (checking(op) || op == CALL || op == EVAL || op == TEST) {
        cause_ = "borne de tableau « " + bounds[static_cast<size_t>(k)] + " » qui lit la mémoire ou appelle une fonction";
        failed = true;
        return;
      }
    }
    emit(STF_L, slot + 1 + k);
  }
  emit(VBOX, slot);
  code_->scope->ptypes[static_cast<size_t>(slot)] = ptype;
  code_->scope->vlas[slot] = dims;
  if (tagnum >= 0) code_->scope->structs[slot] = tagnum;
  code_->scope->boxed.insert(slot);
  if (code_->scope->blocks.size() > 2) {
    liveLocal(slot);
    code_->scope->scoped.insert(slot);
  }
  code_->scope->blocks.back()[name] = slot;
}

}  // namespace loopvm
