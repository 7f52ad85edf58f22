// A binder for the dictionaries built into the interpreter: it turns a C++ member
// function, free function or constructor into an interface routine (G__InterfaceMethod)
// and writes the signature string of its parameters, from the C++ types alone. A
// dictionary is then a table of registrations instead of hand-written routines.
//
// Type mapping: fundamental types to their letters, T* to the upper-case letter (T** to
// pointer level 2), classes and enumerations registered with G__bind::Tag<T> to 'u'/'i'
// with their tag, T& to a reference. Results: numbers with G__letint/G__letdouble, texts
// copied into a script-readable block owned by the routine, class results by value into
// a temporary object of the interpreter, pointers and references as addresses.
#pragma once

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "frontend/value.h"

namespace G__bind {

// The linked-tag record of a class or enumeration known to a dictionary.
template <class T>
inline G__linked_taginfo* Tag = nullptr;

template <class T>
int tagOf() {
  G__linked_taginfo* t = Tag<std::remove_cv_t<T>>;
  return t ? G__get_linked_tagnum(t) : -1;
}

// Whether the global function table already holds a compiled function of that name: a
// dictionary run a second time registers its globals and functions once only.
bool hasCompiledGlobal(const char* name);

// A text handed to a script: copied into a block the script may read, which stays valid
// for the rest of the run (equal texts share one block).
long scriptText(const char* text);

// ---- Type codes ------------------------------------------------------------------------

template <class T>
struct Code {
  static int letter() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, void>) return 'y';
    else if constexpr (std::is_same_v<U, bool>) return 'g';
    else if constexpr (std::is_same_v<U, char>) return 'c';
    else if constexpr (std::is_same_v<U, signed char>) return 'c';
    else if constexpr (std::is_same_v<U, unsigned char>) return 'b';
    else if constexpr (std::is_same_v<U, short>) return 's';
    else if constexpr (std::is_same_v<U, unsigned short>) return 'r';
    else if constexpr (std::is_same_v<U, int>) return 'i';
    else if constexpr (std::is_same_v<U, unsigned int>) return 'h';
    else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>) return 'l';
    else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>) return 'k';
    else if constexpr (std::is_same_v<U, float>) return 'f';
    else if constexpr (std::is_same_v<U, double>) return 'd';
    else if constexpr (std::is_same_v<U, long double>) return 'n';
    else if constexpr (std::is_enum_v<U>) return tagOf<U>() >= 0 ? 'i' : 'i';
    else if constexpr (std::is_class_v<U>) return tagOf<U>() >= 0 ? 'u' : 'Y';
    else if constexpr (std::is_function_v<U>) return 'y';
    else return 'Y';
  }
  static int tag() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_class_v<U> || std::is_enum_v<U>) return tagOf<U>();
    else return -1;
  }
  static constexpr int level = 0;
  static constexpr bool isconst = std::is_const_v<T>;
};

template <>
struct Code<FILE> {
  static int letter() { return 'e'; }
  static int tag() { return -1; }
  static constexpr int level = 0;
  static constexpr bool isconst = false;
};

template <class T>
struct Code<T*> {
  static int letter() {
    const int l = Code<T>::letter();
    if (Code<T>::level > 0) return l;
    if (l == 'y') return 'Y';  // void* and pointers to functions
    return l >= 'a' && l <= 'z' ? l - ('a' - 'A') : 'Y';
  }
  static int tag() { return Code<T>::tag(); }
  static constexpr int level = Code<T>::level == 0 && std::is_pointer_v<T> ? 2 : (Code<T>::level > 0 ? Code<T>::level + 1 : 0);
  static constexpr bool isconst = std::is_const_v<T>;
};

template <class T>
struct Code<T* const> : Code<T*> {};

// Signature token of one parameter type: letter, tag, typedef, reference and const number.
template <class P>
std::string paramToken(const char* def, const char* name) {
  using T = std::remove_reference_t<P>;
  using C = Code<std::remove_cv_t<T>>;
  const int letter = C::letter();
  const int tag = C::tag();
  int refnum = 0;
  if constexpr (std::is_pointer_v<std::remove_cv_t<T>>) refnum = C::level;
  if constexpr (std::is_reference_v<P>) refnum = 1;
  bool isconst = std::is_const_v<T>;
  if constexpr (std::is_pointer_v<std::remove_cv_t<T>>) isconst = std::is_const_v<std::remove_pointer_t<std::remove_cv_t<T>>>;
  std::string out(1, static_cast<char>(letter));
  out += " ";
  if (tag >= 0) {
    const char* tn = nullptr;
    if constexpr (std::is_class_v<std::remove_cv_t<std::remove_pointer_t<std::remove_cv_t<T>>>> ||
                  std::is_enum_v<std::remove_cv_t<std::remove_pointer_t<std::remove_cv_t<T>>>>)
      tn = Tag<std::remove_cv_t<std::remove_pointer_t<std::remove_cv_t<T>>>>->tagname;
    out += "'";
    out += tn ? tn : "";
    out += "'";
  } else {
    out += "-";
  }
  out += " - ";
  out += std::to_string((isconst ? 10 : 0) + refnum);
  out += " ";
  out += def && *def ? def : "-";
  out += " ";
  out += name && *name ? name : "-";
  return out;
}

// ---- Arguments --------------------------------------------------------------------------

template <class P>
P argFrom(G__value& v) {
  using T = std::remove_reference_t<P>;
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_reference_v<P>) {
    if constexpr (std::is_class_v<U>) {
      return *reinterpret_cast<T*>(v.obj.i);
    } else {
      // A fundamental reference refers to the argument's storage when it has one.
      if (v.ref) return *reinterpret_cast<T*>(v.ref);
      // No storage (a constant): a copy of the value, valid for the call.
      static std::remove_cv_t<T> scratch;
      if constexpr (std::is_floating_point_v<std::remove_cv_t<T>>) scratch = static_cast<std::remove_cv_t<T>>(G__Longdouble(v));
      else if constexpr (std::is_pointer_v<std::remove_cv_t<T>>) scratch = reinterpret_cast<std::remove_cv_t<T>>(G__int(v));
      else scratch = static_cast<std::remove_cv_t<T>>(G__int(v));
      return scratch;
    }
  } else if constexpr (std::is_pointer_v<U>) {
    return reinterpret_cast<U>(G__int(v));
  } else if constexpr (std::is_floating_point_v<U>) {
    return static_cast<U>(G__Longdouble(v));
  } else if constexpr (std::is_enum_v<U>) {
    return static_cast<U>(G__int(v));
  } else if constexpr (std::is_arithmetic_v<U>) {
    return static_cast<U>(G__int(v));
  } else {
    static_assert(std::is_class_v<U>);
    return *reinterpret_cast<U*>(v.obj.i);
  }
}

// ---- Results ----------------------------------------------------------------------------

template <class R>
void storeResult(G__value* r, R&& value) {
  using U = std::remove_cv_t<std::remove_reference_t<R>>;
  if constexpr (std::is_lvalue_reference_v<R> && std::is_class_v<U>) {
    // A reference to an object: its address, as an lvalue of the class.
    G__letint(r, 'u', reinterpret_cast<long>(&value));
    r->tagnum = tagOf<U>();
    r->ref = reinterpret_cast<long>(&value);
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    const long text = scriptText(value);
    G__letint(r, 'C', text);
  } else if constexpr (std::is_pointer_v<U>) {
    G__letint(r, Code<U>::letter(), reinterpret_cast<long>(value));
    r->tagnum = Code<U>::tag();
  } else if constexpr (std::is_same_v<U, long double>) {
    G__letLongdouble(r, value);
  } else if constexpr (std::is_floating_point_v<U>) {
    G__letdouble(r, Code<U>::letter(), static_cast<double>(value));
  } else if constexpr (std::is_enum_v<U>) {
    G__letint(r, 'i', static_cast<long>(value));
    r->tagnum = tagOf<U>();
  } else if constexpr (std::is_arithmetic_v<U>) {
    G__letint(r, Code<U>::letter(), static_cast<long>(value));
  } else {
    static_assert(std::is_class_v<U>);
    // By value: copied into a temporary object of the interpreter.
    void* at = G__alloc_tempobject_result(r, tagOf<U>(), -1);
    if (at) ::new (at) U(std::forward<R>(value));
  }
}

// ---- Routines ---------------------------------------------------------------------------

template <class F>
struct Traits;

template <class C, class R, class... A>
struct Traits<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
  static constexpr size_t arity = sizeof...(A);
  template <size_t I>
  using Arg = std::tuple_element_t<I, std::tuple<A...>>;
};
template <class C, class R, class... A>
struct Traits<R (C::*)(A...) const> : Traits<R (C::*)(A...)> {};
template <class R, class... A>
struct Traits<R (*)(A...)> {
  using Class = void;
  using Result = R;
  static constexpr size_t arity = sizeof...(A);
  template <size_t I>
  using Arg = std::tuple_element_t<I, std::tuple<A...>>;
};

// Calls F with the first N arguments (the rest take their C++ defaults through the
// overload the caller named); N is the count the script gave.
template <auto F, size_t... I>
decltype(auto) invokeWith(G__param* libp, std::index_sequence<I...>) {
  using T = Traits<decltype(F)>;
  if constexpr (std::is_void_v<typename T::Class>) {
    return F(argFrom<typename T::template Arg<I>>(libp->para[I])...);
  } else {
    auto* self = reinterpret_cast<typename T::Class*>(G__getstructoffset());
    return (self->*F)(argFrom<typename T::template Arg<I>>(libp->para[I])...);
  }
}

// The interface routine of a member or free function F.
template <auto F>
int method(G__value* result7, const char*, G__param* libp, int) {
  using T = Traits<decltype(F)>;
  if (libp->paran < static_cast<int>(T::arity)) {
    // The registration gave no default for the missing arguments: nothing is called.
    G__setnull(result7);
    return 1;
  }
  if constexpr (std::is_void_v<typename T::Result>) {
    invokeWith<F>(libp, std::make_index_sequence<T::arity>{});
    G__setnull(result7);
  } else {
    storeResult<typename T::Result>(result7, invokeWith<F>(libp, std::make_index_sequence<T::arity>{}));
  }
  return 1;
}

// The signature string of F's parameters, with their defaults and names ("" for none).
template <auto F>
std::string signature(std::initializer_list<const char*> names = {}, std::initializer_list<const char*> defaults = {}) {
  using T = Traits<decltype(F)>;
  std::string out;
  [&]<size_t... I>(std::index_sequence<I...>) {
    [[maybe_unused]] auto nameAt = [&](size_t i) -> const char* { return i < names.size() ? names.begin()[i] : nullptr; };
    [[maybe_unused]] auto defAt = [&](size_t i) -> const char* { return i < defaults.size() ? defaults.begin()[i] : nullptr; };
    ((out += (I ? " " : "") + paramToken<typename T::template Arg<I>>(defAt(I), nameAt(I))), ...);
  }(std::make_index_sequence<T::arity>{});
  return out;
}

// The interface routine of a constructor of C taking A...: in the storage the interpreter
// made (the placement address), else in storage of its own.
template <class C, class... A>
int constructor(G__value* result7, const char*, G__param* libp, int) {
  if (libp->paran < static_cast<int>(sizeof...(A))) {
    G__setnull(result7);
    return 1;
  }
  const long at = G__getgvp();
  C* object = [&]<size_t... I>(std::index_sequence<I...>) {
    if (at && at != G__PVOID) return ::new (reinterpret_cast<void*>(at)) C(argFrom<A>(libp->para[I])...);
    return new C(argFrom<A>(libp->para[I])...);
  }(std::make_index_sequence<sizeof...(A)>{});
  G__letint(result7, 'u', reinterpret_cast<long>(object));
  result7->tagnum = tagOf<C>();
  return 1;
}

template <class C, class... A>
std::string constructorSignature(std::initializer_list<const char*> names = {}) {
  std::string out;
  [&]<size_t... I>(std::index_sequence<I...>) {
    [[maybe_unused]] auto nameAt = [&](size_t i) -> const char* { return i < names.size() ? names.begin()[i] : nullptr; };
    ((out += (I ? " " : "") + paramToken<A>(nullptr, nameAt(I))), ...);
  }(std::make_index_sequence<sizeof...(A)>{});
  return out;
}

// The destructor routine: runs the destructor on the object; the storage stays with
// whoever made it (the interpreter for its objects).
template <class C>
int destructor(G__value* result7, const char*, G__param*, int) {
  if (C* object = reinterpret_cast<C*>(G__getstructoffset())) object->~C();
  G__setnull(result7);
  return 1;
}

// ---- Registration ---------------------------------------------------------------------

// The name hash of the function table: the sum of the characters.
inline int nameHash(const char* name) {
  int h = 0;
  for (const char* p = name; *p; ++p) h += static_cast<signed char>(*p);
  return h;
}

// Registers member or global function F under a name; constflags adds the const mark of
// a const member function (8). truep2f is the function's value as a script expression.
template <auto F>
void fn(const char* name, std::initializer_list<const char*> names = {}, std::initializer_list<const char*> defs = {},
        int constflags = 0, void* truep2f = nullptr) {
  using T = Traits<decltype(F)>;
  using R = typename T::Result;
  using RU = std::remove_cv_t<std::remove_reference_t<R>>;
  const int reftype = std::is_reference_v<R> ? 1 : Code<RU>::level;
  int isconst = constflags;
  if constexpr (std::is_pointer_v<RU>) isconst |= std::is_const_v<std::remove_pointer_t<RU>> ? 1 : 0;
  const std::string sig = signature<F>(names, defs);
  G__memfunc_setup(name, nameHash(name), method<F>, Code<RU>::letter(), Code<RU>::tag(), -1, reftype,
                   static_cast<int>(T::arity), 1, 1, isconst, sig.c_str(), nullptr, truep2f, 0);
}

// Registers a constructor of C taking A....
template <class C, class... A>
void ctor(const char* name, std::initializer_list<const char*> names = {}) {
  const std::string sig = constructorSignature<C, A...>(names);
  G__memfunc_setup(name, nameHash(name), constructor<C, A...>, 'i', tagOf<C>(), -1, 0, static_cast<int>(sizeof...(A)), 1,
                   1, 0, sig.c_str(), nullptr, nullptr, 0);
}

template <class C>
void dtor(const char* name, int isvirtual = 0) {
  G__memfunc_setup(name, nameHash(name), destructor<C>, 'y', -1, -1, 0, 0, 1, 1, 0, "", nullptr, nullptr, isvirtual);
}

// Offset of a base inside an object of the derived class, measured on that object.
template <class D, class B>
long offsetIn(D& object) {
  return reinterpret_cast<char*>(static_cast<B*>(&object)) - reinterpret_cast<char*>(&object);
}

}  // namespace G__bind
