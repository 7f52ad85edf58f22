// Built-ins of scripts that reach the debugger and the interpreter's settings: variable
// locks, break points, debugger commands, build settings, the include path, the history
// size, the working folder and a few information functions.
#include "exec/builtins_debug.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "api/Api.h"
#include "api/setup.h"
#include "exec/debugcmd.h"
#include "exec/debugger.h"
#include "exec/functable.h"
#include "exec/p2f.h"
#include "exec/rewind.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/listing.h"
#include "frontend/loader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/blocks.h"
#include "storage/classes.h"
#include "storage/rollback.h"
#include "storage/tables.h"

extern "C" {
void G__set_sym_underscore(int x);
int G__get_sym_underscore(void);
}

namespace {

// The alignment a script asks for the arguments of compiled variadic calls: recorded
// only, since those calls pass their arguments at the host's own alignment.
int vaArgAlign = 0;

int historySize = 0;       // set by G__set_history_size; nothing reads it
int historyHighMark = 0;

const char* text(const G__param* args, int i) {
  if (i >= args->paran) return nullptr;
  return reinterpret_cast<const char*>(args->para[i].obj.i);
}

// The variable of that name in the current locals or the globals (slot and table).
bool findVariable(const char* name, G__vartable** table, int* index) {
  const int hash = G__namehash(name);
  for (G__vartable* start : {G__plocal, &G__globalvars}) {
    for (G__vartable* v = start; v; v = v->next)
      for (int i = 0; i < v->count; ++i)
        if (v->hash[i] == hash && v->name[i] && std::strcmp(v->name[i], name) == 0) {
          *table = v;
          *index = i;
          return true;
        }
  }
  return false;
}

int lockVariable(const char* name, bool lock) {
  if (G__loglevel > 1) {
    G__fprinterr(G__errstream, "Attention: methode obsolète de vérouillage de variable");
    G__printlinenum();
  }
  G__vartable* table = nullptr;
  int index = 0;
  const std::string file = G__stripfilename(G__ifile.name.c_str());
  if (!name || !findVariable(name, &table, &index)) {
    G__fprinterr(G__errstream, "Attention: impossible de vérouiller %s Fichier:%s Ligne:%d\n", name ? name : "",
                 file.c_str(), G__ifile.line);
    return 1;
  }
  if (lock) table->constflags[index] |= 2;
  else table->constflags[index] &= ~2;
  G__fprinterr(G__errstream, lock ? "Variable %s Fichier vérouillé:%s Ligne:%d\n" : "Variable %s Fichier dévérouillé:%s Ligne:%d\n",
               name, file.c_str(), G__ifile.line);
  return 0;
}

void setInt(G__value* result, long value) { G__letint(result, 'i', value); }

// Script functions installed as the interpreter's error-message and include hooks: the
// interpreter calls a C routine, which runs the script function by name.
std::string errorHookName, includeHookName;
bool inHook = false;

// Runs a script function with copies of the texts as its arguments and gives its integer
// result. The texts are readable by the script only during the call; the interpreter's
// return and error state are kept aside, so that a hook met during an error report runs.
long callScriptHook(const std::string& name, const std::vector<std::string>& texts) {
  std::vector<std::string> copies(texts);
  std::string call = name + "(";
  for (size_t i = 0; i < copies.size(); ++i) {
    const long address = reinterpret_cast<long>(copies[i].c_str());
    G__addblock(address, static_cast<long>(copies[i].size()) + 1, G__BLOCK_HOST);
    call += (i ? "," : "") + std::string("(char*)") + std::to_string(address);
  }
  call += ")";
  const int savedreturn = G__returnstate, savedsecurity = G__securityerror;
  G__returnstate = 0;
  G__securityerror = 0;
  inHook = true;
  const G__value v = G__evalexprtext(call.c_str());
  inHook = false;
  G__returnstate = savedreturn;
  G__securityerror = savedsecurity;
  for (const std::string& c : copies) G__retireblock(reinterpret_cast<long>(c.c_str()));
  return G__int(v);
}

void errorHook(char* message) {
  // A message raised by the hook itself goes to the error stream.
  if (inHook || errorHookName.empty()) {
    std::fputs(message, stderr);
    return;
  }
  callScriptHook(errorHookName, {message});
}

int includeHook(const char* name, const char* path) {
  if (inHook || includeHookName.empty()) return 0;
  return callScriptHook(includeHookName, {name, path}) ? 1 : 0;
}

// The script function named by a hook argument: empty for 0, false after a report when
// the value is no function of the script.
bool hookFunction(const G__param* args, const char* name, std::string* function) {
  if (args->paran != 1) {
    G__paramcountwarning(name, 1, args->paran);
    return false;
  }
  const long routine = G__int(args->para[0]);
  const char* fname = routine ? G__p2f2funcname(routine) : "";
  if (!fname) {
    G__fprinterr(G__errstream, "Erreur: %s param[0] n'est pas une fonction interprétée", name);
    G__genericerror(nullptr);
    return false;
  }
  *function = fname;
  return true;
}

}  // namespace

void G__forgetscripthooks() {
  if (!errorHookName.empty()) G__set_errmsgcallback(nullptr);
  if (!includeHookName.empty()) G__set_ignoreinclude(nullptr);
  errorHookName.clear();
  includeHookName.clear();
}

void G__set_history_size(int size) {
  if (size <= 0) {
    G__fprintf(G__errstream, "! %d ignoré. Nombre positif SVP\n", size);
    return;
  }
  historySize = size;
  historyHighMark = size + 20;
}

int G__calldebugbuiltin(G__value* result, const char* funcname, G__param* args) {
  const int n = args->paran;
  auto intArg = [&](int i) { return i < n ? static_cast<int>(G__int(args->para[i])) : 0; };
  if (std::strcmp(funcname, "G__lock_variable") == 0 || std::strcmp(funcname, "G__unlock_variable") == 0) {
    setInt(result, lockVariable(text(args, 0), funcname[3] == 'l'));
    return 1;
  }
  if (std::strcmp(funcname, "G__setbreakpoint") == 0) {
    setInt(result, G__setbreakpoint(text(args, 0) ? text(args, 0) : "", text(args, 1)));
    return 1;
  }
  if (std::strcmp(funcname, "G__process_cmd") == 0) {
    // line, prompt, more flag, error flag, result: each may be null.
    const char* line = text(args, 0);
    char* prompt = n > 1 ? reinterpret_cast<char*>(args->para[1].obj.i) : nullptr;
    int* more = n > 2 ? reinterpret_cast<int*>(args->para[2].obj.i) : nullptr;
    int* err = n > 3 ? reinterpret_cast<int*>(args->para[3].obj.i) : nullptr;
    G__value* out = n > 4 ? reinterpret_cast<G__value*>(args->para[4].obj.i) : nullptr;
    G__storerewindposition();
    // The prompt and the flags are written by the command: they must be the script's own
    // writable storage of the right size.
    if ((prompt && G__writableroom(reinterpret_cast<long>(prompt)) < G__COMMANDBUFSIZE) ||
        (more && G__writableroom(reinterpret_cast<long>(more)) < static_cast<long>(sizeof(int))) ||
        (err && G__writableroom(reinterpret_cast<long>(err)) < static_cast<long>(sizeof(int)))) {
      G__genericerror("Erreur: G__process_cmd : tampon trop petit (invite de 1024 caractères, indicateurs int)");
      setInt(result, 0);
      return 1;
    }
    if (!G__dbg.initialised) G__init_process_cmd();
    const int answer = G__process_cmd(line ? line : "", prompt, more, err, nullptr);
    (void)out;
    G__security_recover(G__errstream);
    setInt(result, answer);
    return 1;
  }
  if (std::strcmp(funcname, "G__getmakeinfo") == 0) {
    G__letint(result, 'C', reinterpret_cast<long>(G__getmakeinfo(text(args, 0) ? text(args, 0) : "")));
    return 1;
  }
  if (std::strcmp(funcname, "G__set_history_size") == 0) {
    G__set_history_size(intArg(0));
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__add_ipath") == 0) {
    if (text(args, 0)) G__add_ipath(text(args, 0));
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__chdir") == 0) {
    const char* folder = text(args, 0);
    if (!folder || ::chdir(folder) != 0) G__fprinterr(G__errstream, "can not change directory to %s\n", folder ? folder : "");
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__set_smartunload") == 0) {
    G__set_smartunload(intArg(0));
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__SetCatchException") == 0) {
    G__catchexception = intArg(0);
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__showstack") == 0) {
    G__showstack(n > 0 && args->para[0].obj.i ? reinterpret_cast<FILE*>(args->para[0].obj.i) : G__outstream);
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__IsInMacro") == 0) {
    setInt(result, G__ifile.fileindex < 0 || G__ifile.fileindex >= G__nfile ? 1 : 0);
    return 1;
  }
  if (std::strcmp(funcname, "G__defined") == 0) {
    // A typedef or a class, structure, union, enumeration or namespace of that name.
    const char* name = text(args, 0);
    if (!name || G__checktext(reinterpret_cast<long>(name), funcname, 0) < 0) return 1;
    setInt(result, G__search_typename_exact(name, -1) >= 0 || G__lookuptagname(name, 1) >= 0 ? 1 : 0);
    return 1;
  }
  if (std::strcmp(funcname, "G__bytecodedebugmode") == 0) {
    G__verbose = intArg(0);
    setInt(result, G__verbose);
    return 1;
  }
  if (std::strcmp(funcname, "G__getbytecodedebugmode") == 0) {
    setInt(result, G__verbose);
    return 1;
  }
  if (std::strcmp(funcname, "G__setautoconsole") == 0) {
    G__setautoconsole(intArg(0));
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__AllocConsole") == 0) {
    setInt(result, G__AllocConsole());
    return 1;
  }
  if (std::strcmp(funcname, "G__FreeConsole") == 0) {
    setInt(result, G__FreeConsole());
    return 1;
  }
  if (std::strcmp(funcname, "G__va_arg_setalign") == 0) {
    vaArgAlign = intArg(0);
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__set_sym_underscore") == 0) {
    G__set_sym_underscore(intArg(0));
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__get_sym_underscore") == 0) {
    setInt(result, G__get_sym_underscore());
    return 1;
  }
  if (std::strcmp(funcname, "G__ForceBytecodecompilation") == 0) {
    const char* name = text(args, 0);
    const char* params = text(args, 1);
    if (!name || !params || G__checktext(reinterpret_cast<long>(name), funcname, 0) < 0 ||
        G__checktext(reinterpret_cast<long>(params), funcname, 1) < 0)
      return 1;
    const std::string n = name, p = params;
    setInt(result, G__ForceBytecodecompilation(const_cast<char*>(n.c_str()), const_cast<char*>(p.c_str())));
    return 1;
  }
  if (std::strcmp(funcname, "G__set_errmsgcallback") == 0) {
    std::string name;
    if (hookFunction(args, funcname, &name)) {
      errorHookName = name;
      G__set_errmsgcallback(name.empty() ? nullptr : errorHook);
    }
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__set_ignoreinclude") == 0) {
    std::string name;
    if (hookFunction(args, funcname, &name)) {
      includeHookName = name;
      G__set_ignoreinclude(name.empty() ? nullptr : includeHook);
    }
    *result = G__nullvalue;
    return 1;
  }
  if (std::strcmp(funcname, "G__deletevariable") == 0) {
    const char* name = text(args, 0);
    if (!name || G__checktext(reinterpret_cast<long>(name), funcname, 0) < 0) return 1;
    const std::string kept = name;  // the text may be the variable's own
    setInt(result, G__deletevariable(kept.c_str()));
    return 1;
  }
  if (std::strcmp(funcname, "G__deleteglobal") == 0) {
    setInt(result, n > 0 ? G__deleteglobal(G__int(args->para[0])) : 0);
    return 1;
  }
  if (std::strcmp(funcname, "G__type2string") == 0) {
    static std::string kept;  // the text stays valid until the next call
    kept = G__type2string(intArg(0), intArg(1), intArg(2), intArg(3), intArg(4));
    G__letint(result, 'C', reinterpret_cast<long>(kept.c_str()));
    return 1;
  }
  return 0;
}
