// The guarded call of compiled interface routines: exceptions thrown by compiled code are
// caught at the call and thrown on into the script as its own exceptions.
#include "api/guardedcall.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/state.h"
#include "frontend/value.h"
#include "storage/classes.h"
#include "storage/tables.h"
#include "storage/variables.h"

namespace {

int classNamed(const std::string& name) {
  if (name.empty()) return -1;
  const int tag = G__lookuptagname(name.c_str(), 2);
  return tag >= 0 && G__classes.type[tag] != 'e' && G__classes.type[tag] != 'n' ? tag : -1;
}

// Reads "<digits><that many characters>" pieces from position at; the pieces joined with
// "::", or empty when the text does not have that form. With count >= 0, exactly that
// many pieces are read; otherwise as long as a digit follows.
std::string lengthPrefixedPieces(const std::string& text, size_t at, int count) {
  std::string joined;
  int read = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && (count < 0 || read < count)) {
    size_t length = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
      length = length * 10 + static_cast<size_t>(text[at++] - '0');
    if (length == 0 || at + length > text.size()) return std::string();
    if (!joined.empty()) joined += "::";
    joined += text.substr(at, length);
    at += length;
    ++read;
  }
  if (count >= 0 && read != count) return std::string();
  return joined;
}

// A thrown value of the script: the value is thrown as a throw statement throws it.
int throwIntoScript(const G__value& v) {
  G__throwvalue(v);
  return 0;
}

// A caught object of the standard exception family: a copy of it when the script knows
// its class (a dictionary registered it), else the text of its what().
// A text as a string literal of the script.
std::string quoted(const char* text) {
  std::string out = "\"";
  for (const char* p = text ? text : ""; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < ' ' || c == 127) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

int throwException(const std::exception& e) {
  const int tag = G__exceptionclassof(typeid(e).name());
  // Only a compiled class of the script holds the object's bytes as they are.
  if (tag >= 0 && G__classes.iscompiled[tag]) {
    // The caught object itself, copied by the throw into the script's exception storage.
    G__value object = G__nullvalue;
    object.type = 'u';
    object.tagnum = tag;
    object.typenum = -1;
    object.obj.i = reinterpret_cast<long>(dynamic_cast<const void*>(&e));
    object.ref = object.obj.i;
    return throwIntoScript(object);
  }
  const char* what = e.what();
  if (classNamed("G__exception") >= 0) {
    // The script's stand-in (from <exception>): an object of the exception family with the
    // same what() and the name of the compiled class.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                     std::free);
    const char* type = status == 0 && demangled ? demangled.get() : typeid(e).name();
    const std::string text = "G__exception(" + quoted(what) + "," + quoted(type) + ")";
    const G__value object = G__getexpr(text.c_str());
    if (object.type == 'u') return throwIntoScript(object);
  }
  const std::string message = what ? what : "";
  G__value v = G__makeint('C', reinterpret_cast<long>(G__saveconststring(message.data(), message.size())));
  return throwIntoScript(v);
}

}  // namespace

int G__exceptionclassof(const char* typeidname) {
  if (!typeidname || !*typeidname) return -1;
  const std::string raw = typeidname;
  // The host's own spelling first: the demangled name ("ns::Cls").
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeidname, nullptr, nullptr, &status), std::free);
  if (status == 0 && demangled) {
    const int tag = classNamed(demangled.get());
    if (tag >= 0) return tag;
  }
  // The name as it is; without its leading digits.
  int tag = classNamed(raw);
  if (tag >= 0) return tag;
  size_t digits = 0;
  while (digits < raw.size() && std::isdigit(static_cast<unsigned char>(raw[digits]))) ++digits;
  if (digits > 0 && (tag = classNamed(raw.substr(digits))) >= 0) return tag;
  // "Q<n>" followed by n length-prefixed pieces.
  if (raw.size() > 2 && raw[0] == 'Q' && std::isdigit(static_cast<unsigned char>(raw[1])) &&
      (tag = classNamed(lengthPrefixedPieces(raw, 2, raw[1] - '0'))) >= 0)
    return tag;
  // Nested: length-prefixed pieces from the second character.
  return classNamed(lengthPrefixedPieces(raw, 1, -1));
}

int G__guardedinterfacecall(G__InterfaceMethod routine, G__value* result, const char* funcname, G__param* args,
                            int hash) {
  if (G__catchexception == 0) {
    routine(result, funcname, args, hash);
    return 1;
  }
  try {
    routine(result, funcname, args, hash);
    return 1;
  } catch (const std::exception& e) {
    *result = G__nullvalue;
    return throwException(e);
  } catch (int i) {
    *result = G__nullvalue;
    return throwIntoScript(G__makeint('i', i));
  } catch (long l) {
    *result = G__nullvalue;
    return throwIntoScript(G__makeint('l', l));
  } catch (const volatile void* p) {
    *result = G__nullvalue;
    return throwIntoScript(G__makeint('Y', reinterpret_cast<long>(const_cast<const void*>(p))));
  } catch (float f) {
    *result = G__nullvalue;
    return throwIntoScript(G__makedouble('f', f));
  } catch (double d) {
    *result = G__nullvalue;
    return throwIntoScript(G__makedouble('d', d));
  } catch (...) {
    *result = G__nullvalue;
    if (G__catchexception == 2) {
      G__fprinterr(G__errstream, "Erreur: Exception détectée dans le code compilé code\n");
      std::fflush(nullptr);
      std::exit(1);
    }
    G__genericerror("Erreur: exception C++");
    return 0;
  }
}
