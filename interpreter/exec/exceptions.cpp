// Exceptions of C++ scripts: throw, try blocks and the catch clauses that match.
#include "exec/objects.h"

#include <cstring>
#include <string>

#include "exec/objects_internal.h"
#include "frontend/control.h"
#include "frontend/diagnostics.h"
#include "frontend/executor.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/variables.h"

using namespace objects_internal;

// ---- Exceptions -------------------------------------------------------------------------

namespace {

// The storage of a thrown class object (owned here until its handler ends).
long exceptionStorage = 0;
// Where the pending exception was thrown.
std::string throwfile;
int throwline = 0;

void dropException() {
  if (G__exceptionvalue.type == 'u' && exceptionStorage) {
    const long address = exceptionStorage;
    exceptionStorage = 0;
    G__destructobject(G__exceptionvalue.tagnum, address);
    G__freeblock(address);
  }
  G__exceptionvalue = G__nullvalue;
}

// Skips "(...) { ... }" of a catch clause.
void skipClause() {
  G__fignorestream(")");
  if (G__fgetspace() == '{') G__fignorestream("}");
}

// Reads the next word when it is "catch" followed by '('; otherwise the input is unchanged.
bool nextIsCatch() {
  const G__readposition at = G__storereadposition();
  int c = G__fgetspace();
  std::string word;
  while (isNameChar(c)) {
    word.push_back(static_cast<char>(c));
    c = G__fgetc();
  }
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = G__fgetspace();
  if (word == "catch" && c == '(') return true;
  G__restorereadposition(at);
  return false;
}

// Whether a catch clause of this type takes the thrown value; offset receives the base
// part's offset for a class.
bool catches(const G__typedesc& type, const G__value& thrown, long* offset) {
  *offset = 0;
  if (type.letter == 'u' && isClassTag(type.tagnum)) {
    if (thrown.type != 'u') return false;
    const long o = G__baseoffset(thrown.tagnum, type.tagnum, nullptr, true, thrown.obj.i);
    if (o < 0) return false;
    *offset = o;
    return true;
  }
  if (type.letter == 'U' && isClassTag(type.tagnum)) {
    if (thrown.type != 'U' || thrown.obj.reftype.reftype != type.reftype) return false;
    const long o = G__baseoffset(thrown.tagnum, type.tagnum, nullptr, true, type.reftype ? 0 : thrown.obj.i);
    if (o < 0) return false;
    *offset = o;
    return true;
  }
  if (thrown.type == 'u') return false;
  if (G__isupperletter(type.letter)) return thrown.type == type.letter && thrown.obj.reftype.reftype == type.reftype;
  return thrown.type == type.letter && thrown.tagnum == type.tagnum;
}

// Declares the handler's parameter in the running frame.
bool bindCatchParameter(const G__typedesc& type, const std::string& name, const G__value& thrown, long offset) {
  if (name.empty()) return true;
  G__vartable* table = G__plocal ? G__plocal : &G__globalvars;
  int index = 0;
  G__vartable* v = G__findvarbyhash(name.c_str(), G__namehash(name.c_str()), table, &index);
  // A variable of an enclosing block of the same name is hidden, never reused.
  if (v && G__plocal && !G__ininnermostscope(table, v, index)) v = nullptr;
  if (type.reference && (type.letter == 'u' || thrown.ref)) {
    const long address = type.letter == 'u' ? thrown.obj.i + offset : thrown.ref;
    if (v) {
      if (v->storage[index] == G__AUTO_STORAGE) {
        if (v->type[index] == 'u' && v->reftype[index] == 0) G__destructobject(v->tagnum[index], v->address[index]);
        G__freeblock(v->address[index]);
      }
      v->address[index] = address;
      v->storage[index] = G__OUTSIDE_STORAGE;
      v->type[index] = static_cast<char>(type.letter);
      v->tagnum[index] = static_cast<short>(type.tagnum);
      v->reftype[index] = static_cast<char>(type.reftype);
      return true;
    }
    G__newvarslot(table, name.c_str(), type.letter, type.reftype, type.tagnum, type.typenum, type.isconst, address,
                  G__OUTSIDE_STORAGE, &index);
    return true;
  }
  const long size = G__elementsize(type.letter, type.reftype, type.tagnum, type.typenum);
  if (v && v->storage[index] == G__AUTO_STORAGE && v->type[index] == type.letter && v->tagnum[index] == type.tagnum) {
    if (type.letter == 'u') G__destructobject(type.tagnum, v->address[index]);
    std::memset(reinterpret_cast<void*>(v->address[index]), 0, static_cast<size_t>(size));
  } else {
    const long storage = G__allocblock(size > 0 ? size : 1, G__BLOCK_VARIABLE);
    if (!storage) return false;
    v = G__newvarslot(table, name.c_str(), type.letter, type.reftype, type.tagnum, type.typenum, type.isconst,
                      storage, G__AUTO_STORAGE, &index);
  }
  if (type.letter == 'u') {
    G__value base = thrown;
    base.obj.i += offset;
    base.ref = base.obj.i;
    base.tagnum = type.tagnum;
    return G__initobjectfrom(type.tagnum, v->address[index], base);
  }
  G__value value = thrown;
  if (type.letter == 'U' && type.reftype == 0 && value.obj.i) {
    // A pointer caught as a pointer to one of its bases points at that base's part.
    value.obj.i += offset;
    value.tagnum = type.tagnum;
  }
  G__storevar(v, index, G__convertvaluetype(value, type.letter, type.reftype));
  return true;
}

}  // namespace

int G__throwstatement(const char* expression) {
  const std::string text = trim(expression);
  if (text.empty()) {
    G__limitationerror("Exception handling");
    return 1;
  }
  G__value v = G__getexpr(text.c_str());
  if (G__returnstate >= 2 || v.type == 0) return 0;
  return G__throwvalue(v);
}

int G__throwvalue(G__value v) {
  // A value thrown from a handler: the one being handled goes once the new one is copied.
  const G__value previous = G__exceptionvalue;
  const long previousstorage = exceptionStorage;
  exceptionStorage = 0;
  if (v.type == 'u' && isClassTag(v.tagnum)) {
    const long size = G__classes.size[v.tagnum];
    const long storage = G__allocblock(size > 0 ? size : 1, G__BLOCK_VARIABLE);
    if (!storage) {
      G__mallocerror(className(v.tagnum));
      return 0;
    }
    if (!G__initobjectfrom(v.tagnum, storage, v)) {
      G__freeblock(storage);
      exceptionStorage = previousstorage;
      return 0;
    }
    exceptionStorage = storage;
    v.obj.i = exceptionStorage;
    v.ref = exceptionStorage;
  } else {
    v.ref = 0;
  }
  G__destroytemps(G__calldepth, true);
  if (previous.type == 'u' && previousstorage) {
    G__destructobject(previous.tagnum, previousstorage);
    G__freeblock(previousstorage);
  }
  G__exceptionvalue = v;
  throwfile = G__ifile.name;
  throwline = G__ifile.line;
  G__returnstate = G__EXCEPTIONSTATE;
  return 0;
}

// A break, continue or goto marker that leaves the try statement as it stands.
bool isJumpMark(const G__value& v) { return G__isbreakmark(v) || G__iscontinuemark(v) || G__isgotomark(v); }

G__value G__trystatement(G__value* result) {
  if (G__fgetspace() != '{') {
    G__syntaxerror("try");
    return G__nullvalue;
  }
  G__pushback('{');
  const G__readposition block = G__storereadposition();
  G__value r = G__nullvalue;
  const G__value v = G__exec_statement(&r);
  if (G__returnstate == G__EXCEPTIONSTATE) {
    // The block stopped where it threw: the clauses follow its end.
    G__restorereadposition(block);
    G__fgetspace();
    G__fignorestream("}");
  }
  if (G__returnstate != G__EXCEPTIONSTATE) {
    if (G__returnstate == 1) *result = v;
    if (G__returnstate) return G__returnstate == 1 ? v : G__nullvalue;
    if (isJumpMark(v)) return v;
    while (nextIsCatch()) skipClause();
    return G__nullvalue;
  }
  // The thrown value looks for its handler among the clauses that follow.
  G__returnstate = 0;
  bool handled = false;
  G__value jump = G__nullvalue;  // a break, continue or goto that left the handler
  while (nextIsCatch()) {
    if (handled || G__returnstate || isJumpMark(jump)) {
      skipClause();
      continue;
    }
    char decl[G__LONGLINE];
    if (G__fgetstream_spaces(decl, sizeof decl, ")") != ')') return G__nullvalue;
    std::string d = trim(decl);
    bool any = d == "...";
    G__typedesc type;
    std::string name;
    if (!any) {
      if (!G__parsetypetext(d.c_str(), &type)) {
        size_t e = d.size();
        while (e > 0 && isNameChar(static_cast<unsigned char>(d[e - 1]))) --e;
        name = d.substr(e);
        if (!G__parsetypetext(d.substr(0, e).c_str(), &type)) {
          G__fprinterr(G__errstream, "Erreur: type inconnu dans catch(%s)", d.c_str());
          G__genericerror(nullptr);
          if (G__fgetspace() == '{') G__fignorestream("}");
          continue;
        }
      }
    }
    long offset = 0;
    if (!any && !catches(type, G__exceptionvalue, &offset)) {
      if (G__fgetspace() == '{') G__fignorestream("}");
      continue;
    }
    handled = true;
    const G__value thrown = G__exceptionvalue;
    // The handler's parameter lives in a scope of its own, which ends with the handler.
    struct HandlerScope {
      G__scopemark enclosing = G__openscope();
      bool open = true;
      void close() {
        if (open) G__closescope(enclosing);
        open = false;
      }
      ~HandlerScope() { close(); }
    } scope;
    if (!any && !bindCatchParameter(type, name, thrown, offset)) break;
    if (G__fgetspace() != '{') {
      G__syntaxerror("catch");
      break;
    }
    G__pushback('{');
    // The object now belongs to the handler: an exception thrown and caught inside the
    // handler leaves it alone; it ends with the handler, however the handler ends.
    const long handledstorage = exceptionStorage;
    exceptionStorage = 0;
    G__exceptionvalue = G__nullvalue;
    G__value hr = G__nullvalue;
    const G__value hv = G__exec_statement(&hr);
    if (G__returnstate == 1) *result = hv;
    if (G__returnstate == 0 && isJumpMark(hv)) jump = hv;
    scope.close();
    if (thrown.type == 'u' && handledstorage) {
      const int state = G__returnstate;
      const G__value flying = G__exceptionvalue;
      const long flyingstorage = exceptionStorage;
      G__returnstate = 0;
      G__destructobject(thrown.tagnum, handledstorage);
      G__freeblock(handledstorage);
      if (G__returnstate == 0) {
        G__returnstate = state;
        G__exceptionvalue = flying;
        exceptionStorage = flyingstorage;
      }
    }
  }
  if (!handled && G__returnstate == 0) G__returnstate = G__EXCEPTIONSTATE;  // on to an enclosing try
  if (G__returnstate) return G__returnstate == 1 ? *result : G__nullvalue;
  return jump;
}

int G__skipcatchclause() {
  skipClause();
  return 0;
}

void G__uncaughtexception() {
  const G__value& v = G__exceptionvalue;
  G__fprinterr(G__errstream, "Erreur: exception non interceptée de type %s",
               G__type2string(v.type, v.tagnum, v.typenum, v.type == 'u' ? 0 : v.obj.reftype.reftype, 0).c_str());
  const G__filecursor here = G__ifile;
  G__ifile.name = throwfile;
  G__ifile.line = throwline;
  G__genericerror(nullptr);
  G__ifile = here;
  G__returnstate = 0;
  dropException();
  G__returnstate = 4;
}
