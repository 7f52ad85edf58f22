// The dictionary of the reflection interface, run by "#pragma setertti": it registers
// the reflection classes with their members, the enumerations, four typedefs, the
// property-bit macros and five global functions, so that scripts can use them.
#include <cstdio>
#include <cstring>
#include <string>

#include "api/Api.h"
#include "api/apidict.h"
#include "api/binder.h"
#include "api/dictsetup.h"
#include "api/dictstdstruct.h"
#include "api/namehooks.h"
#include "exec/p2f.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "storage/tables.h"

namespace {

using G__bind::Tag;

// A record holds a name as scripts spell it, its kind ('c' class, 's' struct, 'e' enumeration) and
// its number in the tag table, where -1 means not looked up yet. Nested enumerations carry their
// scope in the name, as in G__TokenInfo::G__TokenType.
G__linked_taginfo tagFriendtag = {"G__friendtag", 's', -1};
G__linked_taginfo tagBytecode = {"G__bytecodefunc", 's', -1};
G__linked_taginfo tagMethodInfo = {"G__MethodInfo", 'c', -1};
G__linked_taginfo tagDataMemberInfo = {"G__DataMemberInfo", 'c', -1};
G__linked_taginfo tagFriendInfo = {"G__FriendInfo", 'c', -1};
G__linked_taginfo tagClassInfo = {"G__ClassInfo", 'c', -1};
G__linked_taginfo tagBaseClassInfo = {"G__BaseClassInfo", 'c', -1};
G__linked_taginfo tagTypeInfo = {"G__TypeInfo", 'c', -1};
G__linked_taginfo tagMethodArgInfo = {"G__MethodArgInfo", 'c', -1};
G__linked_taginfo tagErrorCode = {"G__DataMemberInfo::error_code", 'e', -1};
G__linked_taginfo tagCallFunc = {"G__CallFunc", 'c', -1};
G__linked_taginfo tagTypedefInfo = {"G__TypedefInfo", 'c', -1};
G__linked_taginfo tagTokenInfo = {"G__TokenInfo", 'c', -1};
G__linked_taginfo tagTokenType = {"G__TokenInfo::G__TokenType", 'e', -1};
G__linked_taginfo tagTokenProperty = {"G__TokenInfo::G__TokenProperty", 'e', -1};
G__linked_taginfo tagSourceFileInfo = {"G__SourceFileInfo", 'c', -1};
G__linked_taginfo tagIncludePathInfo = {"G__IncludePathInfo", 'c', -1};

// The setup walks this list three times: to clear the numbers, to look them up again on a repeated
// run, and to enter the members. A record left out of it would keep a stale number and its class
// would stay without members, so a new record belongs here as well as in registerTags.
G__linked_taginfo* const allTags[] = {
    &tagFriendtag,   &tagBytecode,      &tagMethodInfo,   &tagDataMemberInfo, &tagFriendInfo,  &tagClassInfo,
    &tagBaseClassInfo, &tagTypeInfo,    &tagMethodArgInfo, &tagErrorCode,     &tagCallFunc,    &tagTypedefInfo,
    &tagTokenInfo,   &tagTokenType,     &tagTokenProperty, &tagSourceFileInfo, &tagIncludePathInfo};

// Goes through the lookup instead of reading the field, because the field is -1 after the reset at
// the start of the setup. The first call for a record fills in its number.
int tagnum(G__linked_taginfo* t) { return G__get_linked_tagnum(t); }

using G__bind::ctor;
using G__bind::dtor;
using G__bind::fn;
using G__bind::nameHash;

// Member routines with defaults, which the binder does not fill in.
int validArrayIndex(G__value* result7, const char*, G__param* libp, int) {
  // The object a member is called on does not come in libp: the interpreter keeps its address as
  // the current struct offset, and the routine must read it from there.
  auto* self = reinterpret_cast<G__DataMemberInfo*>(G__getstructoffset());
  // paran counts the arguments the script really wrote. A missing one becomes null here, the same
  // default that the parameter text at the registration declares, so the two have to be changed
  // together.
  int* errnum = libp->paran > 0 ? reinterpret_cast<int*>(G__int(libp->para[0])) : nullptr;
  char** errstr = libp->paran > 1 ? reinterpret_cast<char**>(G__int(libp->para[1])) : nullptr;
  char* text = nullptr;
  // The error text lands in the local pointer first, so the script's variable receives only the
  // copied block made below. If the script gave no errstr, null is passed on and no text is asked
  // for. If the call sets no text, the script's pointer becomes null.
  const char* r = self->ValidArrayIndex(errnum, errstr ? &text : nullptr);
  // The error text goes to the script as a block it may read.
  if (errstr) *errstr = reinterpret_cast<char*>(G__bind::scriptText(text));
  // A null result stays null, since scriptText returns 0 for it. Equal texts share one block, so
  // scripts have to treat the returned characters as read-only.
  G__letint(result7, 'C', G__bind::scriptText(r));
  return 1;
}

// Serves calls with one or two arguments. With SetArgArray(p) paran is 1, so n becomes -1; with
// SetArgArray(p, 3) it becomes 3. The -1 repeats the default written in the parameter text in
// callFuncMembers.
int setArgArray(G__value* result7, const char*, G__param* libp, int) {
  auto* self = reinterpret_cast<G__CallFunc*>(G__getstructoffset());
  long* p = libp->paran > 0 ? reinterpret_cast<long*>(G__int(libp->para[0])) : nullptr;
  // The script's value arrives as a long and is narrowed to the int that narg is declared as.
  const int n = libp->paran > 1 ? static_cast<int>(G__int(libp->para[1])) : -1;
  self->SetArgArray(p, n);
  // The member returns nothing, so the result is set to the null value rather than left with what
  // it held before.
  G__setnull(result7);
  return 1;
}

// Also acts as the default constructor: with no argument paran is 0 and pin is null, which matches
// the default 0 in its registration.
int friendCtor(G__value* result7, const char*, G__param* libp, int) {
  G__friendtag* pin = libp->paran > 0 ? reinterpret_cast<G__friendtag*>(G__int(libp->para[0])) : nullptr;
  // The interpreter may hand over the address where the object has to be built. Zero or G__PVOID
  // means there is none, and the object is then allocated with new.
  const long at = G__getgvp();
  // The global placement form is used for a given address, so no memory is allocated in that case
  // and the storage stays with whoever supplied it.
  G__FriendInfo* object = at && at != G__PVOID ? ::new (reinterpret_cast<void*>(at)) G__FriendInfo(pin) : new G__FriendInfo(pin);
  G__letint(result7, 'u', reinterpret_cast<long>(object));
  // The letter 'u' only says that the value is a class object; without the tag number the
  // interpreter could not tell which class it is.
  result7->tagnum = tagnum(&tagFriendInfo);
  return 1;
}

// Picks one overload by its exact signature. An overloaded name such as &C::Init has no single
// type and cannot be a template argument by itself, so the cast is required wherever a class has
// several members of that name.
#define M(C, name, sig) static_cast<sig>(&C::name)

void classInfoMembers() {
  using C = G__ClassInfo;
  // Opens the member table of this class. The ctor, fn and dtor calls that follow name no table,
  // so they enter into the open one until G__tag_memfunc_reset closes it. The other member
  // functions below keep the same bracket, and an entry outside it would not land in its class.
  G__tag_memfunc_setup(tagnum(&tagClassInfo));
  ctor<C>("G__ClassInfo");
  fn<M(C, Init, void (C::*)())>("Init");
  // The template arguments after the class are the constructor's parameter types, and the braces
  // give the parameter names in the same order. Both lists need the same length.
  ctor<C, const char*>("G__ClassInfo", {"classname"});
  fn<M(C, Init, void (C::*)(const char*))>("Init", {"classname"});
  ctor<C, int>("G__ClassInfo", {"tagnumin"});
  fn<M(C, Init, void (C::*)(int))>("Init", {"tagnumin"});
  fn<&C::operator==>("operator==", {"a"});
  fn<&C::operator!=>("operator!=", {"a"});
  fn<&C::Name>("Name");
  fn<&C::Fullname>("Fullname");
  fn<&C::Title>("Title");
  fn<&C::Size>("Size");
  fn<&C::Property>("Property");
  fn<&C::NDataMembers>("NDataMembers");
  fn<&C::NMethods>("NMethods");
  // Both forms share one name in the script, which chooses between them by argument type: a class
  // name as text or a G__ClassInfo object.
  fn<M(C, IsBase, long (C::*)(const char*))>("IsBase", {"classname"});
  fn<M(C, IsBase, long (C::*)(C&))>("IsBase", {"a"});
  fn<&C::Tagnum>("Tagnum");
  fn<&C::EnclosingClass>("EnclosingClass");
  fn<&C::EnclosingSpace>("EnclosingSpace");
  fn<&C::SetGlobalcomp>("SetGlobalcomp", {"globalcomp"});
  fn<&C::SetProtectedAccess>("SetProtectedAccess", {"protectedaccess"});
  fn<&C::IsValid>("IsValid");
  fn<&C::IsLoaded>("IsLoaded");
  fn<&C::SetFilePos>("SetFilePos", {"fname"});
  fn<&C::Next>("Next");
  fn<&C::Linkage>("Linkage");
  fn<&C::FileName>("FileName");
  fn<&C::LineNumber>("LineNumber");
  fn<&C::IsTmplt>("IsTmplt");
  fn<&C::TmpltName>("TmpltName");
  fn<&C::TmpltArg>("TmpltArg");
  fn<&C::SetDefFile>("SetDefFile", {"deffilein"});
  fn<&C::SetDefLine>("SetDefLine", {"deflinein"});
  fn<&C::SetImpFile>("SetImpFile", {"impfilein"});
  fn<&C::SetImpLine>("SetImpLine", {"implinein"});
  fn<&C::SetVersion>("SetVersion", {"versionin"});
  fn<&C::DefFile>("DefFile");
  fn<&C::DefLine>("DefLine");
  fn<&C::ImpFile>("ImpFile");
  fn<&C::ImpLine>("ImpLine");
  fn<&C::Version>("Version");
  // Three entries for one name: a single object, an array of n objects, and an object in a given
  // arena. The casts tell them apart at compile time, the argument types do so in the script.
  fn<M(C, New, void* (C::*)())>("New");
  fn<M(C, New, void* (C::*)(int))>("New", {"n"});
  fn<M(C, New, void* (C::*)(void*))>("New", {"arena"});
  fn<&C::InstanceCount>("InstanceCount");
  fn<&C::ResetInstanceCount>("ResetInstanceCount");
  fn<&C::IncInstanceCount>("IncInstanceCount");
  fn<&C::HeapInstanceCount>("HeapInstanceCount");
  fn<&C::IncHeapInstanceCount>("IncHeapInstanceCount");
  fn<&C::ResetHeapInstanceCount>("ResetHeapInstanceCount");
  fn<&C::FrameworkFlag>("FrameworkFlag");
  fn<&C::GetInterfaceMethod>("GetInterfaceMethod", {"fname", "arg", "poffset"});
  fn<&C::GetMethod>("GetMethod", {"fname", "arg", "poffset"});
  fn<&C::GetDataMember>("GetDataMember", {"name", "poffset"});
  fn<&C::HasMethod>("HasMethod", {"fname"});
  fn<&C::HasDataMember>("HasDataMember", {"name"});
  fn<&C::HasDefaultConstructor>("HasDefaultConstructor");
  fn<&C::ClassProperty>("ClassProperty");
  // The copy constructor is entered explicitly, as in the other classes here, so that scripts can
  // initialise one object from another through the compiled code.
  ctor<C, const C&>("G__ClassInfo", {"a"});
  dtor<C>("~G__ClassInfo");
  G__tag_memfunc_reset();
}

void baseClassInfoMembers() {
  using C = G__BaseClassInfo;
  G__tag_memfunc_setup(tagnum(&tagBaseClassInfo));
  // No constructor without arguments is entered: a script has to give the class whose bases it
  // wants to walk.
  ctor<C, G__ClassInfo&>("G__BaseClassInfo", {"a"});
  // Needs no cast although G__ClassInfo has several Init members: the single Init declared in the
  // derived class hides them.
  fn<&C::Init>("Init", {"a"});
  fn<&C::Offset>("Offset");
  fn<&C::Property>("Property");
  fn<&C::IsValid>("IsValid");
  fn<&C::Next>("Next");
  ctor<C, const C&>("G__BaseClassInfo", {"a"});
  dtor<C>("~G__BaseClassInfo");
  G__tag_memfunc_reset();
}

void typeInfoMembers() {
  using C = G__TypeInfo;
  G__tag_memfunc_setup(tagnum(&tagTypeInfo));
  ctor<C, const char*>("G__TypeInfo", {"typenamein"});
  ctor<C>("G__TypeInfo");
  // One Init only, so the plain address is enough. The same holds for New below, which has three
  // overloads in G__ClassInfo but one here.
  fn<&C::Init>("Init", {"typenamein"});
  fn<&C::operator==>("operator==", {"a"});
  fn<&C::operator!=>("operator!=", {"a"});
  fn<&C::Name>("Name");
  fn<&C::TrueName>("TrueName");
  fn<&C::Size>("Size");
  fn<&C::Property>("Property");
  fn<&C::IsValid>("IsValid");
  fn<&C::New>("New");
  fn<&C::Typenum>("Typenum");
  fn<&C::Type>("Type");
  ctor<C, const C&>("G__TypeInfo", {"a"});
  dtor<C>("~G__TypeInfo");
  G__tag_memfunc_reset();
}

void methodInfoMembers() {
  using C = G__MethodInfo;
  G__tag_memfunc_setup(tagnum(&tagMethodInfo));
  ctor<C>("G__MethodInfo");
  ctor<C, G__ClassInfo&>("G__MethodInfo", {"a"});
  fn<M(C, Init, void (C::*)())>("Init");
  fn<M(C, Init, void (C::*)(G__ClassInfo&))>("Init", {"a"});
  // This overload and the next one take the same kinds of values in a different order, the class
  // pointer last here and first there. Signature and name list must be kept in step, or the wrong
  // names would be attached to the parameters.
  fn<M(C, Init, void (C::*)(long, long, G__ClassInfo*))>("Init", {"handlein", "indexin", "belongingclassin"});
  fn<M(C, Init, void (C::*)(G__ClassInfo*, long, long))>("Init", {"belongingclassin", "funcpage", "indexin"});
  fn<&C::Name>("Name");
  fn<&C::Title>("Title");
  fn<&C::Type>("Type");
  fn<&C::Property>("Property");
  fn<&C::NArg>("NArg");
  fn<&C::NDefaultArg>("NDefaultArg");
  fn<&C::HasVarArgs>("HasVarArgs");
  fn<&C::InterfaceMethod>("InterfaceMethod");
  fn<&C::GetLocalVariable>("GetLocalVariable");
  fn<&C::PointerToFunc>("PointerToFunc");
  fn<&C::MemberOf>("MemberOf");
  fn<&C::SetGlobalcomp>("SetGlobalcomp", {"globalcomp"});
  fn<&C::IsValid>("IsValid");
  fn<&C::SetFilePos>("SetFilePos", {"fname"});
  fn<&C::Next>("Next");
  fn<&C::FileName>("FileName");
  fn<&C::LineNumber>("LineNumber");
  fn<&C::Size>("Size");
  fn<&C::IsBusy>("IsBusy");
  fn<&C::FilePointer>("FilePointer");
  fn<&C::FilePosition>("FilePosition");
  fn<&C::GetPrototype>("GetPrototype");
  fn<&C::GetMangledName>("GetMangledName");
  // Unlike most entries here, this one takes two texts, and the names in braces follow their
  // order: the file first, then the function.
  fn<&C::LoadDLLDirect>("LoadDLLDirect", {"filename", "funcname"});
  ctor<C, const C&>("G__MethodInfo", {"a"});
  dtor<C>("~G__MethodInfo");
  G__tag_memfunc_reset();
}

// Enters the enumerators of the nested enumeration as variables of the enclosing class, so that
// scripts write G__DataMemberInfo::NOT_DEF. It runs when the setup calls G__runmemvarsetup for
// this class, not when it is passed to G__tagtable_setup.
void dataMemberInfoVariables() {
  G__tag_memvar_setup(tagnum(&tagDataMemberInfo));
  const int e = tagnum(&tagErrorCode);
  // Name and value travel in one text: "NOT_DEF=2" gives the constant NOT_DEF the value 2.
  // G__PVOID stands in for an address because an enumerator has no storage. The numbers are
  // written out by hand, so a change to the enumeration has to be repeated here.
  for (const char* text : {"VALID=0", "NOT_INT=1", "NOT_DEF=2", "IS_PRIVATE=3", "UNKNOWN=4"})
    G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'i', 0, 1, e, -1, -2, 1, text, 0, nullptr);
  G__tag_memvar_reset();
}

void dataMemberInfoMembers() {
  using C = G__DataMemberInfo;
  G__tag_memfunc_setup(tagnum(&tagDataMemberInfo));
  ctor<C>("G__DataMemberInfo");
  ctor<C, G__ClassInfo&>("G__DataMemberInfo", {"a"});
  fn<M(C, Init, void (C::*)())>("Init");
  fn<M(C, Init, void (C::*)(G__ClassInfo&))>("Init", {"a"});
  fn<M(C, Init, void (C::*)(long, long, G__ClassInfo*))>("Init", {"handlein", "indexin", "belongingclassin"});
  fn<&C::Name>("Name");
  fn<&C::Title>("Title");
  fn<&C::Type>("Type");
  fn<&C::Property>("Property");
  fn<&C::Offset>("Offset");
  fn<&C::Bitfield>("Bitfield");
  fn<&C::ArrayDim>("ArrayDim");
  fn<&C::MaxIndex>("MaxIndex", {"dim"});
  fn<&C::MemberOf>("MemberOf");
  fn<&C::SetGlobalcomp>("SetGlobalcomp", {"globalcomp"});
  fn<&C::IsValid>("IsValid");
  fn<&C::SetFilePos>("SetFilePos", {"fname"});
  fn<&C::Next>("Next");
  // Entered by hand because both parameters have defaults. The text holds six fields per
  // parameter: in "I - - 0 0 errnum" the type is I (pointer to int), the default is 0 and the name
  // is errnum. The count 2 before it must match the number of such groups.
  G__memfunc_setup("ValidArrayIndex", nameHash("ValidArrayIndex"), validArrayIndex, 'C', -1, -1, 0, 2, 1, 1, 1,
                   "I - - 0 0 errnum C - - 2 0 errstr", nullptr, nullptr, 0);
  fn<&C::FileName>("FileName");
  fn<&C::LineNumber>("LineNumber");
  ctor<C, const C&>("G__DataMemberInfo", {"a"});
  dtor<C>("~G__DataMemberInfo");
  G__tag_memfunc_reset();
}

void friendInfoMembers() {
  using C = G__FriendInfo;
  G__tag_memfunc_setup(tagnum(&tagFriendInfo));
  // The constructor is entered by hand for its default argument. In the parameter text U
  // 'G__friendtag' is a pointer to that struct, 0 its default and pin its name. One entry covers
  // G__FriendInfo() and G__FriendInfo(pin).
  G__memfunc_setup("G__FriendInfo", nameHash("G__FriendInfo"), friendCtor, 'i', tagnum(&tagFriendInfo), -1, 0, 1, 1, 1, 0,
                   "U 'G__friendtag' - 0 0 pin", nullptr, nullptr, 0);
  fn<&C::Init>("Init", {"pin"});
  fn<&C::FriendOf>("FriendOf");
  fn<&C::Next>("Next");
  fn<&C::IsValid>("IsValid");
  ctor<C, const C&>("G__FriendInfo", {"a"});
  dtor<C>("~G__FriendInfo");
  G__tag_memfunc_reset();
}

void methodArgInfoMembers() {
  using C = G__MethodArgInfo;
  G__tag_memfunc_setup(tagnum(&tagMethodArgInfo));
  fn<&C::Init>("Init", {"a"});
  // The argument list of a method is walked from a G__MethodInfo, so that is what the constructor
  // and Init take.
  ctor<C, G__MethodInfo&>("G__MethodArgInfo", {"a"});
  fn<&C::Name>("Name");
  fn<&C::Type>("Type");
  fn<&C::Property>("Property");
  fn<&C::DefaultValue>("DefaultValue");
  fn<&C::ArgOf>("ArgOf");
  fn<&C::IsValid>("IsValid");
  fn<&C::Next>("Next");
  ctor<C>("G__MethodArgInfo");
  ctor<C, const C&>("G__MethodArgInfo", {"a"});
  dtor<C>("~G__MethodArgInfo");
  G__tag_memfunc_reset();
}

void callFuncMembers() {
  using C = G__CallFunc;
  G__tag_memfunc_setup(tagnum(&tagCallFunc));
  ctor<C>("G__CallFunc");
  fn<&C::Init>("Init");
  // SetFunc has three entries: by class, name and argument text, by interface routine, and by
  // G__MethodInfo. SetFuncProto is a separate name and needs no cast.
  fn<M(C, SetFunc, void (C::*)(G__ClassInfo*, const char*, const char*, long*))>("SetFunc", {"cls", "fname", "args", "poffset"});
  fn<&C::SetFuncProto>("SetFuncProto", {"cls", "fname", "argtype", "poffset"});
  fn<M(C, SetFunc, void (C::*)(G__InterfaceMethod))>("SetFunc", {"f"});
  fn<M(C, SetFunc, void (C::*)(G__MethodInfo))>("SetFunc", {"m"});
  fn<&C::SetBytecode>("SetBytecode", {"bc"});
  fn<&C::IsValid>("IsValid");
  // The parameter p has "-" in the default field, meaning none, while narg has -1. Changing that
  // default here alone would have no effect on the call, because setArgArray fills in its own -1.
  G__memfunc_setup("SetArgArray", nameHash("SetArgArray"), setArgArray, 'y', -1, -1, 0, 2, 1, 1, 0,
                   "L - - 0 - p i - - 0 -1 narg", nullptr, nullptr, 0);
  fn<&C::ResetArg>("ResetArg");
  // Only the long and double forms are entered under this name; the cast selects them, and a
  // script's argument is matched against these two.
  fn<M(C, SetArg, void (C::*)(long))>("SetArg", {"l"});
  fn<M(C, SetArg, void (C::*)(double))>("SetArg", {"d"});
  fn<&C::Exec>("Exec", {"pobject"});
  fn<&C::ExecInt>("ExecInt", {"pobject"});
  fn<&C::ExecDouble>("ExecDouble", {"pobject"});
  fn<&C::InterfaceMethod>("InterfaceMethod");
  fn<&C::SetArgs>("SetArgs", {"args"});
  fn<&C::GetMethodInfo>("GetMethodInfo");
  ctor<C, const C&>("G__CallFunc", {"a"});
  dtor<C>("~G__CallFunc");
  G__tag_memfunc_reset();
}

void typedefInfoMembers() {
  using C = G__TypedefInfo;
  G__tag_memfunc_setup(tagnum(&tagTypedefInfo));
  ctor<C>("G__TypedefInfo");
  fn<M(C, Init, void (C::*)())>("Init");
  ctor<C, const char*>("G__TypedefInfo", {"typenamein"});
  fn<M(C, Init, void (C::*)(const char*))>("Init", {"typenamein"});
  // Init and the constructors come in matching pairs: nothing, a type name or a type number.
  ctor<C, int>("G__TypedefInfo", {"typenumin"});
  fn<M(C, Init, void (C::*)(int))>("Init", {"typenumin"});
  fn<&C::EnclosingClassOfTypedef>("EnclosingClassOfTypedef");
  fn<&C::Title>("Title");
  fn<&C::SetGlobalcomp>("SetGlobalcomp", {"globalcomp"});
  fn<&C::IsValid>("IsValid");
  fn<&C::SetFilePos>("SetFilePos", {"fname"});
  fn<&C::Next>("Next");
  fn<&C::FileName>("FileName");
  fn<&C::LineNumber>("LineNumber");
  ctor<C, const C&>("G__TypedefInfo", {"a"});
  dtor<C>("~G__TypedefInfo");
  G__tag_memfunc_reset();
}

// Two enumerations share the member table of G__TokenInfo. Their enumerators differ in the tag
// number passed along, which is how a script value gets the right enumeration type.
void tokenInfoVariables() {
  G__tag_memvar_setup(tagnum(&tagTokenInfo));
  const int type = tagnum(&tagTokenType);
  // The texts carry the values, so "t_enum=4" makes the constant 4. They have to agree with the
  // numbering of the enumeration in the class.
  for (const char* text : {"t_invalid=0", "t_class=1", "t_typedef=2", "t_fundamental=3", "t_enum=4", "t_memberfunc=5",
                           "t_globalfunc=6", "t_datamember=7", "t_local=8", "t_global=9", "t_enumelement=10"})
    G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'i', 0, 1, type, -1, -2, 1, text, 0, nullptr);
  // The second group restarts at 0, so p_type and t_class both have the value 1 and differ only in
  // their enumeration type.
  const int prop = tagnum(&tagTokenProperty);
  for (const char* text : {"p_invalid=0", "p_type=1", "p_data=2", "p_func=3"})
    G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'i', 0, 1, prop, -1, -2, 1, text, 0, nullptr);
  G__tag_memvar_reset();
}

void tokenInfoMembers() {
  using C = G__TokenInfo;
  G__tag_memfunc_setup(tagnum(&tagTokenInfo));
  ctor<C>("G__TokenInfo");
  fn<&C::Init>("Init");
  fn<&C::MakeLocalTable>("MakeLocalTable", {"tag_scope", "fname", "paramtype"});
  fn<&C::Query>("Query", {"tag_scope", "func_scope", "preopr", "name", "postopr"});
  fn<&C::GetNextScope>("GetNextScope");
  ctor<C, const C&>("G__TokenInfo", {"a"});
  dtor<C>("~G__TokenInfo");
  G__tag_memfunc_reset();
}

void sourceFileInfoMembers() {
  using C = G__SourceFileInfo;
  G__tag_memfunc_setup(tagnum(&tagSourceFileInfo));
  ctor<C>("G__SourceFileInfo");
  ctor<C, int>("G__SourceFileInfo", {"filenin"});
  ctor<C, const char*>("G__SourceFileInfo", {"fname"});
  // Init is entered without argument and with a file name. The form with a file number is offered
  // through the constructor only.
  fn<M(C, Init, void (C::*)())>("Init");
  fn<M(C, Init, void (C::*)(const char*))>("Init", {"fname"});
  fn<&C::Name>("Name");
  fn<&C::Prepname>("Prepname");
  fn<&C::fp>("fp");
  fn<&C::MaxLine>("MaxLine");
  fn<&C::IncludedFrom>("IncludedFrom");
  fn<&C::Property>("Property");
  fn<&C::IsValid>("IsValid");
  fn<&C::Next>("Next");
  ctor<C, const C&>("G__SourceFileInfo", {"a"});
  dtor<C>("~G__SourceFileInfo");
  G__tag_memfunc_reset();
}

void includePathInfoMembers() {
  using C = G__IncludePathInfo;
  G__tag_memfunc_setup(tagnum(&tagIncludePathInfo));
  ctor<C>("G__IncludePathInfo");
  // This class has a single Init, hence no cast.
  fn<&C::Init>("Init");
  fn<&C::Name>("Name");
  fn<&C::Property>("Property");
  fn<&C::IsValid>("IsValid");
  fn<&C::Next>("Next");
  ctor<C, const C&>("G__IncludePathInfo", {"a"});
  dtor<C>("~G__IncludePathInfo");
  G__tag_memfunc_reset();
}

// Given to G__tagtable_setup for classes that show no data members to scripts. The enumerations
// pass null for both setup functions instead, as their enumerators are entered by the class around
// them.
void noMembers() {}

// This wrapper and the next pass their arguments on unchanged and return the interpreter's result.
// Their own signatures are what the binder reads to describe the functions to scripts.
int setGlobalcomp(char* funcname, char* param, int globalcomp) { return G__SetGlobalcomp(funcname, param, globalcomp); }
int forceBytecode(char* funcname, char* param) { return G__ForceBytecodecompilation(funcname, param); }

// A hook a script installs must be a function the interpreter knows (one of the script's,
// or a compiled one registered by a dictionary): any other address would be run as code.
bool knownHook(const void* f, const char* installer) {
  // Null passes the check and reaches the installer as given; only an address that is neither null
  // nor a known function is refused.
  if (!f || G__isfunctionp2f(reinterpret_cast<long>(f))) return true;
  // On refusal the error is reported under the name the script called, and false keeps the caller
  // from installing, so the hook set before stays in place.
  G__fprinterr(G__errstream, "Erreur: %s: 0x%lx n'est pas une fonction connue", installer, reinterpret_cast<long>(f));
  G__genericerror(nullptr);
  return false;
}
// The conversion to a plain address serves the check only; the installer receives the typed
// pointer. The two wrappers below work the same way for their own hook types.
void initGetSpecialObject(G__pMethodSpecialObject f) {
  if (knownHook(reinterpret_cast<const void*>(f), "G__InitGetSpecialObject")) G__InitGetSpecialObject(f);
}
void initGetSpecialValue(G__pMethodSpecialValue f) {
  if (knownHook(reinterpret_cast<const void*>(f), "G__InitGetSpecialValue")) G__InitGetSpecialValue(f);
}
void initUpdateClassInfo(G__pMethodUpdateClassInfo f) {
  if (knownHook(reinterpret_cast<const void*>(f), "G__InitUpdateClassInfo")) G__InitUpdateClassInfo(f);
}

// Ties C++ types to their tag records. The binder calls get only a C++ type such as C and no tag
// number, so this has to run before any member is entered. Pointers are stored, so numbers filled
// in later are seen through them too.
void registerTags() {
  G__bind::Tag<G__friendtag> = &tagFriendtag;
  G__bind::Tag<G__bytecodefunc> = &tagBytecode;
  G__bind::Tag<G__MethodInfo> = &tagMethodInfo;
  G__bind::Tag<G__DataMemberInfo> = &tagDataMemberInfo;
  G__bind::Tag<G__FriendInfo> = &tagFriendInfo;
  G__bind::Tag<G__ClassInfo> = &tagClassInfo;
  G__bind::Tag<G__BaseClassInfo> = &tagBaseClassInfo;
  G__bind::Tag<G__TypeInfo> = &tagTypeInfo;
  G__bind::Tag<G__MethodArgInfo> = &tagMethodArgInfo;
  G__bind::Tag<G__DataMemberInfo::error_code> = &tagErrorCode;
  G__bind::Tag<G__CallFunc> = &tagCallFunc;
  G__bind::Tag<G__TypedefInfo> = &tagTypedefInfo;
  G__bind::Tag<G__TokenInfo> = &tagTokenInfo;
  G__bind::Tag<G__TokenInfo::G__TokenType> = &tagTokenType;
  G__bind::Tag<G__TokenInfo::G__TokenProperty> = &tagTokenProperty;
  G__bind::Tag<G__SourceFileInfo> = &tagSourceFileInfo;
  G__bind::Tag<G__IncludePathInfo> = &tagIncludePathInfo;
}

}  // namespace

void G__cpp_setupG__API() {
  // Checks the setup revision before anything is entered in the tables.
  G__check_setup_version(G__SETUP_REVISION, "G__cpp_setupG__API");
  // The reflection header is found in the interpreter's own include folder.
  G__add_compiledheader("Api.h");
  // Drops numbers kept from an earlier run, so that tagnum() searches the tables again instead of
  // trusting an old position.
  for (G__linked_taginfo* t : allTags) t->tagnum = -1;
  registerTags();
  // A second run finds everything in place: the records are resolved again, nothing is
  // entered twice.
  if (G__bind::hasCompiledGlobal("G__SetGlobalcomp")) {
    // The marker function is entered near the end of the setup, after classes, typedefs and
    // macros, so finding it means those steps were done. Only a compiled entry counts:
    // hasCompiledGlobal wants file number -1 and an implementation, so a script's own function of
    // that name does not stop the setup.
    for (G__linked_taginfo* t : allTags) tagnum(t);
    return;
  }

  // Classes.
  tagnum(&tagFriendtag);
  // Like the struct before it, this one gets a tag number but no size or members. Scripts handle
  // both only through pointers, such as the pin of G__FriendInfo and the bc of SetBytecode.
  tagnum(&tagBytecode);
  // Records the size of the class and its two setup functions, variables first, then member
  // functions. They are not run here but in the loop further down, once the base classes are
  // linked.
  G__tagtable_setup(tagnum(&tagMethodInfo), sizeof(G__MethodInfo), -1, 0x8500, nullptr, noMembers, methodInfoMembers);
  G__tagtable_setup(tagnum(&tagDataMemberInfo), sizeof(G__DataMemberInfo), -1, 0x8500, nullptr, dataMemberInfoVariables,
                    dataMemberInfoMembers);
  G__tagtable_setup(tagnum(&tagFriendInfo), sizeof(G__FriendInfo), -1, 0x0900, nullptr, noMembers, friendInfoMembers);
  G__tagtable_setup(tagnum(&tagClassInfo), sizeof(G__ClassInfo), -1, 0x8500, nullptr, noMembers, classInfoMembers);
  G__tagtable_setup(tagnum(&tagBaseClassInfo), sizeof(G__BaseClassInfo), -1, 0x8400, nullptr, noMembers,
                    baseClassInfoMembers);
  G__tagtable_setup(tagnum(&tagTypeInfo), sizeof(G__TypeInfo), -1, 0x8500, nullptr, noMembers, typeInfoMembers);
  G__tagtable_setup(tagnum(&tagMethodArgInfo), sizeof(G__MethodArgInfo), -1, 0x8500, nullptr, noMembers,
                    methodArgInfoMembers);
  // An enumeration has size 0 and no setup functions here; its constants come from
  // dataMemberInfoVariables.
  G__tagtable_setup(tagnum(&tagErrorCode), 0, -1, 0, nullptr, nullptr, nullptr);
  G__tagtable_setup(tagnum(&tagCallFunc), sizeof(G__CallFunc), -1, 0x0500, nullptr, noMembers, callFuncMembers);
  G__tagtable_setup(tagnum(&tagTypedefInfo), sizeof(G__TypedefInfo), -1, 0x8500, nullptr, noMembers, typedefInfoMembers);
  G__tagtable_setup(tagnum(&tagTokenInfo), sizeof(G__TokenInfo), -1, 0x0500, nullptr, tokenInfoVariables, tokenInfoMembers);
  G__tagtable_setup(tagnum(&tagTokenType), 0, -1, 0, nullptr, nullptr, nullptr);
  G__tagtable_setup(tagnum(&tagTokenProperty), 0, -1, 0, nullptr, nullptr, nullptr);
  G__tagtable_setup(tagnum(&tagSourceFileInfo), sizeof(G__SourceFileInfo), -1, 0x8500, nullptr, noMembers,
                    sourceFileInfoMembers);
  G__tagtable_setup(tagnum(&tagIncludePathInfo), sizeof(G__IncludePathInfo), -1, 0x0500, nullptr, noMembers,
                    includePathInfoMembers);

  // Base classes, only the first time.
  G__TypedefInfo sample;
  // Measures where a base part lies inside a real object, in bytes. With the object at address
  // 1000 and the base part at 1008 the result is 8. The casts at the calls let the compiler apply
  // the true layout instead of an assumed one.
  auto offset = [&sample](auto* base) { return reinterpret_cast<char*>(base) - reinterpret_cast<char*>(&sample); };
  if (!G__getnumbaseclass(tagnum(&tagBaseClassInfo)))
    G__inheritance_setup(tagnum(&tagBaseClassInfo), tagnum(&tagClassInfo), 0L, 1, 1);
  // The distance is measured from the start of the G__TypedefInfo sample, so it is right for a
  // G__TypeInfo as long as that part lies at the front of the sample.
  if (!G__getnumbaseclass(tagnum(&tagTypeInfo)))
    G__inheritance_setup(tagnum(&tagTypeInfo), tagnum(&tagClassInfo), offset(static_cast<G__ClassInfo*>(static_cast<G__TypeInfo*>(&sample))), 1, 1);
  // Both bases are listed, the indirect one too. The last argument tells them apart: 1 for
  // G__TypeInfo, inherited directly, and 0 for G__ClassInfo, reached through it. One test covers
  // both, since they are entered together.
  if (!G__getnumbaseclass(tagnum(&tagTypedefInfo))) {
    G__inheritance_setup(tagnum(&tagTypedefInfo), tagnum(&tagTypeInfo), offset(static_cast<G__TypeInfo*>(&sample)), 1, 1);
    G__inheritance_setup(tagnum(&tagTypedefInfo), tagnum(&tagClassInfo), offset(static_cast<G__ClassInfo*>(&sample)), 1, 0);
  }

  // Typedefs.
  static const struct {
    // The name scripts use for the function pointer type.
    const char* name;
    // The C declaration as text, attached to the typedef as its comment.
    const char* comment;
  } typedefs[] = {
      {"G__InterfaceMethod", "int (*G__InterfaceMethod)(G__value*,G__CONST char*,struct G__param*,int);"},
      {"G__pMethodSpecialObject", "void *(*G__pMethodSpecialObject)(char *item,G__ClassInfo *typeinfo"},
      {"G__pMethodSpecialValue", "void (*G__pMethodSpecialValue)(char *item,G__TypeInfo *typeinfo"},
      {"G__pMethodUpdateClassInfo", "void (*G__pMethodUpdateClassInfo)(char *item,long tagnum);"},
  };
  for (const auto& t : typedefs) {
    // The letter 'Y' makes the type a pointer to void, so for scripts these function pointers are
    // plain addresses. That is why the hook installers check what they are given.
    G__search_typename2(t.name, 'Y', -1, 0, -1);
    // Takes no type name and works on the typedef just entered, so it must directly follow the
    // call above.
    G__setnewtype(-1, t.comment, 0);
  }

  // Members are entered now: calls through a base class search the base's table as it is.
  for (G__linked_taginfo* t : allTags) {
    // Runs the functions recorded by G__tagtable_setup, variables before member functions. Records
    // without setup functions go through the same loop.
    G__runmemvarsetup(tagnum(t));
    G__runmemfuncsetup(tagnum(t));
  }
  // A pointer to a member function is usually larger than a plain pointer, 16 bytes against 8 on
  // common 64-bit systems, so its size is measured. A size that is already set is kept.
  if (G__getsizep2memfunc() == 0) G__setsizep2memfunc(static_cast<int>(sizeof(&G__ClassInfo::Name)));
  // Macros.
  G__resetplocal();
  static const struct {
    const char* name;
    // Held as a long so that the property bits and the plain numbers fit one table; it is turned
    // into decimal text below.
    long value;
  } macros[] = {
      {"G__INFO_BUFLEN", 50}, {"G__INFO_TITLELEN", 256}, {"G__PROPERTY_H", 0},
      {"G__BIT_ISTAGNUM", G__BIT_ISTAGNUM}, {"G__BIT_ISCLASS", G__BIT_ISCLASS}, {"G__BIT_ISSTRUCT", G__BIT_ISSTRUCT},
      {"G__BIT_ISUNION", G__BIT_ISUNION}, {"G__BIT_ISENUM", G__BIT_ISENUM}, {"G__BIT_ISTYPEDEF", G__BIT_ISTYPEDEF},
      {"G__BIT_ISFUNDAMENTAL", G__BIT_ISFUNDAMENTAL}, {"G__BIT_ISABSTRACT", G__BIT_ISABSTRACT},
      {"G__BIT_ISVIRTUAL", G__BIT_ISVIRTUAL}, {"G__BIT_ISPUREVIRTUAL", G__BIT_ISPUREVIRTUAL},
      {"G__BIT_ISPUBLIC", G__BIT_ISPUBLIC}, {"G__BIT_ISPROTECTED", G__BIT_ISPROTECTED},
      {"G__BIT_ISPRIVATE", G__BIT_ISPRIVATE}, {"G__BIT_ISPOINTER", G__BIT_ISPOINTER}, {"G__BIT_ISARRAY", G__BIT_ISARRAY},
      {"G__BIT_ISSTATIC", G__BIT_ISSTATIC}, {"G__BIT_ISDEFAULT", G__BIT_ISDEFAULT},
      {"G__BIT_ISREFERENCE", G__BIT_ISREFERENCE}, {"G__BIT_ISDIRECTINHERIT", G__BIT_ISDIRECTINHERIT},
      {"G__BIT_ISCCOMPILED", G__BIT_ISCCOMPILED}, {"G__BIT_ISCPPCOMPILED", G__BIT_ISCPPCOMPILED},
      {"G__BIT_ISCOMPILED", G__BIT_ISCOMPILED}, {"G__BIT_ISBYTECODE", G__BIT_ISBYTECODE},
      {"G__BIT_ISCONSTANT", G__BIT_ISCONSTANT}, {"G__BIT_ISVIRTUALBASE", G__BIT_ISVIRTUALBASE},
      {"G__BIT_ISPCONSTANT", G__BIT_ISPCONSTANT}, {"G__BIT_ISGLOBALVAR", G__BIT_ISGLOBALVAR},
      {"G__BIT_ISLOCALVAR", G__BIT_ISLOCALVAR}, {"G__BIT_ISEXPLICIT", G__BIT_ISEXPLICIT},
      {"G__BIT_ISNAMESPACE", G__BIT_ISNAMESPACE}, {"G__CLS_VALID", G__CLS_VALID},
      {"G__CLS_HASEXPLICITCTOR", G__CLS_HASEXPLICITCTOR}, {"G__CLS_HASIMPLICITCTOR", G__CLS_HASIMPLICITCTOR},
      {"G__CLS_HASCTOR", G__CLS_HASCTOR}, {"G__CLS_HASDEFAULTCTOR", G__CLS_HASDEFAULTCTOR},
      {"G__CLS_HASEXPLICITDTOR", G__CLS_HASEXPLICITDTOR}, {"G__CLS_HASIMPLICITDTOR", G__CLS_HASIMPLICITDTOR},
      {"G__CLS_HASDTOR", G__CLS_HASDTOR}, {"G__CLS_HASVIRTUAL", G__CLS_HASVIRTUAL},
      {"G__CLS_ISABSTRACT", G__CLS_ISABSTRACT}, {"G__CLASSINFO_H", 0}, {"G__BaseClassInfo_H", 0},
      {"G__TYPEINFOX_H", 0}, {"G__METHODINFO_H", 0}, {"G__METHODARGINFO_H", 0}, {"G__DATAMEMBER_H", 0},
      {"G__CALLFUNC_H", 0}, {"G__TYPEDEFINFO_H", 0}, {"G__TOKENINFO_H", 0},
  };
  for (const auto& m : macros) {
    // The macro is entered in the same name=value form as the enumerators: G__INFO_BUFLEN with 50
    // becomes "G__INFO_BUFLEN=50". The string lives for one pass of the loop only.
    const std::string text = std::string(m.name) + "=" + std::to_string(m.value);
    // The type letter 'p' marks a macro constant, and G__PVOID again says that there is no storage
    // behind it.
    G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'p', 0, 0, -1, -1, -1, 1, text.c_str(), 1, nullptr);
  }
  // Ends the global variable section opened by G__resetplocal, before the functions are entered.
  G__resetglobalenv();

  // Global functions.
  G__lastifuncposition();
  // This entry is also the marker that the test at the start looks for. If its name changes, the
  // text given to hasCompiledGlobal has to change with it, or a second run would enter everything
  // again.
  fn<&setGlobalcomp>("G__SetGlobalcomp", {"funcname", "param", "globalcomp"});
  fn<&forceBytecode>("G__ForceBytecodecompilation", {"funcname", "param"});
  // The checking wrapper is entered under the installer's public name, so a script's call passes
  // through knownHook first. The same goes for the two entries below.
  fn<&initGetSpecialObject>("G__InitGetSpecialObject", {"pmethod"});
  fn<&initGetSpecialValue>("G__InitGetSpecialValue", {"pmethod"});
  fn<&initUpdateClassInfo>("G__InitUpdateClassInfo", {"pmethod"});
  // Closes the section of global functions opened by G__lastifuncposition.
  G__resetifuncposition();
}

// Compares the whole word, case included, so "setertti" matches and "SetErtti" does not. True
// means that the word was recognised and its setup was called; the setups return nothing, so it
// says nothing about their outcome.
bool G__builtindictionarypragma(const char* word) {
  // A null word counts as unknown; strcmp must not be given one.
  if (!word) return false;
  if (std::strcmp(word, "setertti") == 0) {
    G__cpp_setupG__API();
    return true;
  }
  if (std::strcmp(word, "setstream") == 0) {
    G__cpp_setupG__stream();
    return true;
  }
  if (std::strcmp(word, "setstdstruct") == 0) {
    G__c_setupG__stdstrct();
    return true;
  }
  return false;
}
