// Prepared calls: G__CallFunc binds a function once (by name and argument texts or types,
// by a G__MethodInfo, by an interface routine) and runs it with its argument list.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/Api.h"
#include "api/dictsetup.h"
#include "api/reflect_util.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"

namespace {

// Splits an argument text at its top-level commas (outside brackets, quotes and
// character constants); empty pieces are dropped.
std::vector<std::string> splitArgs(const char* text) {
  std::vector<std::string> out;
  std::string piece;
  int depth = 0;
  char quote = 0;
  for (const char* p = text ? text : ""; *p; ++p) {
    const char c = *p;
    if (quote) {
      piece.push_back(c);
      if (c == '\\' && p[1]) piece.push_back(*++p);
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(piece);
      piece.clear();
      continue;
    }
    piece.push_back(c);
  }
  out.push_back(piece);
  std::vector<std::string> kept;
  for (std::string& s : out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (!s.empty()) kept.push_back(s);
  }
  return kept;
}

bool isNumericLetter(int t) { return G__isintegralletter(t) || G__isfloatingletter(t) || t == 'w'; }

// Whether an argument can be passed to a parameter of the function without its value
// being misread: numbers to numbers, pointers to pointers (or a null constant), class
// objects to their class or a public base, by an address that lies in a live object.
bool argumentFits(const G__value& a, int ptype, int ptag, int preftype) {
  const int P = ptype, A = a.type;
  if (P == 'u' && preftype != 0 && preftype != G__PARAREFERENCE) return false;
  if (P == 'u') {
    if (A != 'u' || a.tagnum < 0) return false;
    if (a.tagnum != ptag && G__baseoffset(a.tagnum, ptag) < 0) return false;
    const long address = a.ref ? a.ref : a.obj.i;
    if (!address) return false;
    // An interpreted object lies in storage the interpreter knows; a compiled one is
    // trusted as the compiled caller gave it.
    if (ptag >= 0 && ptag < G__classes.alltag && G__classes.iscompiled[ptag] == 0 &&
        G__blockroom(address) < G__classes.size[ptag])
      return false;
    return true;
  }
  if (G__isupperletter(P) && P != 'P' && P != 'T') {
    if (G__isintegralletter(A)) return a.obj.i == 0;  // the null pointer constant
    if (!G__isupperletter(A)) return false;
    if (P == 'Y' || A == 'Y') return true;
    if (P == 'U' && A == 'U' && ptag >= 0 && a.tagnum != ptag && G__baseoffset(a.tagnum, ptag) < 0) return false;
    return P == A;
  }
  if (P == 'e' || P == 'a') return A == P;
  if (isNumericLetter(P) || P == 'i') return isNumericLetter(A) && !G__isupperletter(A);
  return A == P;
}

}  // namespace

G__CallFunc::G__CallFunc() : pfunc(nullptr), result(G__nullvalue), pbc(nullptr) {
  method.Init();
  Init();
}

G__CallFunc::~G__CallFunc() = default;

void G__CallFunc::Init() {
  pfunc = nullptr;
  para.paran = 0;
  para.para[0] = G__nullvalue;
  para.para[1] = G__nullvalue;
  result = G__nullvalue;
  pbc = nullptr;
}

void G__CallFunc::SetFunc(G__InterfaceMethod f) { pfunc = f; }

void G__CallFunc::SetFunc(G__MethodInfo m) {
  method = m;
  pfunc = method.InterfaceMethod();
}

bool G__CallFunc::AddArg(const G__value& v, const char* text) {
  if (para.paran >= G__MAXFUNCPARA) {
    G__fprinterr(G__errstream, "Limitation: G__CallFunc: plus de %d arguments", G__MAXFUNCPARA);
    G__printlinenum();
    return false;
  }
  para.para[para.paran] = v;
  const size_t len = text ? std::strlen(text) : 0;
  if (text && len <= static_cast<size_t>(G__ONELINE - 2)) std::memcpy(para.parameter[para.paran], text, len + 1);
  else para.parameter[para.paran][0] = 0;
  ++para.paran;
  return true;
}

void G__CallFunc::SetFunc(G__ClassInfo* cls, const char* fname, const char* args, long* poffset) {
  para.paran = 0;
  std::string types;
  for (const std::string& piece : splitArgs(args)) {
    G__value v = G__getexpr(piece.c_str());
    if (!AddArg(v, piece.c_str())) break;
    if (!types.empty()) types += ",";
    const int letter = G__isupperletter(v.type) ? v.type : v.type;
    types += G__type2string(letter, v.tagnum, v.typenum, 0, 0);
  }
  G__ClassInfo global;
  G__ClassInfo* scope = cls ? cls : &global;
  method = scope->GetMethod(fname, types.c_str(), poffset);
  pfunc = method.InterfaceMethod();
  if (!pfunc) {
    const int kept = para.paran;
    SetBytecode(method.GetBytecode());
    para.paran = kept;
  }
}

void G__CallFunc::SetFuncProto(G__ClassInfo* cls, const char* fname, const char* argtype, long* poffset) {
  G__ClassInfo global;
  G__ClassInfo* scope = cls ? cls : &global;
  method = scope->GetMethod(fname, argtype, poffset);
  pfunc = method.InterfaceMethod();
  para.paran = 0;
}

void G__CallFunc::SetBytecode(G__bytecodefunc* bc) {
  pbc = bc;
  // No bytecode runner: a bound interpreted function runs through the interpreter.
  pfunc = nullptr;
  if (!bc && G__verbose && G__loglevel > 1 && method.IsValid())
    G__fprinterr(G__errstream, "Attention compilation Bytecode de %s failed. G__CallFunc::Exec doit être lent\n", method.Name());
  para.paran = 0;
}

void G__CallFunc::SetArg(long l) {
  G__value v = G__makeint('l', l);
  v.ref = l;
  AddArg(v, nullptr);
}

void G__CallFunc::SetArg(double d) { AddArg(G__makedouble('d', d), nullptr); }

void G__CallFunc::SetArgs(const char* args) {
  para.paran = 0;
  for (const std::string& piece : splitArgs(args)) {
    G__value v = G__getexpr(piece.c_str());
    if (!AddArg(v, piece.c_str())) break;
  }
}

void G__CallFunc::SetArgArray(long* p, int narg) {
  if (!method.IsValid()) {
    G__fprinterr(G__errstream, "Erreur: G__CallFunc::SetArgArray() doit etre initialisé par 'G__CallFunc::SetFunc(G__ClassInfo* cls,char* fname,char* args,long* poffset)'\n");
    return;
  }
  const int nargs = method.NArg();
  int n = narg < 0 ? nargs : narg;
  if (n > nargs) {
    G__fprinterr(G__errstream, "Attention G__CallFunc::SetArgArray() trop de paramètres specifiés (%d attendu %d)\n", n, nargs);
    G__printlinenum();
    n = nargs;
  } else if (n < nargs - method.NDefaultArg()) {
    G__fprinterr(G__errstream, "Erreur: G__CallFunc::SetArgArray() pas assez de paramètres");
    G__printlinenum();
    // Only the given values are read: the array holds no more. The short list is then
    // refused by Exec.
    n = narg;
  }
  para.paran = 0;
  if (!p) return;
  G__MethodArgInfo arg(method);
  for (int i = 0; i < n && arg.Next(); ++i) {
    G__value& v = para.para[i];
    v = G__nullvalue;
    v.obj.i = p[i];
    v.ref = p[i];
    v.type = arg.Type()->Type();
    v.tagnum = static_cast<int>(arg.Type()->Tagnum());
    v.typenum = arg.Type()->Typenum();
    // A floating parameter receives the long as a number, not as its bit pattern.
    if (G__isfloatingletter(v.type)) {
      G__letdouble(&v, v.type, static_cast<double>(p[i]));
      v.ref = 0;
    }
    para.paran = i + 1;
  }
}

void G__CallFunc::SetFuncType() {
  if (!method.IsValid()) return;
  G__TypeInfo* t = method.Type();
  result.type = t->Type();
  result.tagnum = static_cast<int>(t->Tagnum());
  result.typenum = t->Typenum();
  result.isconst = static_cast<char>(t->Isconst());
  if (!G__isfloatingletter(result.type)) result.obj.reftype.reftype = t->Reftype();
}

void G__CallFunc::Run(void* pobject) {
  G__hostcallguard hostcall;
  const long savedoffset = G__structoffset;
  G__structoffset = reinterpret_cast<long>(pobject);
  SetFuncType();
  if (pfunc) {
    // A member function reached through its interface routine or its bytecode runs on an
    // object of its class only, as one run by the interpreter does.
    G__functable* block = method.IsValid() ? method.ifunc() : nullptr;
    const int slot = static_cast<int>(method.Index());
    const int tag = block ? block->tagnum : -1;
    if (block && tag >= 0 && tag < G__classes.alltag && G__classes.type[tag] != 'n') {
      const bool compiled = G__iscompiledslot(block, slot);
      const long size = G__classes.size[tag];
      const bool ok = compiled ? G__compiledobjectok(block, slot, G__structoffset)
                               : (block->isstatic[slot] || (G__structoffset && G__blockroom(G__structoffset) >= size));
      if (!ok) {
        G__fprinterr(G__errstream, "Erreur: G__CallFunc::Exec() %s::%s appelée sans objet valide", G__classes.name[tag],
                     method.Name());
        G__printlinenum();
        result.obj.i = 0;
        result.ref = 0;
        G__structoffset = savedoffset;
        return;
      }
    }
    pfunc(&result, reinterpret_cast<const char*>(pbc), &para, 0);
  } else {
    ExecInterpretedFunc(&result);
  }
  G__structoffset = savedoffset;
}

void G__CallFunc::Exec(void* pobject) { Run(pobject); }

long G__CallFunc::ExecInt(void* pobject) {
  Run(pobject);
  return G__int(result);
}

double G__CallFunc::ExecDouble(void* pobject) {
  Run(pobject);
  return G__double(result);
}

int G__CallFunc::ExecInterpretedFunc(G__value* presult) {
  if (!method.IsValid()) return 0;
  G__functable* block = method.ifunc();
  const long slot = method.Index();
  const char* name = method.Name();
  // The arguments must fit the parameters; the function is never run with values it
  // would misread (a number taken as an object address, too few arguments).
  const int nparams = method.NArg();
  const bool varargs = method.HasVarArgs() == 1;
  if (para.paran > nparams && !varargs) {
    G__fprinterr(G__errstream, "Erreur: G__CallFunc::Exec() trop de paramètres pour %s (%d attendu %d)", name, para.paran, nparams);
    G__printlinenum();
    return 0;
  }
  if (para.paran < nparams - method.NDefaultArg()) {
    G__fprinterr(G__errstream, "Erreur: G__CallFunc::Exec() pas assez de paramètres pour %s", name);
    G__printlinenum();
    return 0;
  }
  for (int i = 0; i < para.paran && i < nparams; ++i) {
    if (!argumentFits(para.para[i], block->paramtype[slot][i], block->paramtagnum[slot][i], block->paramreftype[slot][i])) {
      const std::string want = G__type2string(block->paramtype[slot][i], block->paramtagnum[slot][i],
                                              block->paramtypenum[slot][i], 0, 0);
      const std::string got = G__type2string(para.para[i].type, para.para[i].tagnum, para.para[i].typenum, 0, 0);
      G__fprinterr(G__errstream, "Erreur: G__CallFunc::Exec() argument %d de type %s incompatible avec le paramètre %s de %s",
                   i + 1, got.c_str(), want.c_str(), name);
      G__printlinenum();
      return 0;
    }
  }
  const int tag = block->tagnum;
  const bool isctor = tag >= 0 && tag < G__classes.alltag && G__classes.name[tag] && std::strcmp(G__classes.name[tag], name) == 0;
  if (isctor) {
    const long object = G__allocblock(G__classes.size[tag] > 0 ? G__classes.size[tag] : 1, G__BLOCK_NEW);
    if (!object) return 0;
    G__structoffset = object;
  }
  // A member function runs on an object of its class, never on an address that is none.
  if (!isctor && tag >= 0 && tag < G__classes.alltag && G__classes.type[tag] != 'n' && !block->isstatic[slot]) {
    const long size = G__classes.size[tag];
    if (!G__structoffset || (G__classes.iscompiled[tag] == 0 && G__blockroom(G__structoffset) < size)) {
      G__fprinterr(G__errstream, "Erreur: G__CallFunc::Exec() %s::%s appelée sans objet valide", G__classes.name[tag], name);
      G__printlinenum();
      return 0;
    }
  }
  const long object = G__structoffset;
  // A virtual function runs the override of the object's own class, as a call written in
  // the script would.
  G__functable* run = block;
  int runslot = static_cast<int>(slot);
  if (!isctor && object) {
    long self = object;
    G__virtualoverride(&run, &runslot, &self);
    G__structoffset = self;
  }
  const int done = G__runfunctionslot(presult, run, runslot, &para);
  if (isctor && done) {
    presult->type = 'u';
    presult->tagnum = tag;
    presult->obj.i = object;
    presult->ref = object;
  }
  return done;
}
