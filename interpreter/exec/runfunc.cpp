// Running an interpreted function: finding it by name and argument count, binding the
// arguments to parameters declared as locals, running the body from its source text, and
// converting the returned value to the declared type. Everything the call changes is put
// back for the caller.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/dictsetup.h"
#include "storage/blocks.h"
#include "exec/alloctrack.h"
#include "exec/bigstack.h"
#include "frontend/srctext.h"
#include "exec/callhistory.h"
#include "exec/debugger.h"
#include "exec/functable.h"
#include "exec/loopvm.h"
#include "exec/objects.h"
#include "exec/builtin_forms.h"
#include "frontend/control.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/executor.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/classes.h"
#include "storage/variables.h"
#include "storage/templates.h"

namespace {

long classSize(int tagnum) {
  return tagnum >= 0 && tagnum < G__classes.alltag ? G__classes.size[tagnum] : 0;
}

// Everything a call changes and puts back.
// 1 while the statements echoed are those of a member function whose class the debugger's
// "trace CLASS" names, the trace being off otherwise: the functions it calls are not echoed.
int classTraceOnly = 0;

struct CallerState {
  G__filecursor cursor;
  long filepos;
  G__vartable* plocal;
  int curfuncindex, funcpage, curtagnum, loadingpass, skipexec, inmemberfunc, memberfunctag;
  int definingtag, deftagnum, defstructmember;
  long structoffset, memberfuncoffset;
  short cppmode;
  int securitymask, declaring;
  char curtypeletter2;

  void save() {
    cursor = G__ifile;
    filepos = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
    plocal = G__plocal;
    curfuncindex = G__curfuncindex;
    funcpage = G__funcpage;
    curtagnum = G__curtagnum;
    loadingpass = G__loadingpass;
    skipexec = G__skipexec;
    inmemberfunc = G__inmemberfunc;
    memberfunctag = G__memberfunctag;
    definingtag = G__definingtag;
    deftagnum = G__deftagnum;
    defstructmember = G__defstructmember;
    structoffset = G__structoffset;
    memberfuncoffset = G__memberfuncoffset;
    cppmode = G__cppmode;
    securitymask = G__securitymask;
    declaring = G__declaring;
    curtypeletter2 = G__curtypeletter2;
  }
  void restore() const {
    G__ifile = cursor;
    if (G__ifile.stream) G__srcseek(G__ifile.stream, filepos);
    G__plocal = plocal;
    G__curfuncindex = curfuncindex;
    G__funcpage = funcpage;
    G__curtagnum = curtagnum;
    G__loadingpass = loadingpass;
    G__skipexec = skipexec;
    G__inmemberfunc = inmemberfunc;
    G__memberfunctag = memberfunctag;
    G__definingtag = definingtag;
    G__deftagnum = deftagnum;
    G__defstructmember = defstructmember;
    G__structoffset = structoffset;
    G__memberfuncoffset = memberfuncoffset;
    G__cppmode = cppmode;
    G__securitymask = securitymask;
    G__declaring = declaring;
    G__curtypeletter2 = curtypeletter2;
  }
};

// The value of a default argument; a default whose value could not be had when the header
// was read (a placeholder, type code 9) is evaluated now from its text and kept, unless it
// is one evaluated at each call (a call, an increment, an assignment). A default
// that makes an object ("const Money& m = Money(5)") makes a new one for each call, as a
// temporary of the calling statement: the object made when the header was read went with
// that statement.
G__value defaultValue(G__functable* t, int i, int p) {
  G__value* d = t->paramdefault[i][p];
  if (!d || d == G__DEFAULTMARK) return G__nullvalue;
  if (d->type == 'u' && t->paramdefaulttext[i][p]) return G__getexpr(t->paramdefaulttext[i][p]);
  if (d->type == 9 && t->paramdefaulttext[i][p]) {
    G__value v = G__getexpr(t->paramdefaulttext[i][p]);
    if (v.type && !G__defaultisevaluatedpercall(t->paramdefaulttext[i][p])) *d = v;
    return v;
  }
  return *d;
}

// Binds a reference parameter: the variable's storage becomes the argument's own, so an
// assignment in the body changes the caller's object. A const reference to a value without
// storage (or of another type) gets a converted copy of its own; a plain reference needs
// an object of its exact type.
bool bindReference(G__functable* t, int i, int p, const G__value& v, G__vartable* block, int index) {
  const int letter = t->paramtype[i][p];
  const int tag = t->paramtagnum[i][p];
  const int level = G__paramlevel(t->paramreftype[i][p]);
  // "const T&", and "T* const&" (a const pointer, as a template's const T& with T = T*).
  const bool isconst = (t->paramconst[i][p] & 1) != 0 || (G__isupperletter(letter) && (t->paramconst[i][p] & 4));
  long address = 0;
  if (letter == 'u') {
    const long offset = v.type == 'u' ? G__baseoffset(v.tagnum, tag, nullptr, false, v.obj.i) : -1;
    if (offset >= 0 && v.obj.i) address = v.obj.i + offset;
    else if (isconst && v.type && tag >= 0 && G__classes.size[tag] > 0) {
      // A const reference to a value of another type: a temporary built from it.
      const long temp = G__newtempobject(tag);
      if (G__initobjectfrom(tag, temp, v)) address = temp;
      else return false;
    }
  } else if (level >= 2) {
    // A reference to a pointer of two or more levels binds a pointer of that very type.
    if (v.ref && v.type == letter && v.obj.reftype.reftype == level && (letter != 'U' || v.tagnum == tag))
      address = v.ref;
  } else if (v.ref && v.type == letter && (!G__isupperletter(letter) || v.obj.reftype.reftype <= 1) &&
             (letter != 'i' || tag < 0 || v.tagnum == tag)) {
    address = v.ref;
  }
  // Storage already gone (a local returned by reference, a freed block) is no object to
  // bind: writes through the parameter would go unchecked.
  if (const G__memblock* b = address ? G__findblock(address) : nullptr; b && !b->live) {
    G__fprinterr(G__errstream, "Erreur: %s() param[%d] : la référence désigne %s", t->name[i], p,
                 b->kind == G__BLOCK_VARIABLE ? "une variable qui n'existe plus" : "un bloc déjà libéré");
    G__genericerror(nullptr);
    return false;
  }
  if (address) {
    G__freeblock(block->address[index]);
    block->address[index] = address;
    block->storage[index] = G__OUTSIDE_STORAGE;
    return true;
  }
  if (isconst && letter != 'u' && v.type) {
    G__storevar(block, index, G__convertvaluetype(v, letter, level));
    return true;
  }
  G__fprinterr(G__errstream, "Erreur: %s() param[%d] : la référence demande un objet de type %s", t->name[i], p,
               G__type2string(letter, tag, t->paramtypenum[i][p], level, 0).c_str());
  G__genericerror(nullptr);
  return false;
}

// Declares the parameters as local variables holding the arguments.
bool bindParameters(G__functable* t, int i, G__param* args, G__vartable* locals) {
  const int count = t->paramcount[i];
  for (int p = 0; p < count && p < G__MAXFUNCPARA; ++p) {
    G__value v;
    if (p < args->paran) v = args->para[p];
    else v = defaultValue(t, i, p);
    if (G__returnstate >= 4) return false;
    if (!t->paramname[i][p]) continue;
    int letter = t->paramtype[i][p], reftype = t->paramreftype[i][p];
    const bool reference = G__isparamreference(reftype);
    // A reference's variable has the referred type; its storage is the argument's.
    reftype = G__paramlevel(reftype);
    const G__vartable* saved = G__plocal;
    G__curtypeletter = static_cast<char>(letter);
    G__curreftype = reftype;
    G__curtypenum = t->paramtypenum[i][p];
    G__curtagnum = t->paramtagnum[i][p];
    G__curconst = t->paramconst[i][p];
    int index = 0;
    // A parameter is declared on its function's header line.
    const int savedline = G__ifile.line, savedfile = G__ifile.fileindex;
    G__ifile.line = t->entryref[i] ? t->entryref[i]->line : G__ifile.line;
    G__ifile.fileindex = t->entryref[i] ? t->entryref[i]->filenum : G__ifile.fileindex;
    G__vartable* block = G__addvariable(t->paramname[i][p], locals, &index);
    G__ifile.line = savedline;
    G__ifile.fileindex = savedfile;
    G__curtypeletter = 'p';
    G__curreftype = 0;
    G__curtypenum = -1;
    G__curtagnum = -1;
    G__curconst = 0;
    (void)saved;
    if (!block) return false;
    if (reference) {
      if (!bindReference(t, i, p, v, block, index)) return false;
      continue;
    }
    if (letter == 'u' && reftype == 0 && t->paramtagnum[i][p] >= 0 && G__classes.type[t->paramtagnum[i][p]] != 'e') {
      // A class object by value: the parameter is built from the argument (copy
      // constructor, converting constructor, or a temporary taken over).
      const int tag = t->paramtagnum[i][p];
      const long size = classSize(tag);
      if (size <= 0 || !v.type) {
        G__fprinterr(G__errstream, "Erreur: %s() param[%d] : objet de type incompatible", t->name[i], p);
        G__genericerror(nullptr);
        return false;
      }
      // The parameter object belongs to the caller's statement, which destroys it at its
      // end, as the host compiler does.
      if (block->storage[index] == G__AUTO_STORAGE) G__freeblock(block->address[index]);
      block->address[index] = G__newtempobject(tag, true);
      block->storage[index] = G__OUTSIDE_STORAGE;
      if (!G__initobjectfrom(tag, block->address[index], v)) {
        G__taketempobject(block->address[index], -1);  // nothing was built: nothing to destroy
        return false;
      }
      continue;
    }
    // A default argument did not pass through the call's conversion.
    if (p >= args->paran) G__tobaseargument(&v, letter, t->paramtagnum[i][p], t->paramreftype[i][p]);
    if (v.type == 'u' && letter != 'u' && v.tagnum >= 0 && G__classes.type[v.tagnum] != 'e') {
      v = G__convertobject(v, letter, reftype, t->paramtagnum[i][p]);  // a conversion operator
      if (!v.type) return false;
    }
    if (v.type) G__storevar(block, index, G__convertvaluetype(v, letter, reftype));
  }
  return true;
}

// Converts a body's value to the declared result type.
// The local slot that holds an object, so that a returned local is moved, not copied.
bool moveOutOfLocal(G__vartable* locals, long address) {
  for (G__vartable* v = locals; v; v = v->next)
    for (int k = 0; k < v->count; ++k)
      if (v->address[k] == address && v->storage[k] == G__AUTO_STORAGE && v->type[k] == 'u' && v->reftype[k] == 0 &&
          v->dimcount[k] == 0) {
        v->tagnum[k] = -1;  // its bytes leave with the result: no destructor here
        v->type[k] = 'b';
        return true;
      }
  return false;
}

G__value convertResult(G__functable* t, int i, const G__value& value, G__vartable* locals) {
  const int rettype = t->rettype[i];
  const int retref = t->retreftype[i];
  G__value r = G__nullvalue;
  if (rettype == 'y') {
    if (value.type && G__returnstate == 1 && G__loglevel > 1) {
      G__fprinterr(G__errstream, "Attention Retour d'une valeur pour la fonction void %s(). Valeur ignorée.",
                   t->name[i]);
      G__printlinenum();
    }
    return G__nullvalue;
  }
  if (!value.type) return G__nullvalue;
  if (rettype != 'u' && !retref && G__isclassobject(value)) {
    // An object returned as a value of a built-in type: through its conversion operator.
    const int state = G__returnstate;
    G__returnstate = 0;
    const G__value converted = G__convertobject(value, rettype, 0, -1);
    if (G__returnstate == 0) G__returnstate = state;
    if (converted.type == 0 || G__isclassobject(converted)) return G__nullvalue;
    return convertResult(t, i, converted, locals);
  }
  if (rettype == 'u' && t->rettagnum[i] >= 0 && G__classes.type[t->rettagnum[i]] != 'e') {
    const int tag = t->rettagnum[i];
    if (retref) {
      // A reference to an object: the object itself (its base part).
      const long offset = value.type == 'u' ? G__baseoffset(value.tagnum, tag, nullptr, false, value.obj.i) : -1;
      if (offset < 0 || !value.obj.i) {
        G__fprinterr(G__errstream, "Erreur: Return: mélange de type %s()", t->name[i]);
        G__genericerror(nullptr);
        return G__nullvalue;
      }
      r = value;
      r.obj.i += offset;
      r.ref = r.obj.i;
      r.tagnum = tag;
      r.typenum = t->rettypenum[i];
      return r;
    }
    // A class object by value: a temporary of the caller, moved from a temporary or a
    // local of the callee, else copied.
    const long size = classSize(tag);
    if (value.type != 'u' || size <= 0 || !value.obj.i) {
      G__fprinterr(G__errstream, "Erreur: Return: mélange de type %s()", t->name[i]);
      G__genericerror(nullptr);
      return G__nullvalue;
    }
    long object;
    if (value.tagnum == tag && G__istempobject(value.obj.i)) {
      object = value.obj.i;
      G__taketempobject(object, G__calldepth);
    } else if (value.tagnum == tag && moveOutOfLocal(locals, value.obj.i)) {
      object = G__newtempobject(tag);
      std::memcpy(reinterpret_cast<void*>(object), reinterpret_cast<const void*>(value.obj.i), static_cast<size_t>(size));
    } else {
      object = G__newtempobject(tag);
      // The copy constructor's body runs as a call of its own, not as part of the return.
      const int state = G__returnstate;
      G__returnstate = 0;
      if (!G__initobjectfrom(tag, object, value)) return G__nullvalue;
      if (G__returnstate == 0) G__returnstate = state;
    }
    r = G__nullvalue;
    r.type = 'u';
    r.tagnum = tag;
    r.obj.i = object;
    r.ref = object;
    r.typenum = t->rettypenum[i];
    r.isconst = static_cast<char>(t->constflags[i] & 0x7);
    return r;
  }
  switch (rettype) {
    case 'd':
    case 'f':
    case 'w':
      r = G__convertvaluetype(value, rettype, 0);
      if (rettype == 'w') G__letdouble(&r, 'w', G__double(value));
      break;
    case 'g':
      r = G__makeint('g', (G__isfloatingvalue(value) ? value.obj.d != 0 : G__int(value) != 0) ? 1 : 0);
      break;
    default:
      if (G__isupperletter(rettype) && !G__isupperletter(value.type) && G__int(value) != 0) {
        G__fprinterr(G__errstream, "Erreur: Return: mélange de type %s()", t->name[i]);
        G__genericerror(nullptr);
      }
      r = G__convertvaluetype(value, rettype, G__paramlevel(retref));
      // "T*& f()": a reference to a pointer gives the pointer itself, with its storage.
      if (G__isupperletter(rettype))
        r.obj.reftype.reftype = retref == G__PARAREFERENCE ? value.obj.reftype.reftype : G__paramlevel(retref);
      if (rettype == 'U' && value.type == 'U' && value.tagnum != t->rettagnum[i] && r.obj.i) {
        const long offset = G__baseoffset(value.tagnum, t->rettagnum[i], nullptr, false, value.obj.i);
        if (offset > 0) r.obj.i += offset;
      }
      break;
  }
  // Only a reference keeps the storage: a pointer of two levels is returned by value.
  r.ref = G__isparamreference(retref) ? value.ref : 0;
  r.tagnum = t->rettagnum[i];
  r.typenum = t->rettypenum[i];
  r.isconst = static_cast<char>(t->constflags[i] & 0x7);
  return r;
}

// A member function runs on its object: the whole object must lie inside one live block,
// as for any other access through a pointer, whether the function is interpreted or
// compiled (a wild object pointer such as "buf - 1" is refused before the call touches it).
bool objectInReach(const G__functable* t, int index) {
  if (G__compileonly || G__skipexec || t->tagnum < 0 || t->tagnum >= G__classes.alltag ||
      G__classes.type[t->tagnum] == 'n' || t->isstatic[index])
    return true;
  const long object = G__structoffset;
  if (object == 0 || object == G__PVOID || object == 1) return true;
  const long size = G__classes.size[t->tagnum] > 0 ? G__classes.size[t->tagnum] : 1;
  return G__checkaccess(object, size, G__READACCESS) != 0;
}

// Reads the header from just after its '(' to just after the body's '{'. A header on one
// line, read once, is not read again: reading it marks no line and stops at no break
// point, so going straight to the body does all a reading would, unless the source is
// being echoed.
bool enterBody(G__funcentry& e, FILE* fp) {
  if (e.bodystream == fp && e.bodyfrom == e.filepos && !G__showsource) {
    G__srcseek(fp, e.bodypos);
    return true;
  }
  const int line = G__ifile.line;
  if (G__fignorestream(")") != ')' || G__fignorestream("{") != '{') return false;
  if (G__ifile.line == line && G__ifile.stream == fp) {
    e.bodystream = fp;
    e.bodyfrom = e.filepos;
    e.bodypos = G__srctell(fp);
  }
  return true;
}

}  // namespace

int G__runinterpretedfunction(G__value* result, char* funcname, G__param* args, int hash, G__functable* table,
                              int matchlevel, int callkind) {
  (void)callkind;
  (void)hash;
  G__functable* t = nullptr;
  int index = -1;
  const int chosen = G__choosefunction(funcname, args, table, &t, &index, G__CALL_PLAIN);
  if (chosen < 0) {
    *result = G__nullvalue;
    return 1;
  }
  if (chosen == 0) return 0;
  if (!t->entryref[index]->impl) {
    if (matchlevel >= 4) {
      *result = G__nullvalue;
      G__fprinterr(G__errstream, "Erreur: %s() En-tête déclarée mais non définie", funcname);
      G__genericerror(nullptr);
      return 1;
    }
    return 0;
  }
  return G__runfunctionslot(result, t, index, args);
}

bool G__tobaseargument(G__value* v, int letter, int tag, int reftype) {
  if (tag < 0 || tag >= G__classes.alltag || v->tagnum < 0 || v->tagnum == tag || G__classes.type[tag] == 'e') return false;
  if (letter == 'U') {
    // A pointer of one level, by value: a reference to a pointer binds no other class.
    if (v->type != 'U' || v->obj.reftype.reftype > 1 || G__isparamreference(reftype) || G__paramlevel(reftype) > 1)
      return false;
  } else if (letter != 'u' || v->type != 'u' || G__paramlevel(reftype) != 0) {
    return false;
  }
  const long offset = G__baseoffset(v->tagnum, tag, nullptr, false, v->obj.i);
  if (offset < 0) return false;
  // A null pointer stays null.
  if (v->obj.i) v->obj.i += offset;
  v->ref = letter == 'u' ? v->obj.i : 0;
  v->tagnum = tag;
  v->typenum = -1;
  return true;
}

namespace {
// The arguments as the function takes them: a class pointer or object handed to a
// parameter of one of its bases designates the base part. Every callee, interpreted, run
// as native code or compiled behind a dictionary, reads the address as it is handed over,
// so the conversion is made here, once, before the call goes to any of them. The caller's
// list is left as it is: a copy is made when something moves.
G__param* convertClassArguments(G__functable* t, int index, G__param* args, std::unique_ptr<G__param>* copy) {
  const int count = std::min({static_cast<int>(args->paran), static_cast<int>(t->paramcount[index]), G__MAXFUNCPARA});
  for (int p = 0; p < count; ++p) {
    G__value v = args->para[p];
    if (!G__tobaseargument(&v, t->paramtype[index][p], t->paramtagnum[index][p], t->paramreftype[index][p])) continue;
    if (!*copy) *copy = std::make_unique<G__param>(*args);
    (*copy)->para[p] = v;
  }
  return *copy ? copy->get() : args;
}
}  // namespace

int G__runfunctionslot(G__value* result, G__functable* t, int index, G__param* args) {
  const char* funcname = t->name[index];
  *result = G__nullvalue;
  if (G__globalcomp) {
    G__letint(result, t->rettype[index], 0);
    result->tagnum = t->rettagnum[index];
    result->typenum = t->rettypenum[index];
    if (G__isupperletter(t->rettype[index])) result->obj.reftype.reftype = G__paramlevel(t->retreftype[index]);
    return 1;
  }
  // Depth: the interpreted bodies already running, this one not yet counted (bodies run
  // compiled do not count). The host stack is checked whatever the mask says, so no
  // recursion can overflow it.
  const bool limited = (G__securitymask & 1) && G__maxcalldepth > 0;
  if ((limited && G__calldepth - G__compiledcalldepth > G__maxcalldepth) || G__stackleft() < G__STACKRESERVE) {
    G__fprinterr(G__errstream, "Erreur: La profondeur de pile dépasse %d", limited ? G__maxcalldepth : G__calldepth);
    G__genericerror(nullptr);
    G__returnstate = 4;
    G__pauseonerror();
    G__returnstate = 4;
    return 1;
  }
  if (G__returnstate >= 5) return 1;
  if (!objectInReach(t, index)) return 1;
  std::unique_ptr<G__param> converted;
  args = convertClassArguments(t, index, args, &converted);
  if (G__iscompiledslot(t, index)) return G__callcompiledfunction(result, args, t, index);
  if (G__runcompiledfunction(result, t, index, args)) return 1;
  const bool history = G__historycall(funcname, args, false);
  G__funcentry& e = *t->entryref[index];
  FILE* fp = static_cast<FILE*>(e.impl);
  // A template instance's text lies in the instance file, whatever file it names.
  if (e.filenum >= 0 && e.filenum < G__MAXFILE && G__srcfile[e.filenum].stream && !G__isinstancestream(fp))
    fp = G__srcfile[e.filenum].stream;

  CallerState caller;
  caller.save();
  G__curtypeletter2 = 'p';
  G__vartable* locals = G__newvartable();
  locals->ifunc = t;
  locals->ifn = index;
  locals->prevlocal = G__plocal;
  locals->callerfile = G__ifile.fileindex;
  locals->callerline = static_cast<short>(G__ifile.line);
  locals->callerobject = G__structoffset;
  locals->scopetag = G__curtagnum;
  locals->callermember = G__inmemberfunc;
  locals->callargs = args;

  G__curtagnum = t->tagnum;
  // A member function sees its object's members; any other function sees none.
  const bool member = t->tagnum >= 0 && G__classes.type[t->tagnum] != 'n';
  const long object = member && !t->isstatic[index] ? G__structoffset : 0;
  const bool isctor = member && object && G__classes.name[t->tagnum] && std::strcmp(funcname, G__ctorname(G__classes.name[t->tagnum])) == 0;
  G__inmemberfunc = member ? 1 : 0;
  G__memberfunctag = member ? t->tagnum : -1;
  // A call made while a class body or a member's header is read (a default argument) runs
  // in the function's own scope, not in that class's.
  G__definingtag = G__deftagnum = -1;
  G__defstructmember = 0;
  G__memberfuncoffset = object;
  const bool bound = bindParameters(t, index, args, locals);
  if (bound && object) {
    // "this": a pointer to the object, to a const object in a const member function.
    const long slot = G__allocblock(sizeof(long), G__BLOCK_VARIABLE);
    if (slot) {
      std::memcpy(reinterpret_cast<void*>(slot), &object, sizeof object);
      int thisindex = 0;
      const int constobject = (t->constflags[index] & G__CONSTFUNC) ? 1 : 0;
      G__newvarslot(locals, "this", 'U', 0, t->tagnum, -1, constobject, slot, G__AUTO_STORAGE, &thisindex);
    }
  }
  G__value value = G__nullvalue;
  if (bound && G__returnstate < 4) {
    G__ifile.stream = fp;
    G__ifile.line = e.line;
    G__ifile.fileindex = e.filenum;
    G__ifile.name = (e.filenum >= 0 && e.filenum < G__MAXFILE && G__srcfile[e.filenum].name)
                        ? *G__srcfile[e.filenum].name
                        : std::string();
    G__srcseek(fp, e.filepos);
    G__plocal = locals;
    G__curfuncindex = index;
    G__funcpage = t->page;
    G__loadingpass = 0;
    G__skipexec = 0;
    G__declaring = 0;
    G__cppmode = t->iscppfunc[index];
    if (e.filenum >= 0 && e.filenum < G__MAXFILE) G__securitymask = G__srcfile[e.filenum].securitymask;
    // The debugger's per-class trace and break: a member function of a traced class echoes
    // its statements, one of a class with a break stops at its first statement.
    const int callertrace = G__traceflag, callerclasstrace = classTraceOnly;
    const bool classtrace = member && G__classes.istrace[t->tagnum];
    if (classtrace && !G__traceflag) {
      G__traceflag = 1;
      classTraceOnly = 1;
    } else if (!classtrace && classTraceOnly) {
      G__traceflag = 0;  // the caller was traced for its class only
      classTraceOnly = 0;
    }
    if (member && G__classes.isbreak[t->tagnum]) G__breakflag = 1;
    if (G__traceflag != callertrace || (member && G__classes.isbreak[t->tagnum])) G__setdebugcond();
    if (member && G__showsource && (G__traceflag || G__breakflag || G__stepflag) && !G__ifile.name.empty()) {
      // The echo of a member function starts with its line and qualified name.
      G__echomask = 0;
      G__fprinterr(G__errstream, "\n%-5d%s::%s(", e.line, G__classes.name[t->tagnum], funcname);
    }
    ++G__calldepth;
    ++t->busy[index];
    // The header is read from just after its '(': when stepping, the parameter text, the
    // ')' and the body's '{' are echoed before the body's first statement.
    FILE* const echostream = G__dbg.echostream;
    const long echofrom = G__dbg.echofrom;
    G__dbg.echostream = fp;
    G__dbg.echofrom = e.filepos;
    if (isctor ? G__fignorestream(")") == ')' && G__constructorprologue(t->tagnum, object) && G__returnstate < 2
               : enterBody(e, fp)) {
      G__enterinblock = 1;
      G__breakatentry(e.filenum, e.line);
      const G__value last = G__exec_statement(&value);
      G__checkbodyend(last, funcname);
      // Only a return statement gives the call a value; falling off the end gives none,
      // and neither does a marker left by goto, break or continue. The debugger's "r"
      // command returns the value it was given.
      if (G__returnstate == 2) {
        value = G__debugreturnvalue;
        G__debugreturnvalue = G__markvalue(0, 0, 0);
      } else if (G__returnstate != 1) {
        value = G__nullvalue;
      }
    }
    G__dbg.echostream = echostream;
    G__dbg.echofrom = echofrom;
    classTraceOnly = callerclasstrace;
    if (G__traceflag != callertrace) {
      G__traceflag = callertrace;
      G__setdebugcond();
    }
    --t->busy[index];
    --G__calldepth;
  }
  if (G__returnstate == 4 || (G__returnstate >= 5) || G__returnstate < 0) {
    *result = G__nullvalue;
  } else {
    *result = convertResult(t, index, value, locals);
    // A tracked object returned through a pointer outlives the locals that pointed at it.
    if (G__tracking() && G__isupperletter(result->type) && result->obj.i) G__addreferencetoalloc(result->obj.i, 0);
  }
  G__destroytemps(G__calldepth, false);
  if (G__returnstate >= 0 && G__returnstate <= 2) G__returnstate = 0;
  G__vaforget(args);
  const int returnstate = G__returnstate;
  // The debugger may be viewing this frame (a call made from its prompt): it views the
  // caller's frame once this one is gone.
  const bool viewed = G__dbg.viewcontext.local == locals;
  G__destroyvartable(locals, 0);
  G__deletevartable(locals);
  caller.restore();
  if (viewed) G__dbg.viewcontext = {G__plocal, G__structoffset, G__curtagnum, G__inmemberfunc};
  G__returnstate = returnstate;
  if (caller.curtypeletter2 == 'P') G__addressof(result);
  if (history)
    G__historyreturn("inp", t->tagnum >= 0 && G__classes.type[t->tagnum] != 'n' ? G__classes.name[t->tagnum] : nullptr,
                     funcname, *result);
  return 1;
}
