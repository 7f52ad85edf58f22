// Calls: evaluating a call text, and running an interpreted function from its source.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exec/functable.h"
#include "frontend/diagnostics.h"
#include "frontend/endsession.h"
#include "frontend/executor.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "storage/variables.h"

namespace {

// Nesting that the host stack can always hold, whatever the security mask says.
constexpr int kHostCallDepth = 200;

bool argumentsFit(const G__functable* t, int i, const G__param* args, const char* name) {
  const int count = t->paramcount[i];
  if (t->protokind[i] == 0 && count == 0) return true;
  if (std::strcmp(name, "main") == 0) return true;
  if (args->paran > count && t->protokind[i] != 2) return false;
  for (int p = args->paran; p < count; ++p)
    if (!t->paramdefault[i][p]) return false;
  return true;
}

// Everything a call changes and puts back.
struct CallerState {
  G__filecursor cursor;
  long filepos;
  G__vartable* plocal;
  int curfuncindex, funcpage, curtagnum, loadingpass, skipexec, inmemberfunc;
  long structoffset;
  short cppmode;
  int securitymask;

  void save() {
    cursor = G__ifile;
    filepos = G__ifile.stream ? std::ftell(G__ifile.stream) : 0;
    plocal = G__plocal;
    curfuncindex = G__curfuncindex;
    funcpage = G__funcpage;
    curtagnum = G__curtagnum;
    loadingpass = G__loadingpass;
    skipexec = G__skipexec;
    inmemberfunc = G__inmemberfunc;
    structoffset = G__structoffset;
    cppmode = G__cppmode;
    securitymask = G__securitymask;
  }
  void restore() const {
    G__ifile = cursor;
    if (G__ifile.stream) std::fseek(G__ifile.stream, filepos, SEEK_SET);
    G__plocal = plocal;
    G__curfuncindex = curfuncindex;
    G__funcpage = funcpage;
    G__curtagnum = curtagnum;
    G__loadingpass = loadingpass;
    G__skipexec = skipexec;
    G__inmemberfunc = inmemberfunc;
    G__structoffset = structoffset;
    G__cppmode = cppmode;
    G__securitymask = securitymask;
  }
};

// Declares the parameters of a call as local variables holding the arguments.
bool bindParameters(G__functable* t, int i, G__param* args, G__vartable* locals) {
  const int count = t->paramcount[i];
  for (int p = 0; p < count; ++p) {
    G__value v;
    if (p < args->paran) {
      v = args->para[p];
    } else if (t->paramdefault[i][p] && t->paramdefault[i][p] != G__DEFAULTMARK) {
      v = *t->paramdefault[i][p];
    } else {
      v = G__nullvalue;
    }
    if (!t->paramname[i][p]) continue;
    int letter = t->paramtype[i][p], reftype = t->paramreftype[i][p];
    G__curtypeletter = static_cast<char>(letter);
    G__curreftype = reftype;
    G__curtypenum = t->paramtypenum[i][p];
    G__curtagnum = -1;
    G__curconst = t->paramconst[i][p];
    int index = 0;
    G__vartable* block = G__addvariable(t->paramname[i][p], locals, &index);
    G__curtypeletter = 'p';
    G__curreftype = 0;
    G__curtypenum = -1;
    G__curconst = 0;
    if (!block) return false;
    if (v.type) G__storevar(block, index, G__convertvaluetype(v, letter, reftype));
  }
  return true;
}

}  // namespace

int G__runinterpretedfunction(G__value* result, char* funcname, G__param* args, int hash, G__functable* table,
                              int matchlevel, int callkind) {
  (void)callkind;
  G__functable* t = nullptr;
  int index = -1;
  G__functable* declared = nullptr;
  for (G__functable* b = table; b && !t; b = b->next) {
    for (int i = 0; i < b->funccount; ++i) {
      if (b->hash[i] != hash || !b->name[i] || std::strcmp(b->name[i], funcname) != 0) continue;
      if (!argumentsFit(b, i, args, funcname)) continue;
      if (!b->entry[i].impl) {
        if (!declared) {
          declared = b;
          index = i;
        }
        continue;
      }
      t = b;
      index = i;
      break;
    }
  }
  if (!t) {
    if (declared && matchlevel >= 4) {
      *result = G__nullvalue;
      G__fprinterr(G__errstream, "Erreur: %s() En-tête déclarée mais non définie", funcname);
      G__genericerror(nullptr);
      return 1;
    }
    return 0;
  }
  *result = G__nullvalue;
  if (G__globalcomp) {
    G__letint(result, t->rettype[index], 0);
    return 1;
  }
  const int limit = (G__securitymask & 1) && G__maxcalldepth > 0 && G__maxcalldepth < kHostCallDepth
                        ? G__maxcalldepth
                        : kHostCallDepth;
  if (G__calldepth >= limit) {
    G__fprinterr(G__errstream, "Erreur: La profondeur de pile dépasse %d", limit);
    G__genericerror(nullptr);
    return 1;
  }
  G__funcentry& e = t->entry[index];
  FILE* fp = static_cast<FILE*>(e.impl);

  CallerState caller;
  caller.save();
  G__vartable* locals = G__newvartable();
  locals->ifunc = t;
  locals->ifn = index;
  locals->prevlocal = G__plocal;
  locals->callerfile = G__ifile.fileindex;
  locals->callerline = static_cast<short>(G__ifile.line);
  locals->callerobject = G__structoffset;
  locals->scopetag = G__curtagnum;
  locals->callermember = G__inmemberfunc;
  locals->callargs = args;

  bool bound = bindParameters(t, index, args, locals);
  G__value value = G__nullvalue;
  if (bound) {
    G__ifile.stream = fp;
    G__ifile.line = e.line;
    G__ifile.fileindex = e.filenum;
    G__ifile.name = (e.filenum >= 0 && e.filenum < G__MAXFILE && G__srcfile[e.filenum].name) ? *G__srcfile[e.filenum].name
                                                                                            : std::string();
    std::fseek(fp, e.filepos, SEEK_SET);
    G__plocal = locals;
    G__curfuncindex = index;
    G__funcpage = t->page;
    G__loadingpass = 0;
    G__skipexec = 0;
    G__cppmode = t->iscppfunc[index];
    if (e.filenum >= 0 && e.filenum < G__MAXFILE) G__securitymask = G__srcfile[e.filenum].securitymask;
    ++G__calldepth;
    ++t->busy[index];
    if (G__fignorestream(")") == ')' && G__fignorestream("{") == '{') {
      G__enterinblock = 1;
      G__exec_statement(&value);
    }
    --t->busy[index];
    --G__calldepth;
  }
  if (G__returnstate == 1 || G__returnstate == 2) G__returnstate = 0;
  const int rettype = t->rettype[index];
  if (value.type && rettype != 'y' && G__returnstate == 0) {
    *result = G__convertvaluetype(value, rettype, t->retreftype[index]);
    result->tagnum = t->rettagnum[index];
    result->typenum = t->rettypenum[index];
  } else {
    *result = G__nullvalue;
  }
  G__destroyvartable(locals, 0);
  G__deletevartable(locals);
  const int returnstate = G__returnstate;
  caller.restore();
  G__returnstate = returnstate;
  return 1;
}

// Splits the argument text at the commas outside brackets and quotes and evaluates each.
static bool splitArguments(const std::string& text, G__param* args) {
  args->paran = 0;
  std::vector<std::string> parts;
  size_t start = 0;
  int depth = 0, quote = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (quote) {
      if (c == '\\') ++k;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    else if (c == ',' && depth == 0) {
      parts.push_back(text.substr(start, k - start));
      start = k + 1;
    }
  }
  parts.push_back(text.substr(start));
  if (parts.size() == 1 && parts[0].find_first_not_of(" \t") == std::string::npos) return true;
  if (parts.size() > static_cast<size_t>(G__MAXFUNCPARA)) {
    G__fprinterr(G__errstream, "Limitation: Plus de %d arguments dans un appel", G__MAXFUNCPARA);
    G__genericerror(nullptr);
    G__securityerror = 2;
    return false;
  }
  for (const std::string& arg : parts) {
    if (arg.size() >= static_cast<size_t>(G__ONELINE)) {
      G__fprinterr(G__errstream, "Limitation: Argument trop long (%zu caractères, %d maximum)", arg.size(), G__ONELINE - 1);
      G__genericerror(nullptr);
      G__securityerror = 2;
      return false;
    }
    std::snprintf(args->parameter[args->paran], G__ONELINE, "%s", arg.c_str());
    args->para[args->paran] = G__getexpr(arg.c_str());
    if (G__returnstate >= 4) return false;
    ++args->paran;
  }
  return true;
}

G__value G__evalfunctioncall(G__value* result, const char* calltext, int* found, int mode) {
  (void)mode;
  *found = 0;
  *result = G__nullvalue;
  std::string text = calltext;
  size_t open = text.find('(');
  if (open == std::string::npos || text.back() != ')') return G__nullvalue;
  std::string name = text.substr(0, open);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  std::string inner = text.substr(open + 1, text.size() - open - 2);
  auto args = std::make_unique<G__param>();
  if (!splitArguments(inner, args.get())) {
    *found = 1;
    return G__nullvalue;
  }
  const int hash = G__namehash(name.c_str());
  char funcname[G__ONELINE];
  std::snprintf(funcname, sizeof funcname, "%s", name.c_str());
  if (G__runinterpretedfunction(result, funcname, args.get(), hash, &G__globalfuncs, 1, G__CALL_PLAIN)) {
    *found = 1;
    return *result;
  }
  if (G__callbuiltin(result, funcname, args.get(), hash)) {
    *found = 1;
    return *result;
  }
  if (G__runinterpretedfunction(result, funcname, args.get(), hash, &G__globalfuncs, 4, G__CALL_PLAIN)) {
    *found = 1;
    return *result;
  }
  return G__nullvalue;
}
