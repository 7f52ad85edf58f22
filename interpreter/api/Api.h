// The reflection interface of the interpreter: classes through which a compiled program
// (linked with libtavrin.so) or a script (through the built-in dictionary that
// "#pragma setertti" starts) inspects the interpreter's tables: classes and their bases,
// functions and their parameters, variables, types and typedefs, tokens, source files and
// include paths; and a prepared call that runs a function found by name.
//
// The objects own nothing in the tables. An object designating a class, function or
// variable that a roll-back or an unload removed reports itself invalid (IsValid 0) and
// answers with neutral values (null text, -1, 0); it never reads released storage.
#pragma once

#include "frontend/value.h"
#include "exec/functable.h"

#define G__EXPORT __attribute__((visibility("default")))

struct G__friendtag;
struct G__functable;
struct G__vartable;
struct G__bytecodefunc;
struct G__param;

typedef int (*G__InterfaceMethod)(G__value*, const char*, G__param*, int);

#define G__INFO_BUFLEN 50
#define G__INFO_TITLELEN 256

// Property words of the reflection classes.
#define G__BIT_ISTAGNUM 0x0000000f
#define G__BIT_ISCLASS 0x00000001
#define G__BIT_ISSTRUCT 0x00000002
#define G__BIT_ISUNION 0x00000004
#define G__BIT_ISENUM 0x00000008
#define G__BIT_ISTYPEDEF 0x00000010
#define G__BIT_ISFUNDAMENTAL 0x00000020
#define G__BIT_ISABSTRACT 0x00000040
#define G__BIT_ISVIRTUAL 0x00000080
#define G__BIT_ISPUREVIRTUAL 0x00000100
#define G__BIT_ISPUBLIC 0x00000200
#define G__BIT_ISPROTECTED 0x00000400
#define G__BIT_ISPRIVATE 0x00000800
#define G__BIT_ISPOINTER 0x00001000
#define G__BIT_ISARRAY 0x00002000
#define G__BIT_ISSTATIC 0x00004000
#define G__BIT_ISDEFAULT 0x00008000
#define G__BIT_ISREFERENCE 0x00010000
#define G__BIT_ISDIRECTINHERIT 0x00020000
#define G__BIT_ISCCOMPILED 0x00040000
#define G__BIT_ISCPPCOMPILED 0x00080000
#define G__BIT_ISCOMPILED 0x000c0000
#define G__BIT_ISBYTECODE 0x02000000
#define G__BIT_ISCONSTANT 0x00100000
#define G__BIT_ISVIRTUALBASE 0x00200000
#define G__BIT_ISPCONSTANT 0x00400000
#define G__BIT_ISGLOBALVAR 0x00800000
#define G__BIT_ISLOCALVAR 0x01000000
#define G__BIT_ISEXPLICIT 0x04000000
#define G__BIT_ISNAMESPACE 0x08000000

// Class-property words (G__ClassInfo::ClassProperty).
#define G__CLS_VALID 0x00000001
#define G__CLS_HASEXPLICITCTOR 0x00000010
#define G__CLS_HASIMPLICITCTOR 0x00000020
#define G__CLS_HASCTOR 0x00000030
#define G__CLS_HASDEFAULTCTOR 0x00000040
#define G__CLS_HASEXPLICITDTOR 0x00000100
#define G__CLS_HASIMPLICITDTOR 0x00000200
#define G__CLS_HASDTOR 0x00000300
#define G__CLS_HASVIRTUAL 0x00001000
#define G__CLS_ISABSTRACT 0x00002000

class G__MethodInfo;
class G__DataMemberInfo;

// One class, structure, union, enumeration or namespace of the class table, or none
// (tag -1, which method and member lookups take as the global scope).
class G__EXPORT G__ClassInfo {
 public:
  G__ClassInfo() { Init(); }
  explicit G__ClassInfo(const char* classname) { Init(classname); }
  explicit G__ClassInfo(int tagnumin) { Init(tagnumin); }
  G__ClassInfo(const G__ClassInfo&) = default;
  G__ClassInfo& operator=(const G__ClassInfo&) = default;
  virtual ~G__ClassInfo();

  void Init();
  void Init(const char* classname);
  void Init(int tagnumin);
  int operator==(const G__ClassInfo& a) const;
  int operator!=(const G__ClassInfo& a) const;

  const char* Name();
  const char* Fullname();
  const char* Title();
  int Size();
  long Property();
  int NDataMembers();
  int NMethods();
  long IsBase(const char* classname);
  long IsBase(G__ClassInfo& a);
  long Tagnum() const { return tagnum; }
  G__ClassInfo EnclosingClass();
  G__ClassInfo EnclosingSpace();
  void SetGlobalcomp(int globalcomp);
  void SetProtectedAccess(int protectedaccess);
  int IsValid();
  int IsLoaded();
  int SetFilePos(const char* fname);
  int Next();
  int Linkage();
  const char* FileName();
  int LineNumber();
  int IsTmplt();
  const char* TmpltName();
  const char* TmpltArg();

  void SetDefFile(char* deffilein);
  void SetDefLine(int deflinein);
  void SetImpFile(char* impfilein);
  void SetImpLine(int implinein);
  void SetVersion(int versionin);
  const char* DefFile();
  int DefLine();
  const char* ImpFile();
  int ImpLine();
  int Version();
  void* New();
  void* New(int n);
  void* New(void* arena);
  int InstanceCount();
  void ResetInstanceCount();
  void IncInstanceCount();
  int HeapInstanceCount();
  void IncHeapInstanceCount();
  void ResetHeapInstanceCount();
  int FrameworkFlag();

  G__InterfaceMethod GetInterfaceMethod(const char* fname, const char* arg, long* poffset);
  G__MethodInfo GetMethod(const char* fname, const char* arg, long* poffset);
  G__DataMemberInfo GetDataMember(const char* name, long* poffset);
  int HasMethod(const char* fname);
  int HasDataMember(const char* name);
  int HasDefaultConstructor();
  long ClassProperty();
  G__friendtag* GetFriendInfo();

 protected:
  // Points the object at a tag (or -1) and remembers the tag's creation serial.
  void SetTag(long tag);
  void CheckValidExtraInfo();

  long tagnum;
  long propertycache;
  unsigned long tagserial;  // creation serial of the tag when the object was positioned
};

// Walks the base classes of one class: direct and virtual bases, in list order.
class G__EXPORT G__BaseClassInfo : public G__ClassInfo {
 public:
  explicit G__BaseClassInfo(G__ClassInfo& a) : G__ClassInfo() { Init(a); }
  void Init(G__ClassInfo& a);
  long Offset();
  long Property();
  int IsValid();
  int Next();

 private:
  bool DerivedValid() const;

  long baseindex;
  long derivedtag;
  unsigned long derivedserial;
};

// One complete type: letter, tag, typedef, pointer level or reference kind, const flags.
class G__EXPORT G__TypeInfo : public G__ClassInfo {
 public:
  G__TypeInfo() : G__ClassInfo(), type(0), typenum(-1), reftype(0), isconst(0), typeserial(0) {}
  explicit G__TypeInfo(const char* typenamein) : G__TypeInfo() { Init(typenamein); }
  void Init(const char* typenamein);
  int operator==(const G__TypeInfo& a) const;
  int operator!=(const G__TypeInfo& a) const;
  const char* Name();
  const char* TrueName();
  int Size();
  long Property();
  int IsValid();
  void* New();
  int Typenum() const { return typenum; }
  int Type() const { return type; }
  int Reftype() const { return reftype; }
  int Isconst() const { return isconst; }
  // Sets every field from a table row (letter, tag, typedef, level, const flags).
  void SetType(int typein, int tagin, int typenumin, int reftypein, int isconstin);

 protected:
  // The typedef number when it still designates the typedef it was taken from, else -1.
  int LiveTypenum() const;

  int type;
  int typenum;
  int reftype;
  int isconst;
  unsigned long typeserial;
};

// One function of a function table (a member function or a global function).
class G__EXPORT G__MethodInfo {
 public:
  G__MethodInfo() { Init(); }
  explicit G__MethodInfo(G__ClassInfo& a) { Init(a); }
  G__MethodInfo(const G__MethodInfo&) = default;
  G__MethodInfo& operator=(const G__MethodInfo&) = default;
  ~G__MethodInfo();

  void Init();
  void Init(G__ClassInfo& a);
  void Init(long handlein, long indexin, G__ClassInfo* belongingclassin);
  void Init(G__ClassInfo* belongingclassin, long funcpage, long indexin);

  const char* Name();
  int Hash();
  G__functable* ifunc();
  long Index() const { return index; }
  const char* Title();
  G__TypeInfo* Type() { return &type; }
  long Property();
  int NArg();
  int NDefaultArg();
  int HasVarArgs();
  G__InterfaceMethod InterfaceMethod();
  G__bytecodefunc* GetBytecode();
  G__DataMemberInfo GetLocalVariable();
  void* PointerToFunc();
  G__ClassInfo* MemberOf();
  void SetGlobalcomp(int globalcomp);
  int IsValid();
  int SetFilePos(const char* fname);
  int Next();
  const char* FileName();
  FILE* FilePointer();
  int LineNumber();
  long FilePosition();
  int Size();
  int IsBusy();
  const char* GetPrototype();
  const char* GetMangledName();
  int LoadDLLDirect(const char* filename, const char* funcname);

 private:
  friend class G__MethodArgInfo;
  // Positions on a block of the chain of the owner (-1 global) and a slot of it.
  void Position(G__functable* block, long slot, long owner);
  // The block, when it still belongs to the live chain of its owner; else null.
  G__functable* LiveBlock() const;
  void CopyReturnType();

  G__functable* handle;
  long index;
  G__ClassInfo belonging;  // the class the function was found through; tag -1 global
  bool hasclass;
  G__TypeInfo type;
  long ownertag;           // tag whose function chain holds the block; -1 global chain
  unsigned long ownerserial;
  int slothash;            // name hash of the slot when positioned
};

// The parameters of one G__MethodInfo.
class G__EXPORT G__MethodArgInfo {
 public:
  G__MethodArgInfo() : argn(-1), belongingmethod(nullptr) {}
  explicit G__MethodArgInfo(G__MethodInfo& a) : argn(-1), belongingmethod(nullptr) { Init(a); }
  void Init(G__MethodInfo& a);
  const char* Name();
  G__TypeInfo* Type() { return &type; }
  long Property();
  const char* DefaultValue();
  G__MethodInfo* ArgOf() { return belongingmethod; }
  int IsValid();
  int Next();

 private:
  long argn;
  G__MethodInfo* belongingmethod;
  G__TypeInfo type;
};

// One variable of a variable table: a data member, a global or a local variable.
class G__EXPORT G__DataMemberInfo {
 public:
  enum error_code { VALID = 0, NOT_INT = 1, NOT_DEF = 2, IS_PRIVATE = 3, UNKNOWN = 4 };

  G__DataMemberInfo() { Init(); }
  explicit G__DataMemberInfo(G__ClassInfo& a) { Init(a); }
  G__DataMemberInfo(const G__DataMemberInfo&) = default;
  G__DataMemberInfo& operator=(const G__DataMemberInfo&) = default;
  ~G__DataMemberInfo();

  void Init();
  void Init(G__ClassInfo& a);
  void Init(long handlein, long indexin, G__ClassInfo* belongingclassin);

  const char* Name();
  const char* Title();
  G__TypeInfo* Type() { return &type; }
  long Property();
  long Offset();
  int Bitfield();
  int ArrayDim();
  int MaxIndex(int dim);
  G__ClassInfo* MemberOf();
  void SetGlobalcomp(int globalcomp);
  int IsValid();
  int SetFilePos(const char* fname);
  int Next();
  const char* ValidArrayIndex(int* errnum = nullptr, char** errstr = nullptr);
  const char* FileName();
  int LineNumber();

 private:
  void Position(G__vartable* block, long slot, long owner);
  G__vartable* LiveBlock() const;
  void CopyType();

  G__vartable* handle;
  long index;
  G__ClassInfo belonging;
  bool hasclass;
  G__TypeInfo type;
  long ownertag;  // -1 global chain, -2 a table given from outside (not checked), else tag
  unsigned long ownerserial;
  int slothash;
};

// Walks the typedef table.
class G__EXPORT G__TypedefInfo : public G__TypeInfo {
 public:
  G__TypedefInfo() { Init(); }
  explicit G__TypedefInfo(const char* typenamein) { Init(typenamein); }
  explicit G__TypedefInfo(int typenumin) { Init(typenumin); }
  void Init();
  void Init(const char* typenamein);
  void Init(int typenumin);
  G__ClassInfo EnclosingClassOfTypedef();
  const char* Title();
  void SetGlobalcomp(int globalcomp);
  int IsValid();
  int SetFilePos(const char* fname);
  int Next();
  const char* FileName();
  int LineNumber();
};

// A call of one function prepared once and run any number of times.
class G__EXPORT G__CallFunc {
 public:
  G__CallFunc();
  G__CallFunc(const G__CallFunc&) = default;
  G__CallFunc& operator=(const G__CallFunc&) = default;
  ~G__CallFunc();

  void Init();
  void SetFunc(G__InterfaceMethod f);
  void SetFunc(G__MethodInfo m);
  void SetFunc(G__ClassInfo* cls, const char* fname, const char* args, long* poffset);
  void SetFuncProto(G__ClassInfo* cls, const char* fname, const char* argtype, long* poffset);
  void SetBytecode(G__bytecodefunc* bc);
  int IsValid() { return method.IsValid(); }
  void SetArgArray(long* p, int narg = -1);
  void ResetArg() { para.paran = 0; }
  void SetArg(long l);
  void SetArg(double d);
  void SetArgs(const char* args);
  void Exec(void* pobject);
  long ExecInt(void* pobject);
  double ExecDouble(void* pobject);
  G__InterfaceMethod InterfaceMethod() { return pfunc; }
  G__MethodInfo GetMethodInfo() { return method; }
  int ExecInterpretedFunc(G__value* presult);
  void SetFuncType();

 private:
  // Appends one argument; false (after a report) past the argument limit.
  bool AddArg(const G__value& v, const char* text);
  // Runs the bound function with the collected arguments on the object.
  void Run(void* pobject);

  G__InterfaceMethod pfunc;
  G__value result;
  G__bytecodefunc* pbc;
  G__MethodInfo method;
  G__param para;
};

// Classifies a name met in a function's text.
class G__EXPORT G__TokenInfo {
 public:
  enum G__TokenType {
    t_invalid = 0, t_class, t_typedef, t_fundamental, t_enum, t_memberfunc, t_globalfunc,
    t_datamember, t_local, t_global, t_enumelement
  };
  enum G__TokenProperty { p_invalid = 0, p_type, p_data, p_func };

  G__TokenInfo() { Init(); }
  void Init();
  G__MethodInfo MakeLocalTable(G__ClassInfo& tag_scope, const char* fname, const char* paramtype);
  int Query(G__ClassInfo& tag_scope, G__MethodInfo& func_scope, const char* preopr,
            const char* name, const char* postopr);
  G__ClassInfo GetNextScope() { return nextscope; }
  G__TokenType GetTokenType() const { return tokentype; }
  G__TokenProperty GetTokenProperty() const { return tokenproperty; }

 private:
  G__TokenType tokentype;
  G__TokenProperty tokenproperty;
  G__MethodInfo methodscope;
  G__bytecodefunc* bytecode;
  G__vartable* localvar;
  G__ClassInfo glob;
  G__ClassInfo nextscope;
  G__TypeInfo tinfo;
};

// Walks the friend classes of one class.
class G__FriendInfo {
 public:
  explicit G__FriendInfo(G__friendtag* pin = nullptr) { Init(pin); }
  void Init(G__friendtag* pin) {
    friendtag = pin;
    cls.Init(pin ? static_cast<int>(pin->tagnum) : -1);
  }
  G__ClassInfo* FriendOf() { return &cls; }
  int Next() {
    if (!friendtag) return 0;
    friendtag = friendtag->next;
    cls.Init(friendtag ? static_cast<int>(friendtag->tagnum) : -1);
    return friendtag ? 1 : 0;
  }
  int IsValid() { return friendtag != nullptr; }

 private:
  G__friendtag* friendtag;
  G__ClassInfo cls;
};

// Walks the table of loaded source files.
class G__EXPORT G__SourceFileInfo {
 public:
  G__SourceFileInfo() : filen(-1) {}
  explicit G__SourceFileInfo(int filenin) : filen(filenin) {}
  explicit G__SourceFileInfo(const char* fname) : filen(-1) { Init(fname); }
  void Init() { filen = -1; }
  void Init(const char* fname);
  const char* Name();
  const char* Prepname();
  FILE* fp();
  int MaxLine();
  G__SourceFileInfo& IncludedFrom();
  long Property() { return 0; }
  int IsValid();
  int Next();
  int Filenum() const { return filen; }

 private:
  int filen;
};

// Walks the include-path list.
class G__EXPORT G__IncludePathInfo {
 public:
  G__IncludePathInfo() : pathindex(-1) {}
  void Init() { pathindex = -1; }
  const char* Name();
  long Property() { return 0; }
  int IsValid();
  int Next();

 private:
  long pathindex;
};

// Not part of the classes: marks of the dictionary generator and forced compilation.
int G__SetGlobalcomp(char* funcname, char* param, int globalcomp);
int G__ForceBytecodecompilation(char* funcname, char* param);
