// Call evaluation: splitting a call text into argument texts, evaluating them, and trying
// the name against each kind of callable thing in a fixed order.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "exec/callhistory.h"
#include "exec/callstate.h"
#include "exec/clibrary.h"
#include "exec/functable.h"
#include "exec/objects.h"
#include "exec/p2f.h"
#include "exec/scriptutil.h"
#include "exec/builtin_forms.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/tables.h"
#include "storage/variables.h"
#include "storage/templates.h"

namespace {

// One less than the slot size leaves room for the terminating zero that is copied along with the
// text.
constexpr int kArgumentText = G__ONELINE - 1;  // characters kept as an argument's text
constexpr int kArgumentMax = G__LONGLINE - 1;  // longest argument evaluated

// Both failures have printed an error. They differ in what G__evalfunctioncall tells its caller:
// after reported it sets *found to 1, after refused it leaves *found as it was.
enum class Split { ok, refused, reported };

// The name that ends a text ("f(a, A" gives "A").
std::string lastName(const std::string& text) {
  // Walks back from the end over letters, digits, underscores and colons, so a qualified name such
  // as "N::A" stays whole. The result is empty when the text ends in another character, a blank
  // included.
  size_t b = text.size();
  while (b > 0 && (std::isalnum(static_cast<unsigned char>(text[b - 1])) || text[b - 1] == '_' || text[b - 1] == ':'))
    --b;
  return text.substr(b);
}

// Splits the text between the call's parentheses into argument texts. Texts longer than
// an argument slot are evaluated at once and marked "@".
Split splitArguments(const std::string& text, G__param* args, bool* evaluatedlong) {
  // Each turn of the outer loop stores one argument, even when the text is empty: "" gives one
  // empty argument, which the callers turn into a count of zero, and "a," gives "a" and an empty
  // second one.
  args->paran = 0;
  *evaluatedlong = false;
  size_t k = 0;
  const size_t n = text.size();
  for (;;) {
    std::string arg;
    int depth = 0, dquote = 0, squote = 0;
    while (k < n) {
      const char c = text[k];
      // Inside a literal a backslash and the character after it are copied as a pair, so an
      // escaped quote does not end the literal and a comma after it is not taken for a separator.
      if (c == '\\' && (dquote || squote) && k + 1 < n) {
        arg.push_back(c);
        arg.push_back(text[k + 1]);
        k += 2;
        continue;
      }
      if (c == '"' && !squote) dquote = !dquote;
      else if (c == '\'' && !dquote) squote = !squote;
      else if (!dquote && !squote) {
        // Only a comma outside brackets and quotes separates arguments: "a, g(b, c)" gives "a" and
        // "g(b, c)", because the second comma is met at depth 1.
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (c == ',' && depth <= 0) break;
        else if (c == '<' && G__istemplatename(lastName(arg).c_str())) {
          // "A<int, 2>::n": the commas of a template-id stay in the argument.
          const size_t end = G__templateargsend(text, k);
          // Without a matching end the '<' is kept as an ordinary character, as in a comparison,
          // and scanning goes on after it.
          if (end != std::string::npos) {
            arg += text.substr(k, end - k);
            k = end;
            continue;
          }
        }
      }
      arg.push_back(c);
      ++k;
    }
    // Blanks around an argument are not part of it.
    const size_t a = arg.find_first_not_of(" \t\r\n"), b = arg.find_last_not_of(" \t\r\n");
    arg = a == std::string::npos ? std::string() : arg.substr(a, b - a + 1);
    // The limit is tested before the slot is written, so para and parameter are not indexed past
    // G__MAXFUNCPARA - 1.
    if (args->paran >= G__MAXFUNCPARA) {
      G__fprinterr(G__errstream, "Limitation: Plus de %d arguments dans un appel", G__MAXFUNCPARA);
      G__genericerror(nullptr);
      G__securityerror = 2;
      return Split::reported;
    }
    const int slot = args->paran;
    args->para[slot] = G__nullvalue;
    if (arg.size() > static_cast<size_t>(kArgumentText)) {
      // A text that starts with a quote is held to a limit one character lower than other
      // arguments: at exactly kArgumentMax characters it is refused, while another expression of
      // that length is still evaluated.
      if (arg[0] == '"' && arg.size() > static_cast<size_t>(kArgumentMax - 1)) {
        G__genericerror("Limitation: Too long function argument");
        return Split::refused;
      }
      if (arg.size() > static_cast<size_t>(kArgumentMax)) {
        G__fprinterr(G__errstream, "Limitation: length of one function argument be less than %d", G__LONGLINE);
        G__genericerror(nullptr);
        G__fprinterr(G__errstream, "Use temp variable as workaround.\n");
        return Split::reported;
      }
      // The slot cannot hold this text, so its value is taken now. It is therefore computed before
      // the shorter arguments to its left, which wait for evaluateArguments.
      args->para[slot] = G__getexpr(arg.c_str());
      // The mark makes evaluateArguments skip this slot; evaluating its text again would replace
      // the value just stored and repeat its side effects.
      std::strcpy(args->parameter[slot], "@");
      *evaluatedlong = true;
    } else {
      std::memcpy(args->parameter[slot], arg.c_str(), arg.size() + 1);  // fits: no longer than kArgumentText
    }
    ++args->paran;
    // A scan that ended at a comma leaves k on it, so k is below n and another argument follows,
    // even if it is empty.
    if (k >= n) break;
    ++k;  // the comma
  }
  return Split::ok;
}

// Evaluates the argument texts in the caller's scope.
bool evaluateArguments(G__param* args) {
  // Both globals are changed for the evaluation and put back below. The loop leaves by break
  // rather than return so that they are restored on an early stop too.
  const long gvp = G__gvp;
  const char typeletter = G__curtypeletter;
  G__gvp = -1;
  G__curtypeletter = 'p';
  for (int i = 0; i < args->paran; ++i) {
    if (std::strcmp(args->parameter[i], "@") == 0) continue;
    if (args->parameter[i][0] == 0) {
      if (G__loglevel > 1) {
        G__fprinterr(G__errstream, "Attention Paramètre %d vide", 1);
        G__printlinenum();
      }
      // An omitted argument counts as a null value and keeps its position, so the arguments after
      // it do not move up.
      args->para[i] = G__nullvalue;
      continue;
    }
    args->para[i] = G__getexpr(args->parameter[i]);
    // A return state above 1 ends the evaluation. The remaining arguments are not evaluated, and
    // the false result keeps the callers from making the call.
    if (G__returnstate > 1) break;
  }
  G__gvp = gvp;
  G__curtypeletter = typeletter;
  return G__returnstate <= 1;
}

bool hasFunctionNamed(G__functable* chain, const char* name, int hash) {
  // Follows the whole chain of tables. The hash is compared first to spare most string
  // comparisons; strcmp is still needed because different names can share a hash, and entries
  // without a name are passed over.
  for (G__functable* b = chain; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->hash[i] == hash && b->name[i] && std::strcmp(b->name[i], name) == 0) return true;
  return false;
}

// A function of the C library, written to the call history.
bool libraryCall(G__value* result, const char* name, G__param* args, int hash) {
  // The history line must be written before the call, so that lines of nested calls come after it.
  // It is written only for names the library has; if the call is then not made, G__historynocall
  // takes the indentation back.
  const bool history = G__clibraryhas(name) && G__historycall(name, args, false);
  const bool called = G__clibrarycall(result, name, args, hash);
  if (history) {
    if (called) G__historyreturn("cmp", nullptr, name, *result);
    else G__historynocall();
  }
  return called;
}

std::string typeNameText(std::string name) {
  std::string out;
  // Blanks are kept on purpose: the table of G__convertbytypename spells types such as "unsigned
  // int" with one.
  for (char c : name)
    if (c != '\t' && c != '\n' && c != '\r') out.push_back(c);
  return out;
}

}  // namespace

// Tries the candidates in a fixed order, and the first that accepts the call ends the search.
// *found starts at 1 and becomes 0 only when all of them have declined, so a null value returned
// earlier, after an error or a stopped run, still counts as found. The arguments must already be
// evaluated.
G__value G__evalcallwithargs(G__value* result, const char* funcname, G__param* args, int* found, int kind) {
  *found = 1;
  *result = G__nullvalue;
  char name[G__LONGLINE];
  const size_t length = std::min(std::strlen(funcname), sizeof name - 1);
  std::memcpy(name, funcname, length);
  name[length] = 0;
  int hash = G__namehash(name);
  // A leading "::" is dropped and the hash taken again, since the lookups below compare the hash
  // of the bare name. The two ranges overlap, hence memmove.
  if (name[0] == ':' && name[1] == ':') {
    std::memmove(name, name + 2, std::strlen(name + 2) + 1);
    hash = G__namehash(name);
  }
  // Puts a null value after the last argument when there is room, so that a stale value of an
  // earlier use does not follow the list.
  if (args->paran < G__MAXFUNCPARA) args->para[args->paran] = G__nullvalue;
  // Members of the running member function's class, and qualified names "A::f".
  if ((G__memberfunctag >= 0 || std::strstr(name, "::")) && G__callinclassscope(result, name, args)) return *result;
  if (!std::strstr(name, "::")) {
    // The functions of the namespaces that enclose the running code, innermost first.
    for (int ns = G__namespacecontext(), guard = 0; ns >= 0 && guard < 64; ns = G__enclosingnamespace(ns), ++guard)
      if (G__callnamespacefunction(result, ns, name, args)) return *result;
    // A return state of 2 or more means the run is being left, so no further candidate may be
    // started. The test is repeated after each group that can run code.
    if (G__returnstate >= 2) return G__nullvalue;
    // Those of the namespaces of using directives, when the file scope has none of the name.
    if (!hasFunctionNamed(&G__globalfuncs, name, hash)) {
      for (int k = 0; k < G__usingnamespacecount(); ++k)
        if (G__callnamespacefunction(result, G__usingnamespace(k), name, args)) return *result;
      // Those of the namespaces of the arguments' classes.
      for (int k = 0; k < args->paran && G__returnstate < 2; ++k) {
        const G__value& a = args->para[k];
        // Takes objects ('u') and pointers to them ('U'): for f(x) with x of class N::X, the
        // functions of N are searched. Arguments of built-in types contribute no namespace.
        if ((a.type == 'u' || a.type == 'U') && a.tagnum >= 0 &&
            G__callnamespacefunction(result, G__enclosingnamespace(a.tagnum), name, args))
          return *result;
      }
    }
    if (G__returnstate >= 2) return G__nullvalue;
  }
  // Function templates whose deduction fits before any conversion to an ordinary function.
  if (G__callfunctemplate(result, name, args)) return *result;
  // File-scope functions run with the member-function flag off. It is restored before handled is
  // tested, so both the return and the next level see the caller's value.
  const int inmemberfunc = G__inmemberfunc;
  // The library and the built-ins get their turn once, between levels 1 and 2. A script function
  // accepted at level 1 therefore hides a library function of the same name, while one accepted
  // only at a later level comes after it.
  for (int level = 1; level <= 4; ++level) {
    G__inmemberfunc = 0;
    int handled = G__runinterpretedfunction(result, name, args, hash, &G__globalfuncs, level, G__CALL_PLAIN);
    G__inmemberfunc = inmemberfunc;
    if (handled) return *result;
    if (level == 1) {
      bool objects = false;
      // Enumeration values also have type 'u' here but need no conversion operator, so they are
      // left out. The test for the library name avoids running conversion operators for a function
      // that the library does not have.
      for (int k = 0; k < args->paran && !objects; ++k)
        objects = args->para[k].type == 'u' && args->para[k].tagnum >= 0 &&
                  G__classes.type[args->para[k].tagnum] != 'e' && G__clibraryhas(name);
      if (objects) {
        // A C library function takes no object: each goes through its conversion operator.
        auto converted = std::make_unique<G__param>(*args);
        // Works on the copy, because the original objects are still needed for the built-ins and
        // for levels 2 to 4 if the library does not take the call.
        for (int k = 0; k < converted->paran; ++k)
          if (!G__tobuiltinvalue(&converted->para[k])) break;
        if (G__returnstate >= 2) return G__nullvalue;
        if (libraryCall(result, name, converted.get(), hash)) return *result;
      } else if (libraryCall(result, name, args, hash)) {
        return *result;
      }
      // The line is written before it is known whether a built-in has this name; when none has,
      // only the indentation is taken back.
      const bool history = G__historycall(name, args, false);
      if (G__callbuiltin(result, name, args, hash)) {
        if (history) G__historyreturn("lib", nullptr, name, *result);
        return *result;
      }
      if (history) G__historynocall();
    }
  }
  (void)kind;
  // A class name: a temporary object built by its constructor.
  if (G__callinclassscope(result, name, args)) return *result;
  // A type name: a function-style conversion.
  const int typedefnum = G__search_typename_exact(name, -1);
  // Only typedefs of built-in types with exactly one argument are handled here; those naming a
  // class or enumeration have a tag number and fall through.
  if (typedefnum >= 0 && G__typedefs.tagnum[typedefnum] < 0 && args->paran == 1) {
    const int letter = G__typedefs.type[typedefnum];
    G__value arg = args->para[0];
    if (G__isclassobject(arg)) {
      arg = G__convertobject(arg, letter, G__typedefs.reftype[typedefnum], -1);
      // Type 0 means the object could not be converted. The return leaves *found at 1, so the name
      // is not looked up any further.
      if (arg.type == 0) return G__nullvalue;
    }
    *result = G__convertvaluetype(arg, letter, G__typedefs.reftype[typedefnum]);
    // Set after the conversion, which replaces the whole value, so that the result carries the
    // typedef's name.
    result->typenum = typedefnum;
    return *result;
  }
  // An enumeration's name, or a typedef of one: "Col(c)" is the value as that enumeration.
  const int enumtag = typedefnum >= 0 && G__typedefs.type[typedefnum] == 'i' ? G__typedefs.tagnum[typedefnum]
                                                                               : G__lookuptagname(name, 1);
  // The tag may belong to a class, so its kind is checked: only enumerations ('e') are converted
  // through an integer and then given the tag.
  if (enumtag >= 0 && G__classes.type[enumtag] == 'e' && args->paran == 1) {
    *result = G__convertvaluetype(args->para[0], 'i', 0);
    result->tagnum = enumtag;
    result->typenum = typedefnum;
    return *result;
  }
  const std::string typetext = typeNameText(name);
  G__value converted = G__nullvalue;
  // The conversion also stores through the reference held in the value it is given, so it gets a
  // fresh null value and not *result, which the earlier candidates were given to write to.
  if (G__convertbytypename(typetext.c_str(), static_cast<int>(typetext.size()), args, &converted)) {
    *result = converted;
    return *result;
  }
  // A variable holding a pointer to a function.
  int index = 0;
  if (G__vartable* var = G__searchvariable(name, hash, &index)) {
    // Only an object itself is tried with operator(); for other variables, and for objects that
    // decline, the variable's value is taken as a function address.
    if (var->type[index] == 'u' && var->reftype[index] == 0 && var->tagnum[index] >= 0 &&
        G__callmember(result, var->address[index], var->tagnum[index], "operator()", args, true))
      return *result;  // an object called: its operator()
    G__value pointer = G__varvalue(var, index);
    if (G__callthroughp2f(result, G__int(pointer), args)) return *result;
    // The name exists but cannot be called, so the error is given here and *found stays 1.
    G__fprinterr(G__errstream, "Erreur: %s n'est pas une fonction", name);
    G__genericerror(nullptr);
    return G__nullvalue;
  }
  *found = 0;
  return G__nullvalue;
}

// Calls through a value already computed; argtext is the text between the parentheses. A null
// value is returned after an error as well as by a function that gives one, so the result alone
// does not tell them apart.
G__value G__callpointervalue(const G__value& pointer, const std::string& argtext) {
  auto args = G__newparam();
  bool evaluatedlong = false;
  if (splitArguments(argtext, args.get(), &evaluatedlong) != Split::ok) return G__nullvalue;
  if (args->paran == 1 && args->parameter[0][0] == 0) args->paran = 0;
  if (!evaluateArguments(args.get())) return G__nullvalue;
  if (args->paran < G__MAXFUNCPARA) args->para[args->paran] = G__nullvalue;
  G__value result = G__nullvalue;
  // A bound member is tried before the address test, since it carries an object along with the
  // function. Only values with a pointer type letter are tried as plain function addresses.
  if (G__callboundmember(&result, pointer, args.get())) return result;  // "(object.*pf)(args)"
  if (G__isupperletter(pointer.type) && G__callthroughp2f(&result, G__int(pointer), args.get())) {
    G__pollsignals();
    return result;
  }
  G__genericerror("Erreur: appel par une valeur qui ne désigne aucune fonction");
  return G__nullvalue;
}

// *found is not cleared here: the caller must set it beforehand, because the early returns for
// text that is not a call leave it untouched. Once the arguments are split it is 1, and
// G__evalcallwithargs then decides.
G__value G__evalfunctioncall(G__value* result, const char* calltext, int* found, int kind) {
  *result = G__nullvalue;
  const std::string text = calltext;
  if (text.empty() || text[0] == '"') return G__nullvalue;
  const size_t open = text.find('(');
  if (open == std::string::npos) return G__nullvalue;
  std::string name = text.substr(0, open);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(0, 1);
  // While std is the file scope, "std::f" is the file-scope function f.
  if (G__ignorestd && name.compare(0, 5, "std::") == 0) name.erase(0, 5);
  // Text such as "a.f(1)" or "p->f(1)" is not a plain call and is handed back untouched;
  // "operator->" contains the same characters but is a function name.
  if ((name.find('.') != std::string::npos || name.find("->") != std::string::npos) &&
      name.compare(0, 8, "operator") != 0)
    return G__nullvalue;
  // The argument list ends at the parenthesis that matches the first one.
  size_t close = std::string::npos;
  {
    // Parentheses in quotes do not count, so f(")") ends at the last character. For "f(g(1),2)+3"
    // the depth goes 1, 2, 1, 0 and close is 8, which makes inner "g(1),2" and rest "+3".
    int depth = 0, dquote = 0, squote = 0;
    for (size_t k = open; k < text.size(); ++k) {
      const char c = text[k];
      if ((dquote || squote) && c == '\\') {
        ++k;
        continue;
      }
      if (c == '"' && !squote) dquote = !dquote;
      else if (c == '\'' && !dquote) squote = !squote;
      else if (!dquote && !squote) {
        if (c == '(') ++depth;
        else if (c == ')' && --depth == 0) {
          close = k;
          break;
        }
      }
    }
  }
  if (close == std::string::npos) return G__nullvalue;
  // G__evalcallwithargs copies the name into a buffer of G__LONGLINE characters and cuts what does
  // not fit, so a longer name is stopped here rather than matched in shortened form.
  if (name.size() >= static_cast<size_t>(G__LONGLINE)) {
    G__fprinterr(G__errstream, "Limitation: Nom de fonction trop long pour strlen(%.40s...)>%d", name.c_str(),
                 G__LONGLINE - 1);
    G__genericerror(nullptr);
    *found = 1;
    return G__nullvalue;
  }
  const std::string rest = text.substr(close + 1);
  const std::string inner = text.substr(open + 1, close - open - 1);
  if (name.empty()) {
    // A parenthesised expression.
    *found = 1;
    *result = G__getexpr(inner.c_str());
    return *result;
  }
  auto args = G__newparam();
  bool evaluatedlong = false;
  switch (splitArguments(inner, args.get(), &evaluatedlong)) {
    case Split::refused:
      return G__nullvalue;
    case Split::reported:
      *found = 1;
      return G__nullvalue;
    case Split::ok:
      break;
  }
  // f() has no arguments.
  if (args->paran == 1 && args->parameter[0][0] == 0) args->paran = 0;
  if (args->paran > 1 && args->parameter[0][0] == 0 && G__loglevel > 1) {
    G__fprinterr(G__errstream, "Attention Paramètre %d vide", 1);
    G__printlinenum();
  }
  *found = 1;
  const int hash = G__namehash(name.c_str());
  // Special forms must come before evaluateArguments, because they receive the argument texts and
  // not their values. Only arguments marked "@" have been evaluated by then.
  if (G__specialform(result, name.c_str(), args.get(), hash)) {
    G__curtypeletter = 'p';
    return *result;
  }
  // The error state is cleared so that an error raised by the arguments can be told from an
  // earlier one. If they raise none, the earlier state is put back; if they do, the new one stays,
  // and with G__securitymask set the call is dropped.
  const int errorbefore = G__securityerror;
  G__securityerror = 0;
  const bool evaluated = evaluateArguments(args.get());
  const int errorduring = G__securityerror;
  if (!errorduring) G__securityerror = errorbefore;
  if (!evaluated || G__returnstate > 1 || (errorduring && G__securitymask)) return G__nullvalue;
  G__evalcallwithargs(result, name.c_str(), args.get(), found, kind);
  G__pollsignals();
  // Text after the closing parenthesis is reported only when the call was found, and the call has
  // already run: its result is still returned.
  if (*found && !rest.empty()) {
    G__fprinterr(G__errstream, "Erreur: %s  Mauvaise syntaxe", text.c_str());
    G__printlinenum();
  }
  return *result;
}

// Splits and evaluates like a call but runs no function. False means the arguments must not be
// used, since the list may be filled only in part.
bool G__evalargumenttext(const char* text, G__param* args) {
  bool evaluatedlong = false;
  args->paran = 0;
  switch (splitArguments(text, args, &evaluatedlong)) {
    case Split::ok:
      break;
    default:
      return false;
  }
  if (args->paran == 1 && args->parameter[0][0] == 0) args->paran = 0;
  return evaluateArguments(args);
}
