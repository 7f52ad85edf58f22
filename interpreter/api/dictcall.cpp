// Calls between compiled and interpreted code that need the host's calling convention:
// compiled functions with a variable argument list (through libffi, with the default
// promotions for the variadic tail), C-callable entry points for interpreted functions
// handed to compiled code as function pointers (libffi closures), and the environment
// save of stubs.
#include <ffi.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/dictsetup.h"
#include "exec/p2f.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"

namespace {

// The object of the member function that ran before each stub call in progress: the four
// words of G__StoreEnv do not hold it, and stub calls nest.
std::vector<long>& stubObjects() {
  static std::vector<long> saved;
  return saved;
}


// Upper-case letters are pointers whatever they point to, so 'C' and 'D' both give
// ffi_type_pointer. A null result means the type cannot be passed, as for a class by value ('u'),
// and callers must test it. 'y' and 'q' give void, which callers accept as a return type but
// refuse as a parameter.
ffi_type* typeOfLetter(int letter) {
  if (G__isupperletter(letter)) return &ffi_type_pointer;
  switch (letter) {
    case 'c': return &ffi_type_schar;
    case 'b': return &ffi_type_uchar;
    case 'g': return &ffi_type_uchar;
    case 's': return &ffi_type_sshort;
    case 'r': return &ffi_type_ushort;
    case 'i': return &ffi_type_sint;
    case 'h': return &ffi_type_uint;
    case 'l': return &ffi_type_slong;
    case 'k': return &ffi_type_ulong;
    case 'f': return &ffi_type_float;
    case 'd': return &ffi_type_double;
    case 'n': return &ffi_type_longdouble;
    case 'y': case 'q': return &ffi_type_void;
    default: return nullptr;
  }
}

// Storage of one argument for ffi_call.
union Slot {
  // Members carry the letter of their type; 'g' shares b and pointers use p. libffi reads the slot
  // through its address with the size its ffi_type states, so the member written must match what
  // typeOfLetter returned.
  signed char c;
  unsigned char b;
  short s;
  unsigned short r;
  int i;
  unsigned int h;
  long l;
  unsigned long k;
  float f;
  double d;
  long double n;
  void* p;
};

// Converts a script value to the exact C type of the letter, in step with typeOfLetter: a new
// letter needs a case in both. Narrowing keeps the low bits, so 300 stored as 'c' becomes 44.
void store(Slot& slot, int letter, const G__value& v) {
  if (G__isupperletter(letter)) {
    slot.p = reinterpret_cast<void*>(G__int(v));
    return;
  }
  switch (letter) {
    case 'c': slot.c = static_cast<signed char>(G__int(v)); break;
    case 'b': case 'g': slot.b = static_cast<unsigned char>(G__int(v)); break;
    case 's': slot.s = static_cast<short>(G__int(v)); break;
    case 'r': slot.r = static_cast<unsigned short>(G__int(v)); break;
    case 'i': slot.i = static_cast<int>(G__int(v)); break;
    case 'h': slot.h = static_cast<unsigned int>(G__int(v)); break;
    case 'l': slot.l = G__int(v); break;
    case 'k': slot.k = static_cast<unsigned long>(G__int(v)); break;
    case 'f': slot.f = static_cast<float>(G__double(v)); break;
    case 'd': slot.d = G__double(v); break;
    case 'n': slot.n = G__Longdouble(v); break;
    // G__callvariadic refuses letters without a usable type before it stores them, so none of them
    // gets here.
    default: slot.l = G__int(v); break;
  }
}

// The letter a variadic argument is passed as, after the default promotions.
int promoted(const G__value& v) {
  // The tail has no declared type, and one pointer is passed like another, so 'Y' stands for them
  // all.
  if (G__isupperletter(v.type)) return 'Y';
  switch (v.type) {
    case 'd': case 'f': return 'd';
    case 'l': case 'k': case 'n': return v.type;
    // No letter: a class object cannot go through a variable argument list, and the caller reports
    // it.
    case 'u': return 0;
    // Narrow integers widen to int. An unsigned int also goes as int with its bits unchanged:
    // 4000000000 is stored as -294967296, and a callee reading it as unsigned gets 4000000000
    // back.
    default: return 'i';
  }
}

// libffi widens integer results narrower than a register to a whole ffi_arg, so those are taken
// from word. Reading the small union member instead would pick the wrong byte on a big-endian
// machine. Pointers, long and floating results are taken from their own member.
void storeResult(G__value* result, int rettype, const Slot& r, ffi_arg word) {
  if (G__isupperletter(rettype)) {
    G__letint(result, rettype, reinterpret_cast<long>(r.p));
    return;
  }
  switch (rettype) {
    case 'y': case 'q': G__setnull(result); break;
    case 'f': G__letdouble(result, 'f', r.f); break;
    case 'd': G__letdouble(result, 'd', r.d); break;
    case 'n': G__letLongdouble(result, r.n); break;
    case 'l': G__letint(result, 'l', r.l); break;
    case 'k': G__letint(result, 'k', static_cast<long>(r.k)); break;
    // The unsigned cast keeps a result with the top bit set positive where long has 64 bits:
    // 0xFFFFFFFF gives 4294967295, not -1.
    case 'h': G__letint(result, 'h', static_cast<unsigned int>(word)); break;
    default: G__letint(result, rettype, static_cast<int>(word)); break;
  }
}

// A C-callable function running one interpreted function, for compiled code that takes a
// function pointer. Made once per function and kept to the end of the session.
class Callback {
 public:
  // Any early return leaves closure_ null. The object then exists but code() yields nullptr, which
  // is how G__p2fcallback learns that this signature cannot be served.
  Callback(long address, G__functable* t, int i) : address_(address) {
    n_ = t->paramcount[i];
    rettype_ = t->rettype[i];
    for (int k = 0; k < n_; ++k) {
      letters_.push_back(t->paramtype[i][k]);
      ffi_type* ty = typeOfLetter(t->paramtype[i][k]);
      if (!ty || ty == &ffi_type_void) return;
      types_.push_back(ty);
    }
    ffi_type* ret = typeOfLetter(rettype_);
    if (!ret) return;
    // One block can have two addresses: closure_ is the writable one, used to prepare and free it,
    // and code_ is the one compiled code calls.
    closure_ = static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &code_));
    if (!closure_) return;
    // libffi keeps pointers to types_.data(), cif_ and this object rather than copies. From here
    // on types_ must not grow and the object must not move.
    if (ffi_prep_cif(&cif_, FFI_DEFAULT_ABI, static_cast<unsigned>(n_), ret, types_.data()) != FFI_OK ||
        ffi_prep_closure_loc(closure_, &cif_, &Callback::entry, this, code_) != FFI_OK) {
      ffi_closure_free(closure_);
      closure_ = nullptr;
    }
  }
  ~Callback() {
    if (closure_) ffi_closure_free(closure_);
  }
  // A copy would free the same closure twice, and the closure would still call entry with the
  // first object.
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
  void* code() const { return closure_ ? code_ : nullptr; }

 private:
  // Runs when compiled code calls code_. argv[k] points to the k-th argument in its C type, so
  // each is read at the width its letter gives before becoming a script value.
  static void entry(ffi_cif*, void* ret, void** argv, void* self) {
    auto* me = static_cast<Callback*>(self);
    G__value result = G__nullvalue;
    // From state 2 upwards the script function is not run; the compiled caller still gets a return
    // value, converted from G__nullvalue.
    if (G__returnstate < 2) {
      auto args = std::make_unique<G__param>();
      args->paran = me->n_;
      for (int k = 0; k < me->n_; ++k) {
        const int letter = me->letters_[static_cast<size_t>(k)];
        G__value& v = args->para[k];
        if (G__isupperletter(letter)) v = G__makeint(letter, reinterpret_cast<long>(*static_cast<void**>(argv[k])));
        else switch (letter) {
            case 'c': v = G__makeint('c', *static_cast<signed char*>(argv[k])); break;
            case 'b': case 'g': v = G__makeint(letter, *static_cast<unsigned char*>(argv[k])); break;
            case 's': v = G__makeint('s', *static_cast<short*>(argv[k])); break;
            case 'r': v = G__makeint('r', *static_cast<unsigned short*>(argv[k])); break;
            case 'i': v = G__makeint('i', *static_cast<int*>(argv[k])); break;
            case 'h': v = G__makeint('h', *static_cast<unsigned int*>(argv[k])); break;
            case 'f': v = G__makedouble('f', *static_cast<float*>(argv[k])); break;
            case 'd': v = G__makedouble('d', *static_cast<double*>(argv[k])); break;
            case 'n': v = G__makelongdouble(*static_cast<long double*>(argv[k])); break;
            default: v = G__makeint(letter, *static_cast<long*>(argv[k])); break;
          }
        std::strcpy(args->parameter[k], "@");
      }
      G__callthroughp2f(&result, me->address_, args.get());
    }
    // The mirror of storeResult: integers narrower than long are written as a whole ffi_arg, since
    // libffi expects the full word and writing one char would leave the other bytes undefined.
    // Void functions write nothing.
    const int r = me->rettype_;
    if (G__isupperletter(r)) *static_cast<void**>(ret) = reinterpret_cast<void*>(G__int(result));
    else if (r == 'd') *static_cast<double*>(ret) = G__double(result);
    else if (r == 'n') *static_cast<long double*>(ret) = G__Longdouble(result);
    else if (r == 'f') *static_cast<float*>(ret) = static_cast<float>(G__double(result));
    else if (r == 'l' || r == 'k') *static_cast<long*>(ret) = G__int(result);
    else if (r != 'y' && r != 'q') *static_cast<ffi_arg*>(ret) = static_cast<ffi_arg>(G__int(result));
  }

  long address_;
  int n_ = 0;
  int rettype_ = 'i';
  std::vector<int> letters_;
  std::vector<ffi_type*> types_;
  ffi_closure* closure_ = nullptr;
  void* code_ = nullptr;
  ffi_cif cif_{};
};

// Keyed by the interpreter's address of the function. A Callback whose setup failed stays in the
// map too, so a later request reports the limitation again without a new attempt.
std::map<long, std::unique_ptr<Callback>>& callbacks() {
  static std::map<long, std::unique_ptr<Callback>> made;
  return made;
}

}  // namespace

extern "C" {

// The letters in params type the first arguments; the rest get their letter from promoted. With
// params "C" and arguments (string, 3, 1.5f), fixed is 1, total is 3 and the letters are 'C', 'i',
// 'd'. It returns 1 on errors as well, with result7 left null.
int G__callvariadic(G__value* result7, void* fn, int rettype, const char* params, G__param* libp) {
  *result7 = G__nullvalue;
  const int fixed = params ? static_cast<int>(std::strlen(params)) : 0;
  const int total = libp->paran;
  if (!fn || total < fixed) {
    G__fprinterr(G__errstream, "Erreur: pas assez d'arguments pour une fonction compilée à arguments variables");
    G__genericerror(nullptr);
    return 1;
  }
  // All three vectors get their final size first, because values holds addresses inside slots and
  // a reallocation would leave them dangling.
  std::vector<ffi_type*> types(static_cast<size_t>(total));
  std::vector<Slot> slots(static_cast<size_t>(total));
  std::vector<void*> values(static_cast<size_t>(total));
  for (int k = 0; k < total; ++k) {
    // A declared float stays a float; only in the tail does it become a double.
    const int letter = k < fixed ? params[k] : promoted(libp->para[k]);
    ffi_type* ty = letter ? typeOfLetter(letter) : nullptr;
    if (!ty || ty == &ffi_type_void) {
      G__fprinterr(G__errstream, "Limitation: argument %d d'un type non pris en charge pour un appel compilé", k + 1);
      G__genericerror(nullptr);
      return 1;
    }
    types[static_cast<size_t>(k)] = ty;
    store(slots[static_cast<size_t>(k)], letter, libp->para[k]);
    values[static_cast<size_t>(k)] = &slots[static_cast<size_t>(k)];
  }
  ffi_type* ret = typeOfLetter(rettype);
  if (!ret) {
    G__fprinterr(G__errstream, "Limitation: type de retour non pris en charge pour un appel compilé");
    G__genericerror(nullptr);
    return 1;
  }
  ffi_cif cif;
  // The fixed count matters because some platforms pass variadic arguments in other places than
  // named ones.
  if (ffi_prep_cif_var(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(fixed), static_cast<unsigned>(total), ret,
                       types.data()) != FFI_OK)
    return 1;
  // libffi writes at least one ffi_arg even for a char result, so the buffer must hold that as
  // well as the widest Slot member.
  union {
    Slot slot;
    ffi_arg word;
  } answer{};
  ffi_call(&cif, reinterpret_cast<void (*)()>(fn), &answer, values.data());
  storeResult(result7, rettype, answer.slot, answer.word);
  return 1;
}

// Turns a script's function pointer into an address compiled code can call: a compiled function's
// own address, or a closure for an interpreted body. Null stays null, and a refused function also
// gives nullptr after a report.
void* G__p2fcallback(G__value* arg) {
  const long address = arg ? G__int(*arg) : 0;
  if (!address) return nullptr;
  G__functable* t = nullptr;
  int i = -1;
  if (!G__isinterpretedp2f(address, &t, &i)) {
    if (G__libraryp2fname(address)) {
      G__fprinterr(G__errstream, "Limitation: fonction de la bibliothèque C passée à une fonction compilée");
      G__genericerror(nullptr);
      return nullptr;
    }
    return reinterpret_cast<void*>(address);  // a compiled function's own address
  }
  // A slot with compiled code needs no closure; its real entry point is handed over.
  if (G__iscompiledslot(t, i)) return t->entryref[i]->p2f;
  auto& made = callbacks();
  auto it = made.find(address);
  if (it == made.end()) it = made.emplace(address, std::make_unique<Callback>(address, t, i)).first;
  void* code = it->second->code();
  if (!code) {
    G__fprinterr(G__errstream, "Limitation: la fonction %s ne peut pas être appelée depuis du code compilé",
                 t->name[i] ? t->name[i] : "");
    G__genericerror(nullptr);
  }
  return code;
}

// Each call must be paired with one G__stubrestoreenv, innermost first, because the saved object
// goes on a stack shared by all stubs. If a restore were left out, the enclosing stub would get
// the wrong object back.
void G__stubstoreenv(G__StoreEnv* env, void* p, int tagnum) {
  env->store_struct_offset = G__structoffset;
  env->store_tagnum = G__curtagnum;
  env->store_memberfunc_tagnum = G__memberfunctag;
  env->store_exec_memberfunc = G__inmemberfunc;
  stubObjects().push_back(G__memberfuncoffset);
  if (p) {
    // The script's body runs on the object the compiled code called the member on.
    G__structoffset = reinterpret_cast<long>(p);
    G__memberfuncoffset = G__structoffset;
    G__curtagnum = tagnum;
    G__memberfunctag = tagnum;
    G__inmemberfunc = 1;
  } else {
    // A free function must not see the members of whatever object was current, so offset 0 and tag
    // -1 stand for no class.
    G__structoffset = 0;
    G__memberfuncoffset = 0;
    G__curtagnum = -1;
    G__memberfunctag = -1;
    G__inmemberfunc = 0;
  }
}

void G__stubrestoreenv(G__StoreEnv* env) {
  G__structoffset = env->store_struct_offset;
  G__curtagnum = env->store_tagnum;
  G__memberfunctag = env->store_memberfunc_tagnum;
  G__inmemberfunc = env->store_exec_memberfunc;
  // With nothing saved, G__memberfuncoffset is left as it is, since back() on an empty vector is
  // undefined.
  if (!stubObjects().empty()) {
    G__memberfuncoffset = stubObjects().back();
    stubObjects().pop_back();
  }
}

// pd becomes the value's ref, the storage that reference parameters are read and written through;
// a null pd gives ref 0.
void G__setdouble(G__value* pbuf, double d, void* pd, int type, int tagnum, int typenum, int reftype) {
  G__letdouble(pbuf, type, d);
  pbuf->ref = reinterpret_cast<long>(pd);
  pbuf->tagnum = tagnum;
  pbuf->typenum = typenum;
  pbuf->obj.reftype.reftype = reftype;
}

void G__setint(G__value* pbuf, long d, void* pl, int type, int tagnum, int typenum, int reftype) {
  G__letint(pbuf, type, d);
  pbuf->ref = reinterpret_cast<long>(pl);
  pbuf->tagnum = tagnum;
  pbuf->typenum = typenum;
  pbuf->obj.reftype.reftype = reftype;
}

}  // extern "C"

// The interface routine of a declared function bound to a library symbol: the caller
// hands the function-table block in place of the name and the slot as the hash. The
// declared parameter types drive the call; arguments past them are a variadic tail.
int G__dllcallinterface(G__value* result7, const char* funcname, G__param* libp, int hash) {
  auto* t = reinterpret_cast<G__functable*>(const_cast<char*>(funcname));
  const int i = hash;
  *result7 = G__nullvalue;
  // The slot number is checked against this block's count before its arrays are indexed; a bad one
  // yields the null result.
  if (!t || !libp || i < 0 || i >= t->funccount || !t->entryref[i]) return 1;
  const int n = t->paramcount[i];
  std::string letters;
  for (int k = 0; k < n; ++k) {
    const int letter = t->paramtype[i][k];
    // Only the type letter reaches G__callvariadic, so an int& would be passed as the int's value
    // where the callee expects an address. Such parameters are refused, as are references to
    // pointers.
    if ((t->paramreftype[i][k] == 1 && !G__isupperletter(letter)) || t->paramreftype[i][k] >= G__PARAREF) {
      G__fprinterr(G__errstream, "Limitation: paramètre référence d'un appel direct de %s", t->name[i]);
      G__genericerror(nullptr);
      return 1;
    }
    letters += static_cast<char>(letter);
  }
  // protokind 2 marks a variable argument list, the one case where extra arguments are allowed.
  // Too few arguments are caught in G__callvariadic.
  if (libp->paran > n && t->protokind[i] != 2) {
    G__fprinterr(G__errstream, "Erreur: trop d'arguments pour %s", t->name[i]);
    G__genericerror(nullptr);
    return 1;
  }
  return G__callvariadic(result7, t->entryref[i]->p2f, t->rettype[i], letters.c_str(), libp);
}
