// Method reflection: G__MethodInfo over the function tables, G__MethodArgInfo over one
// function's parameters, and the two functions that act on a function named by text.
#include <cstring>
#include <string>
#include <vector>

#include "api/Api.h"
#include "api/dictload.h"
#include "api/dictsetup.h"
#include "api/reflect_util.h"
#include "exec/loopvm.h"
#include "frontend/diagnostics.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "storage/comments.h"
#include "storage/variables.h"

namespace {

// Identifier form of a C++ text: each special character becomes two letters.
std::string mapCppName(const std::string& text) {
  static const struct {
    char c;
    const char* code;
  } table[] = {{'+', "pL"}, {'-', "mI"}, {'*', "mU"}, {'/', "dI"}, {'&', "aN"}, {'%', "pE"}, {'|', "oR"},
               {'^', "hA"}, {'>', "gR"}, {'<', "lE"}, {'=', "eQ"}, {'~', "wA"}, {'.', "dO"}, {'(', "oP"},
               {')', "cP"}, {'[', "oB"}, {']', "cB"}, {'!', "nO"}, {',', "cO"}, {'$', "dA"}, {' ', "sP"},
               {':', "cL"}, {'"', "dQ"}, {'@', "aT"}, {'\'', "sQ"}, {'\\', "fI"}};
  std::string out;
  for (char c : text) {
    // Characters outside the table, such as letters, digits and the underscore, pass through
    // unchanged: "f(int*)" becomes "foPintmUcP".
    const char* code = nullptr;
    for (const auto& e : table)
      if (e.c == c) code = e.code;
    if (code) out += code;
    else out.push_back(c);
  }
  return out;
}

// Splits "A::f" at its last "::"; the class part is empty for a global function.
void splitScoped(const char* text, std::string* cls, std::string* func) {
  // A null text counts as an empty one, which yields an empty class and an empty function name.
  std::string name = text ? text : "";
  // The last "::" is taken so that enclosing scopes stay with the class: "A::B::f" gives "A::B"
  // and "f". A leading "::f" gives an empty class part, just like a plain "f".
  const size_t at = name.rfind("::");
  if (at == std::string::npos) {
    cls->clear();
    *func = name;
  } else {
    *cls = name.substr(0, at);
    *func = name.substr(at + 2);
  }
}

// The bytecode record of a function compiled whole: its slot and a
// table of its parameters and locals with their names and storage letters. The table holds
// no storage: every run of the function has a frame of its own.
G__bytecodefunc* makeRecord(G__functable* t, int i, const std::vector<G__framevar>& frame) {
  // The caller takes ownership. compileWhole files the record in the entry and releases the
  // previous one through G__freebytecodefunc.
  auto* record = new G__bytecodefunc;
  record->ifunc = t;
  record->ifn = i;
  record->var = G__newvartable();
  // The table carries the same block and slot as the record, so it can be traced back to its
  // function.
  record->var->ifunc = t;
  record->var->ifn = i;
  for (const G__framevar& v : frame) {
    int slot = 0;
    G__newvarslot(record->var, v.name.c_str(), v.letter, 0, -1, -1, 0, 0, G__OUTSIDE_STORAGE, &slot);
  }
  // Counts the variables of the frame, not bytes.
  record->varsize = static_cast<int>(frame.size());
  return record;
}

// Compiles an interpreted function whole and files its record in its entry (status 3), or
// marks the entry as refused (status 2).
void compileWhole(G__functable* t, int i) {
  G__funcentry* e = t->entryref[i];
  // A negative filenum marks an entry without interpreted source, so there is nothing to compile.
  // Its status stays as it was.
  if (!e || e->filenum < 0) return;
  std::vector<G__framevar> frame;
  if (!G__compilefunctionnow(t, i, &frame)) {
    // Status 2 also stops further tries: GetBytecode and PointerToFunc compile only at status 1.
    // The entry's bytecode pointer is left untouched here.
    e->bytecodestatus = 2;
    return;
  }
  G__freebytecodefunc(e->bytecode);
  e->bytecode = makeRecord(t, i, frame);
  e->bytecodestatus = 3;
}

}  // namespace

G__MethodInfo::~G__MethodInfo() = default;

// Sets the whole identity of the designated function at once: block, slot, owner, the owner's
// creation serial and the slot's hash. LiveBlock and IsValid compare the last two with the tables
// later, so code that moves the object must come through here rather than set index or handle
// alone.
void G__MethodInfo::Position(G__functable* block, long slot, long owner) {
  handle = block;
  index = slot;
  ownertag = owner;
  ownerserial = G__reflect_serialof(owner);
  // A slot outside the block, such as the -1 that stands before the first function, gets hash 0
  // instead of a read out of bounds.
  slothash = block && slot >= 0 && slot < block->funccount ? block->hash[slot] : 0;
}

// Looks the block up in its owner's chain again on each call. The stored pointer is only compared,
// not followed, because a roll-back may have removed the block or the class since Position ran.
G__functable* G__MethodInfo::LiveBlock() const {
  if (!handle) return nullptr;
  for (G__functable* b = G__reflect_funcchain(ownertag, ownerserial); b; b = b->next)
    if (b == handle) return b;
  return nullptr;
}

// A live block is not enough: its slot may have been dropped and filled again with another
// function. The hash noted by Position has to match the slot's present one, and the slot must
// still have a name.
int G__MethodInfo::IsValid() {
  G__functable* b = LiveBlock();
  return b && index >= 0 && index < b->funccount && b->name[index] && b->hash[index] == slothash ? 1 : 0;
}

void G__MethodInfo::CopyReturnType() {
  if (!IsValid()) return;
  // The mask 5 keeps bits 1 and 4, the ones Property reports as constant and constant pointer. The
  // remaining flags, such as the const mark of the function itself, are not part of the return
  // type.
  type.SetType(handle->rettype[index], handle->rettagnum[index], handle->rettypenum[index],
               handle->retreftype[index], handle->constflags[index] & 5);
}

void G__MethodInfo::Init() {
  // Slot -1 stands before the first global function, so the object is not valid until Next moves
  // it to slot 0.
  Position(&G__globalfuncs, -1, -1);
  belonging.Init();
  hasclass = false;
  type = G__TypeInfo();
}

void G__MethodInfo::Init(G__ClassInfo& a) {
  type = G__TypeInfo();
  if (a.IsValid()) {
    // The pending set-up has to run before memfunc is read; otherwise the walk would start on a
    // chain that lacks the functions this set-up declares.
    G__reflect_runmemfuncsetup(a.Tagnum());
    Position(G__classes.memfunc[a.Tagnum()], -1, a.Tagnum());
    belonging = a;
    hasclass = true;
  } else {
    // With a null block IsValid gives 0 and the first Next returns 0, so a loop over an invalid
    // class simply does not run.
    Position(nullptr, -1, -1);
    belonging.Init();
    hasclass = false;
  }
}

void G__MethodInfo::Init(long handlein, long indexin, G__ClassInfo* belongingclassin) {
  G__functable* block = reinterpret_cast<G__functable*>(handlein);
  type = G__TypeInfo();
  belonging.Init();
  hasclass = false;
  // The block is taken only when a live chain holds it: a stale handle designates nothing.
  const long owner = G__reflect_funcowner(block);
  if (!block || owner == -2) {
    Position(nullptr, -1, -1);
    return;
  }
  // The owner comes from the chain that holds the block, not from the class passed in, which only
  // serves MemberOf and the prototype text. An index out of range is stored too, but leaves the
  // object invalid and its type empty.
  Position(block, indexin, owner);
  if (belongingclassin && belongingclassin->IsValid()) {
    belonging = *belongingclassin;
    hasclass = true;
  }
  CopyReturnType();
}

void G__MethodInfo::Init(G__ClassInfo* belongingclassin, long funcpage, long indexin) {
  type = G__TypeInfo();
  G__functable* block;
  long owner;
  if (belongingclassin && belongingclassin->IsValid()) {
    belonging = *belongingclassin;
    hasclass = true;
    owner = belongingclassin->Tagnum();
    block = G__classes.memfunc[owner];
  } else {
    belonging.Init();
    hasclass = false;
    // Without a class, G__pifunc has precedence over the global functions when it is set. If no
    // live chain holds that block, its owner is -2 and the object ends up designating nothing.
    block = G__pifunc ? G__pifunc : &G__globalfuncs;
    owner = G__reflect_funcowner(block);
    if (owner == -2) block = nullptr;
  }
  // funcpage counts blocks along the chain, and indexin is a slot within the block reached: page 0
  // is the first block, page 2 the third. A page past the end leaves block null.
  for (long k = 0; k < funcpage && block; ++k) block = block->next;
  if (!block) {
    Position(nullptr, -1, -1);
    return;
  }
  Position(block, indexin, owner);
  CopyReturnType();
}

const char* G__MethodInfo::Name() { return IsValid() ? handle->name[index] : nullptr; }
int G__MethodInfo::Hash() { return IsValid() ? handle->hash[index] : 0; }
G__functable* G__MethodInfo::ifunc() { return IsValid() ? handle : nullptr; }

const char* G__MethodInfo::Title() {
  // One buffer serves all objects of the class, so the next Title call overwrites the text. A
  // caller that keeps the result has to copy it.
  static char buffer[G__INFO_TITLELEN];
  buffer[0] = 0;
  if (!IsValid()) return nullptr;
  char text[G__COMMENTROOM];
  return G__reflect_keep(buffer, sizeof buffer,
                         G__getcommenttext(text, &handle->comment[index], ownertag >= 0 ? static_cast<int>(ownertag) : -1));
}

long G__MethodInfo::Property() {
  if (!IsValid()) return 0;
  long word = G__reflect_accessbit(handle->access[index]);
  // The constant bit has two sources: a const member function and a constant return value. Callers
  // cannot tell them apart from this bit; GetPrototype tests G__CONSTFUNC by itself.
  if (handle->constflags[index] & (G__CONSTFUNC | 1)) word |= G__BIT_ISCONSTANT;
  if (handle->constflags[index] & 4) word |= G__BIT_ISPCONSTANT;
  // The case of the type letter carries the pointer mark: an upper-case letter means a pointer is
  // returned.
  if (G__isupperletter(handle->rettype[index])) word |= G__BIT_ISPOINTER;
  if (handle->isstatic[index]) word |= G__BIT_ISSTATIC;
  if (handle->isvirtual[index]) word |= G__BIT_ISVIRTUAL;
  if (handle->ispurevirtual[index]) word |= G__BIT_ISPUREVIRTUAL;
  const G__funcentry* e = handle->entryref[index];
  // The sign of filenum tells compiled functions from interpreted ones, here and in the file and
  // line queries below.
  if (e && e->filenum < 0) word |= G__BIT_ISCOMPILED;
  if (e && e->bytecode) word |= G__BIT_ISBYTECODE;
  if (handle->isexplicit[index]) word |= G__BIT_ISEXPLICIT;
  return word;
}

int G__MethodInfo::NArg() { return IsValid() ? handle->paramcount[index] : -1; }

int G__MethodInfo::NDefaultArg() {
  if (!IsValid()) return -1;
  int n = 0;
  // Counts back from the last parameter and stops at the first one without a default. For f(int a,
  // int b = 1, int c = 2) it passes c and b, stops at a and gives 2.
  for (int p = handle->paramcount[index] - 1; p >= 0 && handle->paramdefault[index][p]; --p) ++n;
  return n;
}

// A protokind of 2 marks a variable argument list. -1 is kept for an invalid object, so a caller
// should not test the result for truth alone.
int G__MethodInfo::HasVarArgs() { return IsValid() ? (handle->protokind[index] == 2 ? 1 : 0) : -1; }

G__InterfaceMethod G__MethodInfo::InterfaceMethod() {
  if (!IsValid()) return nullptr;
  const G__funcentry* e = handle->entryref[index];
  // Only a filenum of exactly -1 gives an interface method; other negative values give null.
  // LoadDLLDirect sets both filenum and impl, so its functions qualify.
  return e && e->filenum == -1 ? reinterpret_cast<G__InterfaceMethod>(e->impl) : nullptr;
}

G__bytecodefunc* G__MethodInfo::GetBytecode() {
  if (!IsValid()) return nullptr;
  G__funcentry* e = handle->entryref[index];
  if (!e) return nullptr;
  // Compilation is put off until the record is first asked for. It needs an interpreted function
  // without a record, status 1 and an optimize level of at least 4. After a refusal the status is
  // 2 and the function returns null without trying again.
  if (!e->bytecode && e->filenum >= 0 && e->bytecodestatus == 1 && G__optimizelevel > 3) compileWhole(handle, index);
  return e->bytecode;
}

G__DataMemberInfo G__MethodInfo::GetLocalVariable() {
  G__DataMemberInfo result;
  // Start from a result that designates nothing, which is what the failing paths below return.
  result.Init(0L, -1L, nullptr);
  if (!IsValid()) return result;
  // Only a function compiled whole has its frame known: one the compiler refuses has none.
  G__bytecodefunc* bc = GetBytecode();
  if (bc && bc->var) {
    // The result refers to the table inside the function's record and does not own it.
    // compileWhole replaces that record when the function is compiled again, so the result should
    // not be kept across a recompilation.
    result.Init(reinterpret_cast<long>(bc->var), -1L, nullptr);
    return result;
  }
  if (Property() & G__BIT_ISCOMPILED)
    G__fprinterr(G__errstream, "Limitation: can not get local variable information for compiled function %s\n", Name());
  else
    G__fprinterr(G__errstream, "Limitation: function %s , failed to get local variable information\n", Name());
  return result;
}

void* G__MethodInfo::PointerToFunc() {
  if (!IsValid()) return nullptr;
  G__funcentry* e = handle->entryref[index];
  if (!e) return nullptr;
  if (!e->bytecode && e->filenum >= 0 && e->bytecodestatus == 1 && G__optimizelevel > 3) compileWhole(handle, index);
  // For a function compiled whole the result is its G__bytecodefunc record, not the address of
  // machine code, so a caller cannot blindly call it. In the other cases the entry's own p2f is
  // returned.
  if (e->bytecode && e->bytecodestatus == 3) return e->bytecode;
  return e->p2f;
}

// The pointer leads into this object: it lasts only as long as the object does, and a later Init
// changes what it shows.
G__ClassInfo* G__MethodInfo::MemberOf() { return hasclass ? &belonging : nullptr; }

void G__MethodInfo::SetGlobalcomp(int globalcomp) {
  if (!IsValid()) return;
  handle->globalcomp[index] = static_cast<char>(globalcomp);
  // Access follows the link setting: a nonzero globalcomp makes the function public (1), zero
  // makes it private (4). The access declared before is overwritten.
  handle->access[index] = globalcomp ? 1 : 4;
}

int G__MethodInfo::SetFilePos(const char* fname) {
  const G__dictposition* pos = G__reflect_filestartposition(fname);
  // The stored position may name a block that has since gone (-2) or one of a class. Only a block
  // in the global chain is accepted, and on failure the object keeps its earlier state.
  if (!pos || G__reflect_funcowner(pos->funcblock) != -1) return 0;
  type = G__TypeInfo();
  belonging.Init();
  hasclass = false;
  // One slot before the stored count, so that Next arrives at the file's first function: a count
  // of 5 puts the object on slot 4 and Next moves it to 5. Next has to come first, since slot 4
  // itself belongs to an earlier function.
  Position(pos->funcblock, pos->funccount - 1, -1);
  return 1;
}

int G__MethodInfo::Next() {
  G__functable* block = LiveBlock();
  if (!block) {
    Position(nullptr, -1, -1);
    return 0;
  }
  long slot = index + 1;
  // A loop rather than a single step, because a following block may be empty. With three functions
  // in the block and index 2, slot becomes 3 and the walk goes on at slot 0 of the next block.
  while (slot >= block->funccount) {
    G__functable* next = block->next;
    if (!next) {
      Position(nullptr, -1, -1);
      return 0;
    }
    // The walk writes to the table here: each block it enters takes over the owner tag of the
    // block before it.
    next->tagnum = block->tagnum;
    block = next;
    slot = 0;
  }
  Position(block, slot, ownertag);
  if (!IsValid()) return 0;
  CopyReturnType();
  return 1;
}

const char* G__MethodInfo::FileName() {
  if (!IsValid()) return nullptr;
  const G__funcentry* e = handle->entryref[index];
  // Compiled functions give this fixed text, while null is returned for an invalid object or a
  // file that is no longer listed.
  if (!e || e->filenum < 0) return "(compiled)";
  return G__reflect_filename(e->filenum);
}

FILE* G__MethodInfo::FilePointer() {
  if (!IsValid()) return nullptr;
  const G__funcentry* e = handle->entryref[index];
  // The file index is checked against the current number of files before it is used on the table.
  if (!e || e->filenum < 0 || e->filenum >= G__nfile) return nullptr;
  return G__srcfile[e->filenum].stream;
}

int G__MethodInfo::LineNumber() {
  if (!IsValid()) return -1;
  const G__funcentry* e = handle->entryref[index];
  // 0 stands for a compiled function and -1 for an invalid object. The test is on filenum, so the
  // -1 that LoadDLLDirect stores as line is not handed out.
  return !e || e->filenum < 0 ? 0 : e->line;
}

long G__MethodInfo::FilePosition() {
  if (!IsValid()) return 0;
  const G__funcentry* e = handle->entryref[index];
  return !e || e->filenum < 0 ? 0 : e->filepos;
}

int G__MethodInfo::Size() {
  if (!IsValid()) return -1;
  const G__funcentry* e = handle->entryref[index];
  return !e || e->filenum < 0 ? 0 : e->size;
}

int G__MethodInfo::IsBusy() { return IsValid() ? handle->busy[index] : -1; }

const char* G__MethodInfo::GetPrototype() {
  // The text is cut to this buffer, and the next call on any object overwrites it. The result is
  // never null: an invalid method still gives a text, without name and parameters.
  static char buffer[G__LONGLINE];
  std::string text = type.Name() ? type.Name() : "";
  text += " ";
  if (hasclass && belonging.IsValid()) {
    // The class or namespace with its enclosing scopes ("outer::inner::f").
    text += belonging.Fullname();
    text += "::";
  }
  if (const char* name = Name()) text += name;
  text += "(";
  // Walks the parameters through this same object. A method f of class A comes out as "int
  // A::f(int a,double b=2) const"; a parameter without a name leaves the blank after its type, as
  // in "f(int )".
  G__MethodArgInfo arg(*this);
  bool first = true;
  while (arg.Next()) {
    if (!first) text += ",";
    first = false;
    const char* tname = arg.Type()->Name();
    text += tname ? tname : "";
    text += " ";
    if (const char* pname = arg.Name()) text += pname;
    if (const char* def = arg.DefaultValue()) {
      text += "=";
      text += def;
    }
  }
  text += ")";
  if (IsValid() && (handle->constflags[index] & G__CONSTFUNC)) text += " const";
  return G__reflect_keep(buffer, sizeof buffer, text);
}

const char* G__MethodInfo::GetMangledName() {
  static char buffer[G__LONGLINE];
  // Maps the finished prototype, so "int f(int a)" gives "intsPfoPintsPacP". The call also refills
  // GetPrototype's buffer, and a prototype longer than that buffer is cut before it is mapped.
  return G__reflect_keep(buffer, sizeof buffer, mapCppName(GetPrototype()));
}

int G__MethodInfo::LoadDLLDirect(const char* filename, const char* funcname) {
  // The function becomes a compiled one: calls go straight to the library's symbol.
  if (!IsValid() || !filename || !funcname) return 0;
  void* address = G__dllsymbolbyfile(filename, funcname);
  // The entry is changed only after the symbol and the entry have both been found, so a failed
  // load leaves the function as it was.
  if (!address) return 0;
  G__funcentry* e = handle->entryref[index];
  if (!e) return 0;
  e->p2f = address;
  e->impl = reinterpret_cast<void*>(&G__dllcallinterface);
  // From here on Property, FileName and InterfaceMethod treat the function as compiled, and
  // compileWhole passes it over.
  e->filenum = -1;
  e->line = -1;
  return 1;
}

// ---- G__MethodArgInfo ---------------------------------------------------------------

void G__MethodArgInfo::Init(G__MethodInfo& a) {
  // Keeps a pointer to the method, not a copy. The method must outlive this object, and moving it
  // with Next makes argn refer to the parameters of another function.
  belongingmethod = a.IsValid() ? &a : nullptr;
  argn = -1;
  type = G__TypeInfo();
}

int G__MethodArgInfo::IsValid() {
  // The method is checked again on each call, so the parameters become invalid as soon as their
  // function is gone.
  return belongingmethod && belongingmethod->IsValid() && argn >= 0 && argn < belongingmethod->NArg() ? 1 : 0;
}

const char* G__MethodArgInfo::Name() {
  if (!IsValid()) return nullptr;
  return belongingmethod->handle->paramname[belongingmethod->index][argn];
}

const char* G__MethodArgInfo::DefaultValue() {
  // Shared by all objects and overwritten by the next call; GetPrototype appends the text before
  // it asks for another.
  static char buffer[G__ONELINE];
  if (!IsValid()) return nullptr;
  const char* text = belongingmethod->handle->paramdefaulttext[belongingmethod->index][argn];
  if (!text) return nullptr;
  // The reader keeps the blanks around the text; the default is the expression itself.
  std::string value = text;
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  return G__reflect_keep(buffer, sizeof buffer, value);
}

long G__MethodArgInfo::Property() {
  if (!IsValid()) return 0;
  const G__functable* t = belongingmethod->handle;
  const long i = belongingmethod->index;
  long word = 0;
  // As with return types, an upper-case letter means a pointer. In paramconst, bit 1 marks a
  // constant and bit 4 a constant pointer.
  if (G__isupperletter(t->paramtype[i][argn])) word |= G__BIT_ISPOINTER;
  if (t->paramdefault[i][argn]) word |= G__BIT_ISDEFAULT;
  if (G__isparamreference(t->paramreftype[i][argn])) word |= G__BIT_ISREFERENCE;
  if (t->paramconst[i][argn] & 1) word |= G__BIT_ISCONSTANT;
  if (t->paramconst[i][argn] & 4) word |= G__BIT_ISPCONSTANT;
  return word;
}

int G__MethodArgInfo::Next() {
  // Init leaves argn at -1, so the first call arrives at parameter 0. Past the last one argn lies
  // outside the count, IsValid fails and type keeps the last parameter's value.
  ++argn;
  if (!IsValid()) return 0;
  const G__functable* t = belongingmethod->handle;
  const long i = belongingmethod->index;
  type.SetType(t->paramtype[i][argn], t->paramtagnum[i][argn], t->paramtypenum[i][argn],
               t->paramreftype[i][argn], t->paramconst[i][argn]);
  return 1;
}

// ---- Functions named by text --------------------------------------------------------

namespace {

bool findNamed(const char* funcname, const char* param, G__MethodInfo* found, std::string* func) {
  std::string cls;
  splitScoped(funcname, &cls, func);
  G__ClassInfo scope;
  if (!cls.empty()) scope.Init(cls.c_str());
  if (*func == "*") return false;
  long offset = 0;
  *found = scope.GetMethod(func->c_str(), param, &offset);
  if (found->IsValid()) return true;
  G__fprinterr(G__errstream, "Attention lien #pragma , fonction %s(%s) non trouvée", func->c_str(), param ? param : "");
  G__printlinenum();
  return false;
}

}  // namespace

int G__SetGlobalcomp(char* funcname, char* param, int globalcomp) {
  std::string cls, func;
  splitScoped(funcname, &cls, &func);
  // "A::*" sets the link mark on the functions of A that the walk reaches. This form returns 0
  // even when the class is not valid; only a single name that is not found returns 1.
  if (func == "*") {
    G__ClassInfo scope;
    if (!cls.empty()) scope.Init(cls.c_str());
    if (scope.IsValid()) {
      G__MethodInfo m(scope);
      while (m.Next()) m.SetGlobalcomp(globalcomp);
    }
    return 0;
  }
  G__MethodInfo m;
  if (!findNamed(funcname, param, &m, &func)) return 1;
  m.SetGlobalcomp(globalcomp);
  return 0;
}

int G__ForceBytecodecompilation(char* funcname, char* param) {
  std::string func;
  G__MethodInfo m;
  if (!findNamed(funcname, param, &m, &func)) return 1;
  // Compiled at the level that compiles whole functions, whatever came of earlier tries;
  // a function that does not compile keeps running interpreted, which is no error.
  const int level = G__optimizelevel, levelset = G__optimizelevelset;
  G__optimizelevel = G__optimizelevelset = 4;
  // compileWhole tests neither the status nor the optimize level; those tests stand in its other
  // callers. That is why an entry marked 2 by an earlier refusal is tried again here.
  compileWhole(m.ifunc(), m.Index());
  G__optimizelevel = level;
  G__optimizelevelset = levelset;
  return 0;
}
