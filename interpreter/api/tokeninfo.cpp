// Token, source-file and include-path reflection.
#include <cstring>
#include <string>

#include "api/Api.h"
#include "api/reflect_util.h"
#include "frontend/diagnostics.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"

// ---- G__TokenInfo -------------------------------------------------------------------

void G__TokenInfo::Init() {
  tokentype = t_invalid;
  tokenproperty = p_invalid;
  methodscope.Init();
  bytecode = nullptr;
  // Without a table here Query skips its search of local variables, so a fresh object finds only
  // types, members and globals.
  localvar = nullptr;
  glob.Init();
  nextscope.Init();
}

// Must run before Query for the same function: it stores the method found in methodscope, which
// Query compares with its func_scope, and the variable table that Query searches.
G__MethodInfo G__TokenInfo::MakeLocalTable(G__ClassInfo& tag_scope, const char* fname, const char* paramtype) {
  Init();
  long offset = 0;
  methodscope = tag_scope.GetMethod(fname, paramtype, &offset);
  bytecode = methodscope.GetBytecode();
  // A function without bytecode, or whose bytecode has no variable table, counts as a failure:
  // methodscope is reset, so the caller gets the emptied method info even when GetMethod found the
  // function.
  if (bytecode && bytecode->var) {
    localvar = bytecode->var;
  } else {
    localvar = nullptr;
    methodscope.Init();
  }
  return methodscope;
}

// Steps run in a fixed order and the first match wins, so a type name hides a local variable of
// the same name, and a local hides a member or a global. The third parameter is ignored. On
// failure both result fields are set to invalid.
int G__TokenInfo::Query(G__ClassInfo& tag_scope, G__MethodInfo& func_scope, const char*, const char* name,
                        const char* postopr) {
  // Cleared on each call so that the scope of an earlier token does not linger; it is set again
  // only when postopr leads into a class.
  nextscope.Init();
  const std::string after = postopr ? postopr : "";
  const std::string text = name ? name : "";
  // 1. A type name.
  tinfo.Init(text.c_str());
  if (!text.empty() && tinfo.IsValid()) {
    const long p = tinfo.Property();
    tokenproperty = p_type;
    if (p & G__BIT_ISENUM) {
      // The order of these tests matters: a typedef of a class can carry both the tag and the
      // typedef bit, and is then reported as t_class, so that "::" after it still opens the class.
      tokentype = t_enum;
    } else if (p & G__BIT_ISTAGNUM) {
      tokentype = t_class;
      if (after == "::") nextscope.Init(static_cast<int>(tinfo.Tagnum()));
    } else if (p & G__BIT_ISTYPEDEF) {
      tokentype = t_typedef;
    } else {
      tokentype = t_fundamental;
    }
    return 1;
  }
  // 2. A local variable of the function MakeLocalTable prepared.
  if (localvar && func_scope.IsValid()) {
    // The stored table belongs to one function, identified by its ifunc table and index. On a
    // mismatch only a message is printed, and the search goes on with the class members.
    if (func_scope.ifunc() != methodscope.ifunc() || func_scope.Index() != methodscope.Index()) {
      G__fprinterr(G__errstream, "Attention G__TokenInfo::SearchLocalVariable() visibilité changée sans G__TokenInfo::MakeLocalTable()\n");
    } else {
      // The variable table is a chain of blocks, each with its own count, so both loops are needed
      // to reach all variables.
      for (G__vartable* v = localvar; v; v = v->next)
        for (int i = 0; i < v->count; ++i)
          if (v->name[i] && text == v->name[i]) {
            tokenproperty = p_data;
            tokentype = t_local;
            if ((v->type[i] == 'u' || v->type[i] == 'U') && v->tagnum[i] != -1 && (after == "." || after == "->"))
              nextscope.Init(static_cast<int>(v->tagnum[i]));
            return 1;
          }
    }
  }
  // 3. A data member of the class scope.
  if (tag_scope.IsValid() && tag_scope.HasDataMember(text.c_str())) {
    tokenproperty = p_data;
    tokentype = t_datamember;
    // HasDataMember tells only that the name exists; the member's type, needed for the next scope,
    // is found by walking the members again.
    if (after == "." || after == "->") {
      G__DataMemberInfo m(tag_scope);
      while (m.Next())
        if (text == m.Name()) {
          if (m.Type()->Property() & G__BIT_ISTAGNUM) nextscope.Init(static_cast<int>(m.Type()->Tagnum()));
          break;
        }
    }
    return 1;
  }
  // 4. A member function of the class scope.
  if (tag_scope.IsValid() && tag_scope.HasMethod(text.c_str())) {
    tokenproperty = p_func;
    tokentype = t_memberfunc;
    return 1;
  }
  // 5. The global scope: a variable, then a function.
  long offset = 0;
  if (!text.empty() && glob.GetDataMember(text.c_str(), &offset).IsValid()) {
    tokenproperty = p_data;
    tokentype = t_global;
    return 1;
  }
  const int hash = G__namehash(text.c_str());
  for (G__functable* f = &G__globalfuncs; f && !text.empty(); f = f->next)
    for (int i = 0; i < f->funccount; ++i)
      if (f->hash[i] == hash && f->name[i] && text == f->name[i]) {
        tokenproperty = p_func;
        tokentype = t_globalfunc;
        return 1;
      }
  tokentype = t_invalid;
  tokenproperty = p_invalid;
  return 0;
}

// ---- G__SourceFileInfo --------------------------------------------------------------

void G__SourceFileInfo::Init(const char* fname) {
  // One past the last entry is an invalid position, so a null or unknown name leaves the object
  // invalid. The name must match the stored one exactly.
  filen = G__nfile;
  if (!fname) return;
  for (int i = 0; i < G__nfile && i < G__MAXFILE; ++i)
    if (G__srcfile[i].name && *G__srcfile[i].name == fname) {
      filen = i;
      return;
    }
}

int G__SourceFileInfo::IsValid() {
  return filen >= 0 && filen < G__nfile && filen < G__MAXFILE && G__srcfile[filen].name &&
                 !G__srcfile[filen].name->empty()
             ? 1
             : 0;
}

const char* G__SourceFileInfo::Name() { return IsValid() ? G__srcfile[filen].name->c_str() : nullptr; }

const char* G__SourceFileInfo::Prepname() {
  if (!IsValid()) return nullptr;
  const auto& t = G__srcfile[filen].tempname;
  return t ? t->c_str() : nullptr;
}

FILE* G__SourceFileInfo::fp() { return IsValid() ? G__srcfile[filen].stream : nullptr; }

int G__SourceFileInfo::MaxLine() { return IsValid() ? G__srcfile[filen].linecount() : 0; }

G__SourceFileInfo& G__SourceFileInfo::IncludedFrom() {
  static G__SourceFileInfo shared;
  // One static object serves all callers, so a later call changes what an earlier returned
  // reference shows. The right side is computed before the assignment, so calling IncludedFrom on
  // the returned reference itself also works.
  shared.filen = IsValid() ? G__srcfile[filen].includer : -1;
  return shared;
}

int G__SourceFileInfo::Next() {
  // Unloaded entries (empty names) are passed over.
  do {
    // Steps before testing, so a walk starts from -1. With three files and entry 1 unloaded, Next
    // goes from 0 to 2, then to 3, where it returns 0.
    ++filen;
  } while (filen >= 0 && filen < G__nfile && !IsValid());
  return IsValid();
}

// ---- G__IncludePathInfo -------------------------------------------------------------

int G__IncludePathInfo::IsValid() {
  return pathindex >= 0 && pathindex < static_cast<long>(G__includepaths.size()) ? 1 : 0;
}

const char* G__IncludePathInfo::Name() { return IsValid() ? G__includepaths[pathindex].c_str() : nullptr; }

int G__IncludePathInfo::Next() {
  // Also steps first: from -1 the first call reaches path 0, and the call that passes the last
  // path returns 0.
  ++pathindex;
  return IsValid();
}
