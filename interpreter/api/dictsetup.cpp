// The dictionary setup interface: the exported functions through which compiled code
// (generated dictionaries, dictionaries built into the interpreter, loaded libraries)
// enters its classes, typedefs, variables and functions into the interpreter's tables,
// and the call of a registered compiled function through its interface routine.
#include "api/dictsetup.h"
#include "api/guardedcall.h"
#include "api/namehooks.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "exec/bytecode.h"
#include "exec/objects.h"
#include "exec/rewind.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/declare.h"
#include "storage/templates.h"
#include "storage/typedefs.h"
#include "storage/variables.h"

namespace {

// The declaration state saved by an opening call and restored by its closing call. One
// record: the open/close pairs never nest.
struct SaveArea {
  int curtagnum = -1;
  G__vartable* plocal = nullptr;
  // Doubles as a flag between the file-scope pairs: G__resetplocal and G__lastifuncposition set it
  // to 0 when they open the global scope, and their closing calls then reset to defaults instead
  // of restoring a namespace.
  int defstructmember = 0;
  int definingtag = -1;
  int deftagnum = -1;
  long gvp = -1;
  char curtypeletter = 'p';
  int curtypenum = -1;
  short staticalloc = 0;
  int curaccess = 1;
  // This field and the next two are filled only by the function-table pairs; saveDeclarationState
  // and restoreDeclarationState leave them alone.
  G__functable* block = nullptr;
  int funcindex = -1;
  int funcpage = 0;
  // Bytecode switches saved by G__check_setup_version, restored by G__getsizep2memfunc.
  int bytecodecompiling = 0;
  int compileonly = 0;
};
// Shared by four pairs: G__tag_memvar_setup with G__tag_memvar_reset, G__tag_memfunc_setup with
// G__tag_memfunc_reset, G__resetplocal with G__resetglobalenv, and G__lastifuncposition with
// G__resetifuncposition. An opening call made before the previous pair has closed overwrites what
// that pair still has to restore.
SaveArea save;

// The function-table block receiving G__memfunc_setup, and the slot just filled.
G__functable* currentBlock = nullptr;
// Written by G__memfunc_setup and read by G__memfunc_para_setup, so parameters go to the function
// entered last. -1 until a first function has been entered.
int currentSlot = -1;
// Target of G__setnewtype / G__setnewtypeindex; -1 the last typedef.
int newTypedef = -1;

// Class numbers come from outside and index fixed tables, so the functions here test them first.
// -1, the usual "no class", fails the test.
bool validTag(int t) { return t >= 0 && t < G__classes.alltag; }

// Only reports; the caller decides what is skipped and carries on with the rest of the dictionary.
void limitation(const char* what) {
  G__fprinterr(G__errstream, "Limitation: %s\n", what);
}

// Copies the scope, storage and type globals that a run of variable declarations changes. Each
// field taken here needs its counterpart in restoreDeclarationState.
void saveDeclarationState() {
  save.curtagnum = G__curtagnum;
  save.plocal = G__plocal;
  save.defstructmember = G__defstructmember;
  save.definingtag = G__definingtag;
  save.deftagnum = G__deftagnum;
  save.gvp = G__gvp;
  save.curtypeletter = G__curtypeletter;
  save.curtypenum = G__curtypenum;
  save.staticalloc = G__staticalloc;
  save.curaccess = G__curaccess;
}

void restoreDeclarationState() {
  G__curtagnum = save.curtagnum;
  G__plocal = save.plocal;
  G__defstructmember = save.defstructmember;
  G__definingtag = save.definingtag;
  G__deftagnum = save.deftagnum;
  G__gvp = save.gvp;
  G__curtypeletter = save.curtypeletter;
  G__curtypenum = save.curtypenum;
  G__staticalloc = save.staticalloc;
  G__curaccess = save.curaccess;
}

// New functions go at the end of the chain, so the search starts from any block and follows next.
// A null table gives null.
G__functable* lastBlock(G__functable* t) {
  while (t && t->next) t = t->next;
  return t;
}

// True while declarations are being entered into a namespace. G__resetplocal and
// G__lastifuncposition use it to send "global" entries to the namespace's tables rather than the
// file scope's.
bool inNamespaceBody() {
  return G__defstructmember && validTag(G__definingtag) && G__classes.type[G__definingtag] == 'n';
}

// One token of a parameter signature; quotes keep blanks and are dropped, a backslash
// takes the next character as it stands (a default argument's blanks and quotes). Returns
// false when the text had already ended.
bool readToken(const char*& p, std::string& token, bool* endedAtBlank) {
  token.clear();
  // Nothing left to read: the caller tells a finished signature from one cut off in the middle of
  // a parameter by which token gets this answer.
  if (!*p) return false;
  char quote = 0;
  for (; *p; ++p) {
    const char c = *p;
    // Tested before the quotes, so an escaped quote or blank is kept as text both inside and
    // outside a quoted part. A backslash that is the last character is kept as itself.
    if (c == '\\' && p[1]) {
      token.push_back(*++p);
      continue;
    }
    // Only the kind of quote that opened the part closes it; the other kind is dropped from the
    // text. Thus 'unsigned int' gives the single token unsigned int, blank included.
    if (quote) {
      if (c == quote) quote = 0;
      else if (c != '\'' && c != '"') token.push_back(c);
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    // The blank is consumed, so the next call starts on the next token. Two blanks in a row
    // therefore yield an empty token between them.
    if (c == ' ') {
      ++p;
      if (endedAtBlank) *endedAtBlank = true;
      return true;
    }
    token.push_back(c);
  }
  // The text ended with this token. It is still a valid token, but the caller learns that no
  // further parameter follows.
  if (endedAtBlank) *endedAtBlank = false;
  return true;
}

// "-" stands for no class. A name is first looked up as it is, and G__search_tagname is asked only
// when that finds nothing.
int tagOfToken(const std::string& token) {
  if (token == "-" || token.empty()) return -1;
  const int found = G__lookuptagname(token.c_str(), 2);
  return found >= 0 ? found : G__search_tagname(token.c_str(), 'c');
}

// "-" stands for no typedef. The long long names are tried before the general table, which is then
// searched for the exact name.
int typedefOfToken(const std::string& token) {
  if (token == "-" || token.empty()) return -1;
  const int longlong = G__longlongtypedefnamed(token.c_str());
  return longlong >= 0 ? longlong : G__search_typename_exact(token.c_str(), -1);
}

// Size of one element of a value of the letter (pointers one word).
long elementSize(int letter, int reftype, int tagnum) {
  // Upper-case letters are pointers; a reftype of 2 or more means further pointer levels, so the
  // element is itself a pointer whatever the letter.
  if (G__isupperletter(letter) || reftype >= 2) return sizeof(void*);
  if (letter == 'u' && validTag(tagnum)) return G__classes.size[tagnum];
  // Letters without a positive size of their own count as one long, so the callers never compute
  // with a zero or negative element size here.
  const int s = G__sizeofletter(letter);
  return s > 0 ? s : sizeof(long);
}

// Runs a class's postponed setup routine at most once per registration. The slot is emptied before
// the call, so a routine that leads back to the same class finds nothing pending instead of
// recursing.
void runPending(void (*&slot)()) {
  if (!slot) return;
  void (*routine)() = slot;
  slot = nullptr;
  // A pending routine can run in the middle of a declaration being read, and its setup calls
  // change these globals. Without the restore the declaration would go on with the type letter,
  // const bits or static mark of the last member entered.
  const char letter = G__curtypeletter;
  const short constflags = G__curconst;
  const short staticalloc = G__staticalloc;
  routine();
  G__curtypeletter = letter;
  G__curconst = constflags;
  G__staticalloc = staticalloc;
}

}  // namespace

// ---- Running pending routines ------------------------------------------------------------

void G__runmemvarsetup(int tagnum) {
  if (validTag(tagnum)) runPending(G__classes.memvarsetup[tagnum]);
}

void G__runmemfuncsetup(int tagnum) {
  if (validTag(tagnum)) runPending(G__classes.memfuncsetup[tagnum]);
}

// The class count is read again on each turn, so classes that a routine adds at the end of the
// table are visited too. For each class the variables are set up before the functions.
void G__runpendingsetups() {
  for (int t = 0; t < G__classes.alltag; ++t) {
    G__runmemvarsetup(t);
    G__runmemfuncsetup(t);
  }
}

// ---- The exported setup functions --------------------------------------------------------

extern "C" {

// Opens a dictionary's setup. A revision outside the accepted range ends the whole process with
// status 1 and does not return; an accepted one switches bytecode compilation off until
// G__getsizep2memfunc restores it.
int G__check_setup_version(int revision, const char* setupname) {
  (void)setupname;
  G__setdefaultglobals();
  if (revision > G__SETUP_REVISION_MAX || revision < G__SETUP_REVISION_MIN) {
    G__fprinterr(G__errstream,
                 "Erreur: dictionnaire de révision %d refusé; cet interpréteur accepte les révisions %d à %d\n",
                 revision, G__SETUP_REVISION_MIN, G__SETUP_REVISION_MAX);
    std::fflush(nullptr);
    std::exit(1);
  }
  // Both switches are saved before they are cleared. Setup has to enter real declarations, and
  // with G__compileonly set G__callcompiledfunction would only hand out placeholder results.
  save.bytecodecompiling = G__bytecodecompiling;
  save.compileonly = G__compileonly;
  G__stopbytecodecompile();
  G__compileonly = 0;
  return 0;
}

// Resolves a class name to its number and caches it in the record. Only -1 triggers a search, so a
// class found once is not looked up again, while one not found is tried afresh on the next call.
int G__get_linked_tagnum(G__linked_taginfo* p) {
  if (!p) return -1;
  if (p->tagnum == -1 && p->tagname) {
    p->tagnum = static_cast<short>(G__search_tagname(p->tagname, p->tagtype));
    if (p->tagnum >= 0) G__tellclasslinked(p->tagname, p->tagnum);
  }
  return p->tagnum;
}

// Enters the size and properties of a class and registers the routines that will enter its members
// later. The routines are kept pending and run by G__runmemvarsetup and G__runmemfuncsetup, so a
// class that is not used costs no member entries until then.
int G__tagtable_setup(int tagnum, int size, int cpplink, int property, const char* comment,
                      void (*setup_memvar)(void), void (*setup_memfunc)(void)) {
  if (!validTag(tagnum)) return 0;
  const int t = tagnum;
  // A class that already has a size is being entered again. Namespaces are left out of this test
  // because several dictionaries may each add members to the same one.
  if (G__classes.size[t] != 0 && G__classes.type[t] != 'n') {
    if (size == 0) return 0;
    // Compared before the pending routines run, since running empties the slots. If the pending
    // routine is the one offered now, it has just done its work and the slot stays empty; a
    // different one becomes the new pending routine.
    const bool varsPending = G__classes.memvarsetup[t] == setup_memvar;
    const bool funcsPending = G__classes.memfuncsetup[t] == setup_memfunc;
    G__runmemvarsetup(t);
    G__runmemfuncsetup(t);
    G__classes.memvarsetup[t] = varsPending ? nullptr : setup_memvar;
    G__classes.memfuncsetup[t] = funcsPending ? nullptr : setup_memfunc;
    if (G__verbose && G__loglevel >= 2)
      G__fprinterr(G__errstream, "Attention: Essai de rechargement de %s depuis DLL\n", G__classes.name[t]);
    return 0;
  }
  G__classes.size[t] = size;
  // A compiled template instance: scripts name it through its template's name.
  if (G__classes.name[t] && std::strchr(G__classes.name[t], '<')) G__declarecompiledtemplate(G__classes.name[t], false);
  // The property word holds three bytes: bits 0-7 abstract, 8-15 the declared special functions,
  // 16-23 the framework flag. For example 0x010300 gives isabstract 0, funcs 0x03 and
  // frameworkflag 1, and 0x03 meets the constructor mask below, so hasctor becomes 1.
  G__classes.iscompiled[t] = static_cast<signed char>(cpplink);
  G__classes.isabstract[t] = static_cast<char>(property & 0xff);
  G__classes.funcs[t] = static_cast<unsigned char>((property >> 8) & 0xff);
  G__classes.frameworkflag[t] = static_cast<char>((property >> 16) & 0xff);
  // Constructors declared: default, copy or other.
  if (G__classes.funcs[t] & (0x01 | 0x02 | 0x80)) G__classes.hasctor[t] = 1;
  // The address of the comment text is stored, not a copy, and filenum -2 marks it as such instead
  // of a place in a source file. The text must stay in memory as long as the class entry is used.
  if (comment && *comment) {
    G__classes.comment[t].filepos = reinterpret_cast<long>(comment);
    G__classes.comment[t].filenum = -2;
  } else {
    G__classes.comment[t] = G__commentpos{};
  }
  // Routines registered earlier are run before their slots are overwritten; otherwise the members
  // they would enter would be lost.
  G__runmemvarsetup(t);
  G__runmemfuncsetup(t);
  const bool hasVariables = G__classes.memvar[t] && G__classes.memvar[t]->count > 0;
  // A class that already has variables does not take the new routine, which would enter them a
  // second time. A namespace takes it, as its members may come in parts.
  G__classes.memvarsetup[t] = hasVariables && G__classes.type[t] != 'n' ? nullptr : setup_memvar;
  G__functable* f = G__classes.memfunc[t];
  const bool takeFunctions = !f || f->funccount == 0 || G__classes.type[t] == 'n' ||
                             (f->entryref[0]->filenum != -1 && f->funccount <= 2);
  // The function routine is taken when the table is empty, when the class is a namespace, or when
  // the table holds at most two functions and the first was not entered by a dictionary (filenum
  // other than -1).
  G__classes.memfuncsetup[t] = takeFunctions ? setup_memfunc : nullptr;
  return 0;
}

int G__inheritance_setup(int tagnum, int basetagnum, long baseoffset, int access, int property) {
  if (!validTag(tagnum) || !validTag(basetagnum)) return 0;
  // A reference to the table's own pointer, so the list allocated on the next line is stored in
  // the class entry. It is created with the first base class.
  G__baseclasstable*& list = G__classes.baseclass[tagnum];
  if (!list) list = new G__baseclasstable{};
  if (list->count >= G__MAXBASE) {
    limitation("trop de classes de base");
    return 0;
  }
  const int k = list->count++;
  list->basetagnum[k] = static_cast<short>(basetagnum);
  list->baseoffset[k] = baseoffset;
  list->baseaccess[k] = static_cast<char>(access);
  list->property[k] = static_cast<char>(property);
  // A virtual base registered by a generated dictionary comes with its offset routine,
  // code of a loaded library; one measured on an object comes with that offset.
  Dl_info where;
  // dladdr succeeds only for an address inside a loaded object. A virtual base given with a plain
  // offset such as 16 fails the test and is registered as a number, while the address of an offset
  // routine passes.
  G__setbaseoffsetroutine(tagnum, k,
                          (property & 2) && baseoffset &&
                              ::dladdr(reinterpret_cast<void*>(baseoffset), &where) != 0 && where.dli_fbase);
  return 0;
}

int G__getnumbaseclass(int tagnum) {
  if (!validTag(tagnum) || !G__classes.baseclass[tagnum]) return 0;
  return G__classes.baseclass[tagnum]->count;
}

// Directs the following G__memvar_setup calls to one class, until G__tag_memvar_reset. The state
// is saved before the class number is tested, so the closing call has a matching state to restore
// even when the number is refused.
int G__tag_memvar_setup(int tagnum) {
  saveDeclarationState();
  if (!validTag(tagnum)) return 0;
  G__curtagnum = tagnum;
  G__plocal = G__classes.memvar[tagnum];
  G__defstructmember = 1;
  G__deftagnum = G__classes.parent[tagnum];
  // The class itself is the defining one here, because G__memvar_setup picks the variable table
  // from G__definingtag. G__tag_memfunc_setup sets the enclosing scope instead.
  G__definingtag = tagnum;
  return 0;
}

// Enters one variable from its declaration text. The table is that of the class opened by
// G__tag_memvar_setup or G__resetplocal, or else the global one; the address decides whether the
// interpreter allocates the storage, the number is an offset in an object, or compiled storage is
// used in place.
int G__memvar_setup(void* address, int type, int reftype, int constvar, int tagnum, int typenum, int statictype,
                    int access, const char* expr, int definemacro, const char* comment) {
  if (!expr) return 0;
  // The declaration text: name, one bracketed bound per dimension, then "=" and maybe a value.
  std::string text = expr;
  // For "a[3][4]=" the head is "a[3][4]", the value is empty, the name is "a" and the bounds
  // become 3 and 4. Only the first '=' splits, so a value may contain further ones.
  const size_t eq = text.find('=');
  std::string value = eq == std::string::npos ? "" : text.substr(eq + 1);
  std::string head = eq == std::string::npos ? text : text.substr(0, eq);
  std::vector<int> bounds;
  const size_t br = head.find('[');
  std::string name = head.substr(0, br);
  for (size_t at = br; at != std::string::npos && at < head.size(); at = head.find('[', at + 1)) {
    const size_t close = head.find(']', at);
    // A bracket without its partner ends the list; the bounds read so far are kept.
    if (close == std::string::npos) break;
    bounds.push_back(std::atoi(head.substr(at + 1, close - at - 1).c_str()));
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty() || name.size() >= G__ONELINE) return 0;
  if (bounds.size() > G__MAXVARDIM - 2) {
    limitation("trop de dimensions de tableau");
    return 0;
  }
  // Macro constants always go to the global table.
  const bool member = G__defstructmember && validTag(G__definingtag) && type != 'p' && !definemacro;
  G__vartable* chain = member ? G__classes.memvar[G__definingtag] : &G__globalvars;
  if (!chain) return 0;
  long where = reinterpret_cast<long>(address);
  short storage = G__OUTSIDE_STORAGE;
  long count = 1;
  // A bound of zero or less counts as one element, so the size never drops to zero through it:
  // bounds 3 and 4 of a 4-byte int give 12 elements and 48 bytes, bounds 3 and 0 give 3 elements
  // and 12 bytes.
  for (int b : bounds) count *= b > 0 ? b : 1;
  const long size = elementSize(type, reftype, tagnum) * count;
  // G__PVOID in place of an address means that compiled code has no storage for the variable, as
  // for a constant known only by its text.
  if (where == G__PVOID) {
    // The interpreter keeps the variable itself, initialised from the text.
    where = G__allocblock(size > 0 ? size : static_cast<long>(sizeof(long)), G__BLOCK_VARIABLE);
    if (!where) {
      G__mallocerror(name.c_str());
      return 0;
    }
    storage = member ? G__STATIC_STORAGE : G__AUTO_STORAGE;
  } else if (member && statictype == -1) {
    storage = G__AUTO_STORAGE;  // an offset in the object
  } else {
    // A compiled variable is a block of its own, even inside its library's static storage:
    // an index past its end is refused as it is for any variable.
    if (member) storage = G__STATIC_STORAGE;
    // A block is added only when no live block already covers the address, so storage registered
    // before is not described twice. A null address is entered without a block.
    const G__memblock* known = where ? G__findblock(where) : nullptr;
    if (where && size > 0 && !(known && known->live && where < known->base + known->size))
      G__addblock(where, size, G__BLOCK_VARIABLE);
  }
  // The member's access is in force only while its slot is made. The previous value comes back at
  // once, so it does not leak into later declarations.
  const int savedaccess = G__curaccess;
  G__curaccess = access;
  int index = 0;
  G__vartable* v = G__newvarslot(chain, name.c_str(), type, reftype, tagnum, typenum, constvar, where, storage, &index);
  G__curaccess = savedaccess;
  v->access[index] = static_cast<char>(member ? access : 1);
  // File and line -1 mark an entry that came from compiled code and has no place in a source file.
  v->filenum[index] = -1;
  v->line[index] = -1;
  if (!bounds.empty()) G__setbounds(v, index, bounds);
  if (comment && *comment) {
    v->comment[index].filepos = reinterpret_cast<long>(comment);
    v->comment[index].filenum = -2;
  }
  // The original address is tested because where now holds the allocated block. For storage owned
  // by compiled code the value text is ignored, since the variable already has its contents. A
  // text that evaluates to no type leaves the variable as allocated.
  if (reinterpret_cast<long>(address) == G__PVOID && !value.empty()) {
    G__value init = G__getexpr(value.c_str());
    if (init.type) G__storevar(v, index, init);
  }
  return 0;
}

int G__tag_memvar_reset(void) {
  restoreDeclarationState();
  return 0;
}

// Directs the following G__memfunc_setup calls to one class, until G__tag_memfunc_reset. The
// saving is done before the test for the same reason as in G__tag_memvar_setup.
int G__tag_memfunc_setup(int tagnum) {
  save.curtagnum = G__curtagnum;
  save.block = currentBlock;
  save.funcindex = G__curfuncindex;
  save.funcpage = G__funcpage;
  save.curtypeletter = G__curtypeletter;
  save.definingtag = G__definingtag;
  save.deftagnum = G__deftagnum;
  if (!validTag(tagnum)) {
    // Without a block G__memfunc_setup, G__memfunc_para_setup and G__memfunc_next do nothing, so
    // the functions listed for a refused class are skipped and do not land in another class's
    // table.
    currentBlock = nullptr;
    return 0;
  }
  G__definingtag = G__deftagnum = G__classes.parent[tagnum];
  G__curtagnum = tagnum;
  if (!G__classes.memfunc[tagnum]) G__classes.memfunc[tagnum] = G__newfunctable(tagnum, 0);
  currentBlock = lastBlock(G__classes.memfunc[tagnum]);
  return 0;
}

// Enters one compiled function: it fills the first free slot of the current block, reads the
// parameters out of the signature text, and finally lets G__memfunc_next count the slot. Until
// that count rises, loops over the table do not reach the half-filled entry.
int G__memfunc_setup(const char* funcname, int hash, G__InterfaceMethod funcp, int type, int tagnum, int typenum,
                     int reftype, int para_nu, int ansi, int access, int isconst, const char* paras,
                     const char* comment, void* truep2f, int isvirtual) {
  if (!currentBlock || !funcname) return 0;
  if (para_nu < 0 || para_nu > G__MAXFUNCPARA) {
    G__fprinterr(G__errstream, "Limitation: fonction compilée %s avec plus de %d paramètres ignorée\n", funcname,
                 G__MAXFUNCPARA);
    return 0;
  }
  // A full block is continued by a new one with the next page number, and the chain moves on to
  // it. The slot index below is therefore always less than G__MEMDEPTH.
  if (currentBlock->funccount >= G__MEMDEPTH) {
    currentBlock->next = G__newfunctable(currentBlock->tagnum, static_cast<short>(currentBlock->page + 1));
    currentBlock = currentBlock->next;
  }
  G__functable* t = currentBlock;
  const int i = t->funccount;
  currentSlot = i;
  G__replacestring(&t->name[i], funcname);
  // An instance of a function template of the file scope or of a namespace: its name
  // followed by '<' begins a template-id in scripts.
  if ((t->tagnum < 0 || (validTag(t->tagnum) && G__classes.type[t->tagnum] == 'n')) && std::strchr(funcname, '<'))
    G__declarecompiledtemplate(funcname, true);
  // The table is searched by the interpreter's own hash; a wrong one from outside would
  // hide the function.
  (void)hash;
  t->hash[i] = G__namehash(funcname);
  G__funcentry& e = t->entry[i];
  // The entry is cleared first so that nothing of an earlier use of the slot survives in fields
  // not set below.
  e = G__funcentry{};
  t->entryref[i] = &e;
  e.impl = reinterpret_cast<void*>(funcp);
  // Line and file -1 together with a non-null routine are what G__iscompiledslot looks for;
  // changing one of them here hides the function from that test.
  e.line = -1;
  e.filenum = -1;
  // Without a true function address the interface routine stands in, so p2f is null only if both
  // are.
  e.p2f = truep2f ? truep2f : reinterpret_cast<void*>(funcp);
  t->rettype[i] = static_cast<char>(type);
  t->rettagnum[i] = static_cast<short>(tagnum);
  t->rettypenum[i] = static_cast<short>(typenum);
  t->retreftype[i] = static_cast<char>(reftype);
  t->paramcount[i] = static_cast<short>(para_nu);
  // The ansi word carries several marks: 1 and 8 choose the prototype kind, 2 means static and 4
  // explicit. A value of 5 gives kind 1, explicit 1 and static 0.
  t->protokind[i] = static_cast<char>((ansi & 8) ? 2 : (ansi & 1) ? 1 : 0);
  t->constflags[i] = static_cast<char>(isconst);
  t->busy[i] = 0;
  t->access[i] = static_cast<char>(access);
  t->globalcomp[i] = 0;
  t->isexplicit[i] = static_cast<char>((ansi & 4) ? 1 : 0);
  t->isstatic[i] = static_cast<char>((ansi & 2) ? 1 : 0);
  // Bit 1 says virtual and bit 2 pure virtual, so a pure virtual function comes with 3.
  t->isvirtual[i] = static_cast<char>(isvirtual & 1);
  t->ispurevirtual[i] = static_cast<char>((isvirtual & 2) ? 1 : 0);
  t->iscppfunc[i] = 1;
  t->friends[i] = nullptr;
  t->comment[i] = G__commentpos{};
  if (comment && *comment) {
    t->comment[i].filepos = reinterpret_cast<long>(comment);
    t->comment[i].filenum = -2;
  }
  // The parameter signature: six tokens per parameter.
  const char* p = paras ? paras : "";
  // In order: type letter, class, typedef, number for reference kind and const bits, default
  // value, name. In "i - - 0 - n d - - 10 3.5 x" the first parameter is an 'i' named n without a
  // default; the second is a 'd' named x with const 1, reference kind 0 and the default text 3.5.
  std::string tok[6];
  for (int index = 0;; ++index) {
    bool blank = false;
    // Ends the loop for an empty signature and for one with a blank after its last parameter.
    if (!readToken(p, tok[0], &blank)) break;
    bool complete = true;
    for (int k = 1; k < 6; ++k)
      if (!readToken(p, tok[k], &blank)) complete = false;
    // The parameters read before the broken one stay, and the function itself is still entered.
    if (!complete || tok[0].empty()) {
      limitation("signature de paramètres incomplète");
      break;
    }
    if (index >= G__MAXFUNCPARA) {
      limitation("plus de 40 paramètres dans une signature");
      break;
    }
    const int tag = tagOfToken(tok[1]);
    const int td = typedefOfToken(tok[2]);
    int number = std::atoi(tok[3].c_str());
    // The const bits of the typedef are added in the same tens place as the parameter's own:
    // number 1 with a typedef whose isconst is 1 becomes 11, that is reference kind 1 and const 1.
    if (td >= 0 && G__typedefs.isconst[td]) number += 10 * G__typedefs.isconst[td];
    const bool nodefault = tok[4] == "-";
    // The default is not evaluated here. The mark only says that there is one, and its text is
    // stored beside it.
    G__memfunc_para_setup(index, tok[0][0], tag, td, number, nodefault ? nullptr : G__DEFAULTMARK,
                          nodefault ? "" : tok[4].c_str(), tok[5] == "-" ? "" : tok[5].c_str());
    // No blank after the sixth token means the text is used up.
    if (!blank) break;
  }
  return G__memfunc_next();
}

// Writes one parameter of the function entered last, so it depends on G__memfunc_setup having
// chosen the block and slot. Calls without such a slot, or with an index out of range, are
// ignored.
int G__memfunc_para_setup(int ifn, int type, int tagnum, int typenum, int reftype, G__value* para_default,
                          const char* para_def, const char* para_name) {
  if (!currentBlock || currentSlot < 0 || ifn < 0 || ifn >= G__MAXFUNCPARA) return 0;
  G__functable* t = currentBlock;
  const int i = currentSlot;
  t->paramtype[i][ifn] = static_cast<char>(type);
  t->paramtagnum[i][ifn] = static_cast<short>(tagnum);
  t->paramtypenum[i][ifn] = static_cast<short>(typenum);
  // The signature's number is the const bits times ten plus the reference kind; a
  // reference to a pointer of two or more levels counts from G__PARAREF.
  const int base = reftype >= G__PARAREF ? G__PARAREF : 0;
  // For example 21 splits into reference kind 1 and const bits 2. From G__PARAREF on, that base is
  // taken off before the split and added back to the kind alone.
  t->paramreftype[i][ifn] = static_cast<char>(base + (reftype - base) % 10);
  t->paramconst[i][ifn] = static_cast<char>((reftype - base) / 10);
  t->paramdefault[i][ifn] = para_default ? G__DEFAULTMARK : nullptr;
  // A default with an empty text is stored as an empty string, which keeps it apart from a
  // parameter without a default, whose text is freed.
  if ((para_def && *para_def) || para_default) G__replacestring(&t->paramdefaulttext[i][ifn], para_def ? para_def : "");
  else G__freename(t->paramdefaulttext[i][ifn]);
  if (para_name && *para_name) G__replacestring(&t->paramname[i][ifn], para_name);
  else G__freename(t->paramname[i][ifn]);
  return 0;
}

// Counts the slot that has just been filled and so makes it part of the table. The limit keeps the
// count within the block; the next G__memfunc_setup then opens a new one.
int G__memfunc_next(void) {
  if (!currentBlock) return 0;
  if (currentBlock->funccount < G__MEMDEPTH) ++currentBlock->funccount;
  return 0;
}

// Closes G__tag_memfunc_setup. The block that was current before comes back, which may be null, so
// that functions entered outside a pair are ignored.
int G__tag_memfunc_reset(void) {
  G__curtagnum = save.curtagnum;
  currentBlock = save.block;
  G__curfuncindex = save.funcindex;
  G__funcpage = save.funcpage;
  G__curtypeletter = save.curtypeletter;
  G__definingtag = save.definingtag;
  G__deftagnum = save.deftagnum;
  return 0;
}

// Creates a typedef in the given scope and remembers it for the G__setnewtype and
// G__setnewtypeindex calls that follow. The reftype argument packs two values: 0x0102 is passed on
// as 2 from the low byte and 1 from the next.
int G__search_typename2(const char* typenamein, int typein, int tagnum, int reftype, int parent_tagnum) {
  if (!typenamein) return -1;
  // A typedef of a class or namespace gets its own entry in that scope.
  const int n = G__newtypedefin(validTag(parent_tagnum) ? parent_tagnum : -1, typenamein, typein, reftype & 0xff,
                                (reftype >> 8) & 0xff, tagnum, {});
  if (n >= 0) {
    G__typedefs.parent[n] = static_cast<short>(validTag(parent_tagnum) ? parent_tagnum : -1);
    G__typedefs.filenum[n] = -1;
    G__typedefs.line[n] = -1;
  }
  newTypedef = n;
  return n;
}

// Completes the typedef entered last with its link mark, its comment and room for its array
// bounds. The comment's address is kept, not a copy.
int G__setnewtype(int globalcomp, const char* comment, int nindex) {
  const int n = newTypedef >= 0 ? newTypedef : G__typedefs.alltype - 1;
  if (n < 0 || n >= G__typedefs.alltype) return 0;
  G__typedefs.iscompiled[n] = static_cast<char>(globalcomp);
  if (comment && *comment) {
    G__typedefs.comment[n].filepos = reinterpret_cast<long>(comment);
    G__typedefs.comment[n].filenum = -2;
  }
  // The bounds array is allocated once per typedef and starts as zeros. The number of bounds is
  // set only when the allocation succeeded, so G__setnewtypeindex never writes into a missing
  // array.
  if (nindex > 0 && nindex <= G__MAXVARDIM && !G__typedefs.index[n]) {
    G__typedefs.index[n] = static_cast<int*>(std::calloc(static_cast<size_t>(nindex), sizeof(int)));
    if (G__typedefs.index[n]) G__typedefs.nindex[n] = nindex;
  }
  return 0;
}

// Stores bound j of the array that G__setnewtype made, so it has to come after that call. The
// index is returned unchanged even when nothing was stored.
int G__setnewtypeindex(int j, int index) {
  const int n = newTypedef >= 0 ? newTypedef : G__typedefs.alltype - 1;
  if (n < 0 || n >= G__typedefs.alltype || j < 0 || j >= G__typedefs.nindex[n] || !G__typedefs.index[n]) return index;
  G__typedefs.index[n][j] = index;
  return index;
}

// Opens the entry of global variables. Inside a namespace body they become variables of that
// namespace and the state is saved; at file scope nothing is saved, and the cleared flag tells
// G__resetglobalenv so.
int G__resetplocal(void) {
  if (inNamespaceBody()) {
    saveDeclarationState();
    const int ns = G__definingtag;
    G__curtagnum = ns;
    G__plocal = G__classes.memvar[ns];
    G__defstructmember = 1;
    G__definingtag = ns;
  } else {
    G__plocal = nullptr;
    save.defstructmember = 0;
  }
  return 0;
}

// Closes G__resetplocal. The choice is made on the saved state, not on the current globals,
// because the calls in between may have changed those.
int G__resetglobalenv(void) {
  if (save.defstructmember && validTag(save.definingtag) && G__classes.type[save.definingtag] == 'n') {
    restoreDeclarationState();
  } else {
    G__gvp = -1;
    G__curtypeletter = 'p';
    G__curtagnum = -1;
    G__curtypenum = -1;
    G__staticalloc = 0;
    G__curaccess = 1;
  }
  return 0;
}

// Opens the entry of global functions, at the end of the namespace's table or of the global one.
// Setting save.defstructmember on both paths matters: G__resetifuncposition decides by it what to
// restore.
int G__lastifuncposition(void) {
  if (inNamespaceBody()) {
    save.curtagnum = G__curtagnum;
    save.block = currentBlock;
    save.funcindex = G__curfuncindex;
    save.funcpage = G__funcpage;
    save.curtypeletter = G__curtypeletter;
    save.defstructmember = 1;
    save.definingtag = G__definingtag;
    G__curtagnum = G__definingtag;
    if (!G__classes.memfunc[G__definingtag]) G__classes.memfunc[G__definingtag] = G__newfunctable(G__definingtag, 0);
    currentBlock = lastBlock(G__classes.memfunc[G__definingtag]);
  } else {
    currentBlock = lastBlock(&G__globalfuncs);
    save.defstructmember = 0;
  }
  return 0;
}

// Closes G__lastifuncposition. At file scope the block becomes null, so a function entered after
// this call is ignored until another opening call.
int G__resetifuncposition(void) {
  if (save.defstructmember && validTag(save.definingtag) && G__classes.type[save.definingtag] == 'n') {
    G__curtagnum = save.curtagnum;
    currentBlock = save.block;
    G__curfuncindex = save.funcindex;
    G__funcpage = save.funcpage;
    G__curtypeletter = save.curtypeletter;
  } else {
    G__curtagnum = -1;
    currentBlock = nullptr;
    G__curfuncindex = -1;
    G__funcpage = 0;
    G__curtypeletter = 'p';
  }
  // Common to both paths: these are put to their neutral values even inside a namespace, as
  // G__lastifuncposition does not save them.
  G__gvp = -1;
  G__staticalloc = 0;
  G__curaccess = 1;
  G__curtypenum = -1;
  return 0;
}

int G__setsizep2memfunc(int sizep2memfunc) {
  G__sizep2memfunc = sizep2memfunc;
  return sizep2memfunc;
}

// More than a getter: it also restores the bytecode switches saved by G__check_setup_version, and
// so belongs after that call. With no check made so far it would set both switches to 0.
int G__getsizep2memfunc(void) {
  G__bytecodecompiling = save.bytecodecompiling;
  G__compileonly = save.compileonly;
  return G__sizep2memfunc;
}

}  // extern "C"

// ---- Calling a compiled function ----------------------------------------------------------

bool G__iscompiledslot(const G__functable* table, int index) {
  const G__funcentry* e = table->entryref[index];
  // The file, line and routine are tested together: G__memfunc_setup and the binding of functions
  // in an extern library block both leave -1, -1 and a non-null routine.
  return e && e->filenum == -1 && e->line == -1 && e->impl;
}

// Registers memory owned by compiled code as a block of the interpreter, so that pointer checks
// know its extent. Null, -1 and sizes without bytes are ignored.
void G__adoptcompiledstorage(long address, long size) {
  if (!address || address == -1 || size <= 0) return;
  // Storage that already has a block keeps it; a second one with a different size would contradict
  // the first.
  if (G__blockroom(address) >= 0) return;
  G__addblock(address, size, G__BLOCK_VARIABLE);
}

namespace {

// Whether size bytes at an address no block of the registry describes can be read without
// a fault: the kernel copies them into a pipe, or refuses an address it cannot read.
bool readableMemory(long address, long size) {
  // The pipe is opened on first use and kept for later calls. It must be non-blocking: otherwise
  // the drain below would wait forever once the pipe is empty.
  static int ends[2] = {-1, -1};
  if (ends[0] < 0 && ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  // An unreadable address makes write return an error instead of raising a fault in this process,
  // and a range readable only in part does not yield the full count. Either way n differs from
  // size.
  const ssize_t n = ::write(ends[1], reinterpret_cast<const void*>(address), static_cast<size_t>(size));
  char drain[64];
  // Emptied after each probe; leftover bytes would fill the pipe in time and make readable memory
  // look unreadable.
  while (::read(ends[0], drain, sizeof drain) > 0) {
  }
  return n == size;
}

// A constructor is recognised by name alone: the slot's name equals the constructor name of the
// class that owns the table.
bool isConstructorSlot(const G__functable* t, int i) {
  const char* name = t->name[i];
  const int tag = t->tagnum;
  return name && validTag(tag) && G__classes.name[tag] && std::strcmp(name, G__ctorname(G__classes.name[tag])) == 0;
}

}  // namespace

// Decides whether a compiled member may be called on an address. File-scope and namespace
// functions, static members and constructors need no finished object and pass at once.
bool G__compiledobjectok(const G__functable* t, int i, long address) {
  const int tag = t->tagnum;
  if (!validTag(tag) || G__classes.type[tag] == 'n' || t->isstatic[i] || isConstructorSlot(t, i)) return true;
  if (!address || address == G__PVOID) return false;
  const long size = G__classes.size[tag] > 0 ? G__classes.size[tag] : 1;
  const long word = static_cast<long>(sizeof(void*));
  if (const G__memblock* b = G__findblock(address)) {
    // The whole object has to fit between the address and the block's end. In a block at 1000 with
    // 40 bytes, a 16-byte object at 1024 fits exactly, while at 1032 only 8 bytes are left and it
    // is refused.
    if (!b->live || b->kind == G__BLOCK_FILE || address < b->base || b->base + b->size - address < size) return false;
  } else if (t->isvirtual[i] && !readableMemory(address, word)) {
    return false;
  }
  if (!t->isvirtual[i] || size < word) return true;
  // The object's first word is its table of virtual functions, built by its constructor.
  void* table = nullptr;
  std::memcpy(&table, reinterpret_cast<const void*>(address), sizeof table);
  Dl_info where;
  // The table pointer has to lead into a loaded object. Zeroed or overwritten storage, or an
  // object whose constructor has not run, normally fails here instead of jumping through a bad
  // table.
  return table && ::dladdr(table, &where) != 0 && where.dli_fbase != nullptr;
}

// Calls a compiled function through its interface routine. It prepares the result's type from the
// table, checks the object, sets the globals the routine reads, makes the guarded call, and then
// registers the storage that came back. It returns 1 on every path, also after an error, when the
// result is the null value.
int G__callcompiledfunction(G__value* result, G__param* args, G__functable* table, int index) {
  G__functable* t = table;
  const int i = index;
  *result = G__nullvalue;
  const int rettag = t->rettagnum[i];
  const int rettype = t->rettype[i];
  result->tagnum = rettag;
  result->typenum = t->rettypenum[i];
  result->isconst = static_cast<char>(t->constflags[i] & 0x7);
  // A class result gets the letter 'u', or 'U' for a pointer to it. Enums have a class number too
  // but keep their own letter.
  if (validTag(rettag) && G__classes.type[rettag] != 'e')
    result->type = G__isupperletter(rettype) ? 'U' : 'u';
  else
    result->type = rettype;
  // While only compiling, nothing is called. The result carries the right type and a placeholder:
  // -1 for a pointer, 1 for a class object, 0 otherwise.
  if (G__compileonly) {
    result->obj.i = G__isupperletter(rettype) ? -1 : 0;
    result->obj.reftype.reftype = G__paramlevel(t->retreftype[i]);
    if (result->type == 'u') result->obj.i = result->ref = 1;
    return 1;
  }
  const char* name = t->name[i];
  const bool member = validTag(t->tagnum) && G__classes.type[t->tagnum] != 'n';
  // An object address of 1 is the placeholder that the branch above gives for class results, so
  // there is nothing to destroy.
  if (member && name && name[0] == '~' && !t->isstatic[i] && G__structoffset == 1) return 1;
  if (member && !G__compiledobjectok(t, i, G__structoffset)) {
    G__fprinterr(G__errstream, "Erreur: %s::%s() appelée sans objet valide", G__classes.name[t->tagnum], name ? name : "");
    G__genericerror(nullptr);
    *result = G__nullvalue;
    return 1;
  }
  auto routine = reinterpret_cast<G__InterfaceMethod>(t->entryref[i]->impl);
  // A constructor builds its object in the storage the interpreter made for it.
  const long savedgvp = G__gvp;
  const int savedary = G__aryconstruct;
  if (member && name && G__classes.name[t->tagnum] && std::strcmp(name, G__ctorname(G__classes.name[t->tagnum])) == 0) {
    // The routine learns from G__gvp where to build: the object's address for a constructor,
    // G__PVOID when there is no storage yet or the function is not a constructor.
    G__gvp = G__structoffset ? G__structoffset : G__PVOID;
  } else {
    G__gvp = G__PVOID;
  }
  G__aryconstruct = 0;
  // The compiled function may call back into the interpreter, so bytecode recording is suspended
  // around it. The switch, G__gvp and G__aryconstruct all get their earlier values back, which
  // keeps nested calls from disturbing the caller.
  const int savedcompiling = G__bytecodecompiling;
  G__suspendbytecodecompile();
  G__guardedinterfacecall(routine, result, reinterpret_cast<const char*>(t), args, i);
  G__bytecodecompiling = savedcompiling;
  G__gvp = savedgvp;
  G__aryconstruct = savedary;
  if (G__isupperletter(rettype) && result->type) result->obj.reftype.reftype = G__paramlevel(t->retreftype[i]);
  // Storage compiled code hands to the script becomes reachable through pointer checks.
  if (result->ref && result->type && !G__isupperletter(result->type) && result->type != 'u')
    G__adoptcompiledstorage(result->ref, elementSize(result->type, 0, result->tagnum));
  // A pointer returned by reference: the pointer variable itself is registered, one word long,
  // apart from what it points to.
  if (result->ref && G__isupperletter(result->type) && G__isparamreference(t->retreftype[i]))
    G__adoptcompiledstorage(result->ref, static_cast<long>(sizeof(void*)));
  if (G__isupperletter(result->type) && result->obj.i) {
    const int letter = G__lowerletter(result->type);
    long size = elementSize(letter, result->obj.reftype.reftype, result->tagnum);
    // A plain char pointer is taken as zero-terminated text and registered with its terminator, so
    // "abc" gets 4 bytes. Other pointers get the size of a single element.
    if (letter == 'c' && result->obj.reftype.reftype <= 1)
      size = static_cast<long>(std::strlen(reinterpret_cast<const char*>(result->obj.i))) + 1;
    G__adoptcompiledstorage(result->obj.i, size);
  }
  if (result->type == 'u' && result->obj.i && validTag(result->tagnum))
    G__adoptcompiledstorage(result->obj.i, G__classes.size[result->tagnum]);
  // A pointer the function stored through a reference parameter is handed over as a result.
  for (int k = 0; k < args->paran && k < t->paramcount[i] && k < G__MAXFUNCPARA; ++k) {
    const int letter = t->paramtype[i][k];
    // Only references to pointers that were given a real variable can have received a new pointer.
    // The value is read after the call, so it is the one the function left there.
    if (!G__isupperletter(letter) || !G__isparamreference(t->paramreftype[i][k]) || !args->para[k].ref) continue;
    long pointer = 0;
    std::memcpy(&pointer, reinterpret_cast<const void*>(args->para[k].ref), sizeof pointer);
    const int level = G__paramlevel(t->paramreftype[i][k]);
    G__adoptcompiledstorage(pointer, elementSize(G__lowerletter(letter), level, t->paramtagnum[i][k]));
  }
  return 1;
}

// ---- State accessors, converters and helpers for generated code ----------------------

extern "C" {

// During a call from G__callcompiledfunction this is the storage for a constructor's object, or
// G__PVOID.
long G__getgvp(void) { return G__gvp; }
void G__setgvp(long gvp) { G__gvp = gvp; }
long G__getstructoffset(void) { return G__structoffset; }
int G__getaryconstruct(void) { return G__aryconstruct; }
int G__getPrerun(void) { return G__loadingpass; }
void G__setPrerun(int prerun) { G__loadingpass = prerun; }
int G__get_no_exec(void) { return G__skipexec; }
int G__get_no_exec_compile(void) { return G__compileonly; }

int G__add_compiledheader(const char* headerfile) {
  (void)headerfile;
  return 0;
}

// Gives generated code a reference to an argument. If the argument is a variable of exactly this
// type, its own address is returned and writes reach the script's variable. Otherwise the value is
// converted into buf itself: an int 3 given to G__Doubleref becomes 3.0 there, and the pointer is
// good only as long as buf is.
#define G__REFCONVERTER(NAME, TYPE, LETTER, FIELD)                                  \
  TYPE* NAME(G__value* buf) {                                                       \
    if (buf->type == (LETTER) && buf->ref) return reinterpret_cast<TYPE*>(buf->ref); \
    const TYPE converted = static_cast<TYPE>(FIELD(*buf));                          \
    std::memcpy(&buf->obj, &converted, sizeof converted);                           \
    return reinterpret_cast<TYPE*>(&buf->obj);                                      \
  }
// Whole-number types read the value through G__int, floating types through G__double. The long
// long versions share the letters of long and unsigned long, which relies on both having the same
// size.
G__REFCONVERTER(G__Charref, char, 'c', G__int)
G__REFCONVERTER(G__Shortref, short, 's', G__int)
G__REFCONVERTER(G__Intref, int, 'i', G__int)
G__REFCONVERTER(G__Longref, long, 'l', G__int)
G__REFCONVERTER(G__UCharref, unsigned char, 'b', G__int)
G__REFCONVERTER(G__UShortref, unsigned short, 'r', G__int)
G__REFCONVERTER(G__UIntref, unsigned int, 'h', G__int)
G__REFCONVERTER(G__ULongref, unsigned long, 'k', G__int)
G__REFCONVERTER(G__Floatref, float, 'f', G__double)
G__REFCONVERTER(G__Doubleref, double, 'd', G__double)
G__REFCONVERTER(G__LongLongref, long long, 'l', G__int)
G__REFCONVERTER(G__ULongLongref, unsigned long long, 'k', G__int)
G__REFCONVERTER(G__Boolref, bool, 'g', G__int)
#undef G__REFCONVERTER

void* G__alloc_tempobject_result(G__value* result7, int tagnum, int typenum) {
  // An invalid class gives null and leaves the result untouched. Otherwise value and reference
  // both hold the new temporary's address, so the result can be used as an object and be referred
  // to.
  if (!validTag(tagnum)) return nullptr;
  const long object = G__newtempobject(tagnum);
  *result7 = G__nullvalue;
  result7->type = 'u';
  result7->tagnum = tagnum;
  result7->typenum = typenum;
  result7->obj.i = object;
  result7->ref = object;
  return reinterpret_cast<void*>(object);
}

// Stores a pointer result together with its class and registers the storage behind it, so scripts
// can follow it within the given size.
void G__setpointerresult(G__value* result7, int type, int tagnum, long address, long size) {
  G__letint(result7, type, address);
  result7->tagnum = tagnum;
  G__adoptcompiledstorage(address, size);
}

void G__setcompiledstorage(const void* p, long size) {
  if (!p) return;
  // A negative size means zero-terminated text, whose length is measured with its terminator: "ab"
  // gives 3.
  if (size < 0) size = static_cast<long>(std::strlen(static_cast<const char*>(p))) + 1;
  G__adoptcompiledstorage(reinterpret_cast<long>(p), size);
}

// The host's evaluation starts clear of any earlier error and leaves none behind: an
// error in the text is recovered (the dictionary taken back) before control returns.
G__value G__calc(const char* expr) {
  G__hostcallguard hostcall;
  if (!expr) return G__nullvalue;
  // The earlier error is set aside for the evaluation and put back last. Recovery has to come
  // before that, or it would act on the caller's old error instead of the one from this text.
  const int savederror = G__securityerror;
  G__securityerror = 0;
  G__storerewindposition();
  const G__value result = G__evalexprtext(expr);
  G__security_recover(G__errstream);
  G__securityerror = savederror;
  return result;
}

}  // extern "C"

// Copies the declaration state into the object, so unlike the single save record these guards can
// nest. G__loaddictionarydll holds one across a library's setup calls; G__loadingpass and the
// bytecode switches are not covered and have to be restored separately.
G__setupstateguard::G__setupstateguard()
    : plocal(G__plocal), pifunc(G__pifunc), gvp(G__gvp), curtagnum(G__curtagnum), curtypenum(G__curtypenum),
      definingtag(G__definingtag), deftagnum(G__deftagnum), defstructmember(G__defstructmember),
      curaccess(G__curaccess), curfuncindex(G__curfuncindex), funcpage(G__funcpage), staticalloc(G__staticalloc),
      curtypeletter(G__curtypeletter) {}

// Runs on every way out of the scope. A global added to the constructor's list has to be written
// back here as well.
G__setupstateguard::~G__setupstateguard() {
  G__plocal = plocal;
  G__pifunc = pifunc;
  G__gvp = gvp;
  G__curtagnum = curtagnum;
  G__curtypenum = curtypenum;
  G__definingtag = definingtag;
  G__deftagnum = deftagnum;
  G__defstructmember = defstructmember;
  G__curaccess = curaccess;
  G__curfuncindex = curfuncindex;
  G__funcpage = funcpage;
  G__staticalloc = staticalloc;
  G__curtypeletter = curtypeletter;
}
