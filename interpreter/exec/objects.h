// Class objects of C++ scripts: class bodies read from the source with their member
// functions, bases and layout; finding members through the bases; building and destroying
// objects (bases, members, constructor and destructor bodies); calling member functions
// with virtual dispatch; temporary objects; new and delete with a registry of the blocks
// that new made.
#pragma once

#include "exec/functable.h"
#include "frontend/value.h"
#include <string>

// Statement hooks: 1 when the statement was handled (the input is past it).
int G__classdefinition(const char* keyword);
int G__memberdefinition(const char* word);

// A data member of the class or of one of its bases; offset receives the member's object
// offset of the base part that holds it (0 for the class's own members). With the object's
// address, a virtual base is found where the whole object placed it.
G__vartable* G__findclassmember(int tagnum, const char* name, int* index, long* offset, long object = 0);
// Offset of the base part inside the derived class, -1 when base is not a base of derived;
// distance receives the derivation steps. With the address of the derived object, a virtual
// base is found where the whole object placed it.
long G__baseoffset(int derived, int base, int* distance = nullptr, bool publiconly = false, long object = 0);
// Says whether entry k of a compiled class's base list is a virtual base whose offset field
// holds the dictionary's routine that finds it in an object of the class: long routine(long).
void G__setbaseoffsetroutine(int tagnum, int entry, bool routine);
// Whether objects of the class may be made: false after a report for an abstract class
// (a pure virtual function without an override).
bool G__instantiable(int tagnum);
// Binds the reference member (slot of a class's member table) of the object at object to
// what the text designates; false after a report.
bool G__bindreferencemember(const G__vartable* table, int index, long object, const char* text);
// Whether the class declares a constructor.
bool G__hasconstructor(int tagnum);
// Whether an object of the class must be built (constructors, bases, members or a hidden
// word), not merely filled.
bool G__needsconstruction(int tagnum);

// Builds an object at an address with the given arguments (or a copy of an object of the
// same class for a single such argument); false after a report.
bool G__constructobject(int tagnum, long address, G__param* args);
// Destroys an object: destructor body, members, bases.
void G__destructobject(int tagnum, long address);
void G__destructarray(int tagnum, long address, long count);
// Destroys the first count elements built before a construction failed, keeping the
// pending exception or error of that failure.
void G__destroybuilt(int tagnum, long address, long count);
// Whether destroying an object of the class runs anything.
bool G__needsdestruction(int tagnum);
// Runs the member-and-base part of a constructor whose body follows; the input is just
// after the constructor's parameter list. Returns false after a report.
bool G__constructorprologue(int tagnum, long address);

// Calls a member function by name on an object; 1 when a function of that name was found.
// With virtualcall, a virtual function runs the override of the object's dynamic class.
// objectconst is 1 for a const object, 0 for another; -1: the object is const when it is
// the current object of a const member function.
int G__callmember(G__value* result, long object, int tagnum, const char* name, G__param* args, bool virtualcall,
                  int objectconst = -1);
// A virtual function (slot index of block) called on the part of its class at *object:
// the override of the object's dynamic class, with *object moved to the part of the class
// that defines it. Anything else is left as it is.
void G__virtualoverride(G__functable** block, int* index, long* object);
// A call of name inside a member function (the current object), of a qualified name
// "Class::name", or of a class name (a temporary object); 1 when handled.
int G__callinclassscope(G__value* result, const char* name, G__param* args);

// Operators on class objects: a member operator of the left object, else a function
// "operatorX(left, right)"; reported when neither exists.
G__value G__overloadoperator(int op, G__value left, G__value right);
// A member operator called with the given arguments ("operator[]", "operator()").
G__value G__objectoperator(const G__value& object, const char* name, G__value* args, int count);
// "obj->m" on an object of a class with operator->: the pointer it gives, through each
// object that operator-> returns in turn. False, after a report, when there is none;
// objects of classes without operator-> are left as they are.
bool G__arrowoperator(G__value* v);
// A class object as a built-in value through its one conversion operator to a type that
// is not a class; false when it has none (other values are left as they are).
bool G__tobuiltinvalue(G__value* v);
// The name of the class's one conversion operator to a type that is not a class ("operator
// double"); empty when it has none or more than one.
std::string G__builtinconversionname(int tagnum);

// Temporary objects: storage of a class object that no variable owns. It is destroyed at
// the end of the statement that made it, or when its frame ends.
// A named temporary is the storage of a by-value parameter: it is never moved from.
long G__newtempobject(int tagnum, bool named = false);
void G__destroytemps(int depth, bool statementonly);
bool G__istempobject(long address);
// The temporary is taken over by a variable or a caller: it is no longer destroyed here.
void G__taketempobject(long address, int newdepth);
void G__marktempstatement();
// Prints the temporary objects, newest first, after a heading (a script built-in).
void G__display_tempobject(const char* heading);
// The debugger's listing of the temporary objects, newest first.
void G__showtempobjects(FILE* out);
// The class of the whole object that holds the part of class tag at the address (the
// dynamic class of a polymorphic object); tag itself when it is not known.
int G__dynamictag(int tag, long address);
// The same, with the address of that whole object; false when the part has no hidden word
// that names its whole object (a class without virtual functions, a wild pointer).
bool G__wholeobject(int tag, long address, int* whole, long* top);

// A value of a class used to initialise storage of that class: moved from a temporary,
// else copied (copy constructor when the class has one).
bool G__initobjectfrom(int tagnum, long address, const G__value& value);

// "object = value" on a class object: the class's operator=, else the implicit copy
// assignment (bases and members one by one), else a converting constructor's temporary.
// 1 when done, 0 after a report.
int G__assignobject(long address, int tagnum, const G__value& value);

// new and delete.
G__value G__newoperator(const char* text);
int G__deleteoperator(const char* text, bool array);
void G__freenewblocks();

// Exceptions.
constexpr int G__EXCEPTIONSTATE = 3;  // G__returnstate while a thrown value unwinds
int G__throwstatement(const char* expression);
// Throws a value as the throw statement does (a class object is copied into the exception
// storage); 0.
int G__throwvalue(G__value v);
// Runs a try block and its handlers. The value is a break, continue or goto marker that
// left the block or a handler (the input then lies inside it, for the enclosing statement
// to skip), or the returned value when a return ran; else the null value.
G__value G__trystatement(G__value* result);
int G__skipcatchclause();
void G__uncaughtexception();

// Whether the running code may use a member of that access (1 public, 2 protected,
// 4 private) of the class: its own member functions, derived classes for protected ones,
// friend classes and friend functions.
bool G__mayaccessmember(int owner, int access);

// Pointers to members. "&Class::member" at text: a 'j' value (data member) or an 'a'
// value (member function) of that class; false when the text names no such member.
bool G__memberpointerof(const char* text, size_t* used, G__value* result);
// "object.*pointer" and "pointer->*pointer": the member itself (an lvalue) for a data
// member, a member function bound to the object for a function (only a call may follow).
G__value G__memberpointerapply(const G__value& object, const G__value& pointer, bool arrow);
// Calls a bound member function with the arguments; 0 when the value is not one.
int G__callboundmember(G__value* result, const G__value& bound, G__param* args);

// "namespace N { ... }": the body's names are declared at file scope and N qualifies them.
int G__namespacestatement();
// After the word "using".
int G__usingstatement();
// An operator function outside classes ("operator+" with both operands as arguments): of
// the file scope, of the namespaces around the running code or around the operands'
// classes, or of using directives; 1 when one ran.
int G__callnonmemberoperator(G__value* result, const char* name, G__param* args);
// Calls the function of that name of the namespace's own table; 1 when one ran.
int G__callnamespacefunction(G__value* result, int ns, const char* name, G__param* args);

// An object converted by its conversion operator to a type; the null value after a report.
G__value G__convertobject(const G__value& object, int letter, int reftype, int tagnum);
// Whether the value is an object of a class, struct or union (not an enumerator).
bool G__isclassobject(const G__value& v);
// The truth of an object in a condition: its conversion operator, else !fail() (a stream),
// else rdstate() == 0.
int G__classtruthvalue(const G__value& object);
// Whether the class or one of its bases has a member function of that name.
bool G__hasmemberfunction(int tagnum, const char* name);
