// Shared declarations of the files that handle templates (templates.cpp,
// template_instances.cpp): the filed templates, the helpers for parameter and argument
// lists, and the instantiation routines the template statement calls. Nothing outside these
// files includes it: the interpreter sees storage/templates.h.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "storage/templates.h"

// One formal template parameter.
struct G__templateparam {
  int kind = 'u';          // 'u' type, 't' template template, else the letter of a value parameter
  std::string name;
  std::string defaultarg;  // as written; empty when none
  bool hasdefault = false;
};

// Where a template's text lies: just after its parameter list.
struct G__templatesource {
  FILE* stream = nullptr;
  long position = 0;
  int line = 0;
  int filenum = -1;
  std::string filename;
};

// A member of a class template defined outside its class (function or static data).
struct G__templatememberdef {
  G__templatesource source;
  std::vector<G__templateparam> params;  // its own parameter names
  int specialization = -1;               // the partial specialisation it belongs to; -1 the primary
  std::string member;                    // a data member's own name ("c" of "A<T>::c"); empty
                                         // for a function
};

struct G__classtemplate {
  std::string name;
  int parent = -1;
  G__templatesource source;
  std::vector<G__templateparam> params;
  std::vector<G__templatememberdef> memberdefs;
  std::vector<int> instances;  // tags
  bool isforward = true;
  // Partial specialisations: their own parameters and the pattern of the primary's arguments.
  struct Specialization {
    G__templatesource source;
    std::vector<G__templateparam> params;
    std::vector<std::string> pattern;
  };
  std::vector<Specialization> specializations;
};

struct G__functemplate {
  std::string name;
  int parent = -1;
  G__templatesource source;
  std::vector<G__templateparam> params;
  std::vector<std::string> paramtypes;  // type text of each function parameter
  std::vector<bool> hasdefault;
  std::vector<std::string> instances;   // names of the instance functions
  bool outside = false;                 // a member whose text is its definition outside the class
};

namespace templates_internal {

// ---- Filed templates and text helpers (templates.cpp)

extern std::vector<std::unique_ptr<G__classtemplate>> classtemplates;
extern std::vector<std::unique_ptr<G__functemplate>> functemplates;
extern FILE* instancefile;
extern int nesting;
extern std::vector<std::string> inprogress;

bool isNameStart(int c);
bool isNameChar(int c);
bool isBlank(int c);
std::string trim(const std::string& s);
// Splits at the commas outside brackets, template argument lists and literals.
std::vector<std::string> splitTop(const std::string& t);

// ---- Parameter and argument lists (templates.cpp)

int valueKind(const std::string& words);
int paramIndex(const std::vector<G__templateparam>& params, const std::string& name);
std::string normalizeType(const std::string& written);
std::string valueArgument(const std::string& written, int kind);
bool completeArguments(const std::vector<G__templateparam>& params, std::vector<std::string>* args,
                       const std::string& what);
std::string joinId(const std::string& name, const std::vector<std::string>& args);
bool splitTemplateId(const std::string& text, std::string* name, std::vector<std::string>* args);
G__classtemplate* classTemplateIn(const std::string& atom, int scope);
G__classtemplate* findClassTemplate(const std::string& name);

// ---- Instantiation (template_instances.cpp)

struct Substitution {
  const std::vector<G__templateparam>* params = nullptr;
  const std::vector<std::string>* args = nullptr;
  std::string classname;     // the class template whose instance or member is copied
  std::string instancename;  // its instance
  std::string funcname;      // a function template's own name, renamed once
  std::string funcinstance;
};

bool readTemplateText(const G__templatesource& src, bool isclass, std::string* out);
size_t skipBlanksIn(const std::string& t, size_t p);
std::string substituteText(const std::string& text, const Substitution& s);
void readInstance(const std::string& instancename, const std::string& text, const G__templatesource& src,
                  int scope);
int memberScope(const G__classtemplate& ct);
void defineInstanceMember(const G__classtemplate& ct, const G__templatememberdef& def,
                          const std::vector<std::string>& useargs, int tag);
void takeWaitingStatics(int tag, const std::string& member, bool build);
void forgetWaitingStatics(int tagcount);
int chooseSpecialization(const G__classtemplate& ct, const std::vector<std::string>& args,
                         std::vector<std::string>* useargs);
int specializationNamed(const G__classtemplate& ct, const std::string& classname,
                        const std::vector<G__templateparam>& params);
void fileClassTemplate(const std::string& head, std::vector<G__templateparam> params, const G__templatesource& src,
                       bool declaration);
bool functionExists(const std::string& name, int owner);
void fileFunctionTemplate(const std::string& name, const std::string& paramtext, std::vector<G__templateparam> params,
                          const G__templatesource& src);
bool defineMemberTemplate(int owner, const std::string& name, const std::string& paramtext,
                          std::vector<G__templateparam> params, const G__templatesource& src);
void fileFunctionSpecialization(const std::string& head, const std::string& name, const std::string& explicitargs,
                                const std::string& paramtext, const G__templatesource& src);

}  // namespace templates_internal
