// Shared declarations of the files that read and enter declarations (declare.cpp,
// declarators.cpp, initialisers.cpp): the text helpers, the parsed type specifier,
// declarator and slot type, and the routines one file offers the others. Nothing outside
// these files includes it: the interpreter sees storage/declare.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "storage/tables.h"
#include "storage/varaccess.h"

namespace declare_internal {

constexpr int kOpenBound = -1;

// ---- Text helpers (declare.cpp)

bool isNameStart(int c);
bool isNameChar(int c);
size_t skipBlanks(const std::string& t, size_t p);
std::string trim(const std::string& s);
std::string readName(const std::string& t, size_t* p);
// Position after the bracketed group opening at p; npos when unbalanced.
size_t groupEnd(const std::string& t, size_t p);
// Splits at the separator outside brackets, template argument lists and quotes.
std::vector<std::string> splitTop(const std::string& t, char separator);
bool isFundamentalWord(const std::string& w);
bool isQualifierWord(const std::string& w);
bool isTagWord(const std::string& w);

// ---- What a declaration is read into

struct Spec {
  int letter = 0;
  int reftype = 0;
  int tagnum = -1;
  int typenum = -1;
  int isconst = 0;
  bool constword = false;  // "const" written in the specifier itself
  int typedefconst = 0;    // the const flags of the typedef that gave the type
  bool isstatic = false;
  bool isextern = false;
  bool ismutable = false;  // a data member written even in a const object
  std::vector<int> dims;  // from an array typedef
  bool tagonly = false;   // "struct S" with nothing else (a declaration of the tag)
  bool unnamedbody = false;  // "union { ... }": a body without a name
};

struct Declarator {
  int stars = 0;
  int constpointer = 0;  // 4 when "* const" qualifies the variable itself
  bool reference = false;
  std::string name;
  std::vector<int> dims;
  int width = -2;        // bit-field width; -2 none
  bool hasinit = false;
  bool brace = false;
  std::string init;
  bool call = false;     // name followed by '(' (function or constructor-style value)
  std::string calltext;
  bool funcptr = false;  // "(*name)(params)": a pointer to a function (dims: an array of them)
  int innerstars = 0;    // stars inside the parentheses
  std::string params;    // the pointed function's parameter text
  // "(*(*name)(params))(resultparams)": the pointed function returns a pointer to a
  // function, with these stars and parameters.
  int resultstars = 0;
  std::string resultparams;
  std::vector<int> rowdims;  // "(*name)[n]": a pointer to arrays of these bounds
  int memberclass = -1;  // "Class::*": a pointer to a member of that class
};

struct SlotType {
  int letter = 0, reftype = 0, tagnum = -1, typenum = -1, isconst = 0;
  std::vector<int> dims;
};

// ---- Reading the declaration (declarators.cpp)

// Reads the rest of a declaration after its first word, up to its ';', the '{' of a
// function body, or a '}' at depth 0.
int readRest(std::string* out);
bool variableNamed(const std::string& w);
bool parseSpec(const std::string& t, size_t* p, Spec* s);
// Evaluates a bound or width as an integer; false after a report.
bool evalInteger(const std::string& text, long* out);
size_t skipPointerPrefix(const std::string& t, size_t p, int* stars, int* constpointer = nullptr);
bool parseDeclarator(const std::string& t, size_t* p, Declarator* d, bool member);
// Whether the word stands in the text before position end (not as part of a longer name).
bool hasWordBefore(const std::string& text, const char* word, size_t end);
bool isFunctionHeader(const std::string& text, std::string* name, int* stars, bool* reference);
bool isFunctionReturningPointer(const std::string& text, std::string* name, std::string* params, std::string* spec,
                                int* stars);
bool isFunctionReturningRows(const std::string& text);

// ---- Entering the declaration (declare.cpp)

bool defineBody(int tagnum, int kind, const std::string& body);

long elementCount(const std::vector<int>& dims);
G__lvalue slotLvalue(G__vartable* v, int i, long object);

// ---- Initialisers (initialisers.cpp)

// Sizes an open first bound from the initialiser; false after a report.
bool sizeOpenBound(SlotType* st, const Declarator& d);
// Runs the initialiser of a declared slot.
bool initialise(G__vartable* v, int i, const Declarator& d);

}  // namespace declare_internal
