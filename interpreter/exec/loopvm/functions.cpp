// Whole functions: which functions compile, compiling one from its header to the end of
// its body, the cache of compiled functions and what calls to them resolve to.
#include "exec/loopvm/stmtcompiler.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "exec/debugger.h"
#include "exec/security.h"
#include "exec/opcodes.h"
#include "exec/p2f.h"
#include "frontend/diagnostics.h"
#include "frontend/reader.h"
#include "frontend/srctext.h"
#include "storage/templates.h"

namespace loopvm {

// A parameter or result compiled code passes: a scalar by value or a pointer it knows.
bool slotType(int letter, int tagnum, int reftype, int typenum, int isconst = 0) {
  if (scalarLetter(letter)) return !reftype && (tagnum < 0 || (letter == 'i' && enumeration(tagnum)));
  // A const pointer itself is left to the interpreter; a pointer to const is known.
  return pointerTypeOf(letter, tagnum, reftype, typenum) != 0 && !(isconst & ~1);
}

int paramPointerType(G__functable* t, int i, int p) {
  int pt = pointerTypeOf(t->paramtype[i][p], t->paramtagnum[i][p], t->paramreftype[i][p], t->paramtypenum[i][p]);
  if (!pt && !(t->paramconst[i][p] & ~1)) pt = rowPointerTypeOf(t->paramtype[i][p], t->paramreftype[i][p], t->paramtypenum[i][p]);
  return pt && (t->paramconst[i][p] & 1) ? pt | kConstTarget : pt;
}

// A parameter compiled code passes: a slot type, or a pointer to rows (an array parameter).
// A parameter that is a structure passed by value (its bytes copied): the argument's slot
// holds the address of the structure passed, which the callee copies into its frame.
bool structureParam(G__functable* t, int i, int p) {
  return t->paramtype[i][p] == 'u' && !t->paramreftype[i][p] && copiedBytewise(t->paramtagnum[i][p]);
}

// A pointer result's const marks as slotType takes them: a pointer to const is known, any
// other mark (a const pointer itself) keeps the function interpreted.
int resultConst(G__functable* t, int i) {
  return std::isupper(t->rettype[i]) ? (t->constflags[i] & 1) | ((t->constflags[i] & ~1) ? 2 : 0) : 0;
}

int resultPointerType(G__functable* t, int i) {
  const int pt = pointerTypeOf(t->rettype[i], t->rettagnum[i], t->retreftype[i], t->rettypenum[i]);
  return pt && (t->constflags[i] & 1) ? pt | kConstTarget : pt;
}

bool structureResult(G__functable* t, int i) {
  return t->rettype[i] == 'u' && !t->retreftype[i] && copiedBytewise(t->rettagnum[i]) &&
         G__classes.size[t->rettagnum[i]] <= static_cast<long>(sizeof returnedStructure);
}

// A pointer to a function of a signature compiled code calls through (see signatureLetters).
bool functionPointerParam(G__functable* t, int i, int p) {
  std::vector<int> params;
  int result = 0;
  return t->paramtype[i][p] == 'Q' && !t->paramreftype[i][p] && !t->paramconst[i][p] &&
         ExprCompiler::signatureLetters(t->paramtypenum[i][p], &params, &result);
}

// A result that points to a function of a signature compiled code calls through (a
// comparator chosen by a call: int (*pick(int k))(const void *, const void *)).
bool functionPointerResult(G__functable* t, int i) {
  std::vector<int> params;
  int result = 0;
  return t->rettype[i] == 'Q' && !t->retreftype[i] && !t->constflags[i] &&
         ExprCompiler::signatureLetters(t->rettypenum[i], &params, &result);
}

bool paramType(G__functable* t, int i, int p) {
  return structureParam(t, i, p) || slotType(t->paramtype[i][p], t->paramtagnum[i][p], t->paramreftype[i][p], t->paramtypenum[i][p],
                  t->paramconst[i][p]) ||
         isRowPointer(paramPointerType(t, i, p)) || functionPointerParam(t, i, p);
}

bool functionCompilable(G__functable* t, int i) {
  if (!t || t->tagnum >= 0 || i < 0 || i >= t->funccount || !t->entryref[i]) return false;
  // main runs once: its loops compile as loops, and an interrupt in one of them hands its
  // statements back to the debugger, which a function compiled whole cannot do.
  if (t->name[i] && std::strcmp(t->name[i], "main") == 0) return false;
  const G__funcentry& e = *t->entryref[i];
  if (!e.impl || e.line < 0 || e.filenum < 0 || e.filenum >= G__MAXFILE) return false;
  // The function runs under its file's security level, whose checks compiled code lacks.
  if (G__securitykeepsinterpreted(G__srcfile[e.filenum].securitymask)) return false;
  if (G__isinstancestream(static_cast<FILE*>(e.impl))) return false;
  FILE* fp = G__srcfile[e.filenum].stream;
  long length = 0;
  if (!fp || !G__srctextof(fp, &length)) return false;
  const int count = t->paramcount[i];
  // A function ending in "..." reads the arguments past its parameters with va_arg, from
  // the va_start that follows the last of them.
  const bool variadic = t->protokind[i] == 2;
  if (count < 0 || count > 16 || (variadic && count < 1) || (t->protokind[i] == 0 && count > 0)) return false;
  for (int p = 0; p < count; ++p)
    if (!paramType(t, i, p)) return false;
  const int r = t->rettype[i];
  return r == 'y' || structureResult(t, i) || functionPointerResult(t, i) ||
         slotType(r, t->rettagnum[i], t->retreftype[i], t->rettypenum[i], resultConst(t, i));
}

bool findGlobalFunction(const std::string& name, int argc, G__functable** table, int* index) {
  if (G__searchfunctemplate(name.c_str()) || G__clibraryhas(name.c_str())) return false;
  int found = 0;
  for (G__functable* b = &G__globalfuncs; b; b = b->next)
    for (int k = 0; k < b->funccount; ++k)
      if (b->name[k] && name == b->name[k]) {
        ++found;
        *table = b;
        *index = k;
      }
  if (found != 1 || !(*table)->entryref[*index] || !(*table)->entryref[*index]->impl) return false;
  G__functable* t = *table;
  const int i = *index;
  // A function ending in "..." takes more arguments than its parameters, up to a call's most.
  const int fixed = t->paramcount[i];
  if (t->protokind[i] == 2 ? argc < fixed || argc > G__MAXFUNCPARA : fixed != argc) return false;
  for (int p = 0; p < fixed; ++p)
    if (!paramType(t, i, p)) return false;
  const int r = t->rettype[i];
  return r == 'y' || structureResult(t, i) || functionPointerResult(t, i) ||
         slotType(r, t->rettagnum[i], t->retreftype[i], t->rettypenum[i], resultConst(t, i));
}

// What stopped the compilation of the function compiled last.
Refusal refusal;

// The text of a line of a source file, without the blanks around it; empty when the file
// has no copy in memory.
std::string sourceLine(int filenum, int line) {
  if (filenum < 0 || filenum >= G__MAXFILE || line <= 0 || !G__srcfile[filenum].stream) return {};
  long length = 0;
  const char* text = G__srctextof(G__srcfile[filenum].stream, &length);
  if (!text) return {};
  long at = 0;
  for (int n = 1; n < line && at < length; ++at)
    if (text[at] == '\n') ++n;
  long end = at;
  while (end < length && text[end] != '\n') ++end;
  while (at < end && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  while (end > at && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text + at, static_cast<size_t>(end - at));
}

// The end of the literal or comment starting at k of the text (k itself when none does).
static long pastLiteral(const char* text, long length, long k) {
  if (text[k] == '"' || text[k] == '\'') {
    const char quote = text[k];
    for (++k; k < length && text[k] != quote && text[k] != '\n'; ++k)
      if (text[k] == '\\') ++k;
    return k + 1;
  }
  if (text[k] == '/' && k + 1 < length && text[k + 1] == '/') {
    while (k < length && text[k] != '\n') ++k;
    return k;
  }
  if (text[k] == '/' && k + 1 < length && text[k + 1] == '*') {
    for (k += 2; k + 1 < length && !(text[k] == '*' && text[k + 1] == '/'); ++k) {
    }
    return k + 2;
  }
  return k;
}

bool addressUntaken(G__functable* t, int i, const std::string& name) {
  if (!t || i < 0 || i >= t->funccount || t->iscppfunc[i] || !t->entryref[i]) return false;
  const G__funcentry& e = *t->entryref[i];
  if (e.line < 0 || e.filenum < 0 || e.filenum >= G__MAXFILE || !G__srcfile[e.filenum].stream) return false;
  long length = 0;
  const char* text = G__srctextof(G__srcfile[e.filenum].stream, &length);
  if (!text || e.filepos <= 0 || e.filepos >= length) return false;
  // The body: from the first brace after the header to the one that closes it.
  long k = e.filepos, start = -1;
  int depth = 0;
  while (k < length) {
    const long past = pastLiteral(text, length, k);
    if (past != k) {
      k = past;
      continue;
    }
    if (text[k] == '{' && depth++ == 0 && start < 0) start = k;
    if (text[k] == '}' && --depth == 0 && start >= 0) break;
    ++k;
  }
  if (start < 0 || k >= length) return false;
  std::string body(text + start, static_cast<size_t>(k + 1 - start));
  if (G__usesmacros(body)) body = G__expandmacros(body);
  const char* b = body.c_str();
  const long n = static_cast<long>(body.size());
  for (long at = 0; at < n;) {
    const long past = pastLiteral(b, n, at);
    if (past != at) {
      at = past;
      continue;
    }
    if (!isIdent(static_cast<unsigned char>(b[at]))) {
      ++at;
      continue;
    }
    long end = at;
    while (end < n && isIdent(static_cast<unsigned char>(b[end]))) ++end;
    if (body.compare(static_cast<size_t>(at), static_cast<size_t>(end - at), name) == 0 &&
        end - at == static_cast<long>(name.size())) {
      long before = at - 1;
      while (before >= 0 && std::strchr(" \t\r\n(", b[before])) --before;
      if (before >= 0 && b[before] == '&') return false;
    }
    at = end;
  }
  return true;
}

void printRefusal(const Refusal& r, int filenum) {
  if (r.line <= 0) return;
  // Where the compiler stopped without a construct to quote, the line itself is quoted.
  const std::string quoted = r.text.empty() ? sourceLine(filenum, r.line) : r.text;
  G__fprinterr(G__errstream, "  arrêtée ligne %d%s%s\n", r.line, quoted.empty() ? "" : " : ", quoted.c_str());
  if (!r.why.empty()) G__fprinterr(G__errstream, "  cause : %s\n", r.why.c_str());
}

// Compiles a function whole, from its header's parameters to the end of its body. Null
// when anything in it is beyond the compiler: the function then always runs interpreted.
// boxed: the frame slots kept in boxes; the slots found to need one are added to wanted.
std::unique_ptr<Code> compileFunctionWith(G__functable* t, int i, const std::set<int>& boxed, std::set<int>* wanted) {
  const G__funcentry& e = *t->entryref[i];
  FILE* fp = G__srcfile[e.filenum].stream;
  auto code = std::make_unique<Code>();
  code->function = true;
  code->table = t;
  code->index = i;
  code->rettype = t->rettype[i];
  code->retptype = resultPointerType(t, i);
  code->firstline = code->lastline = e.line;
  code->fileindex = e.filenum;
  code->nargs = t->paramcount[i];
  FuncScope scope;
  scope.boxed = boxed;
  scope.blocks.emplace_back();
  for (int p = 0; p < code->nargs; ++p) {
    const char* name = t->paramname[i][p];
    if (name && scope.blocks.back().count(name)) return nullptr;
    const bool structure = structureParam(t, i, p);
    const int slot = scope.add(name && !structure ? name : "", structure ? 'l' : t->paramtype[i][p],
                               paramPointerType(t, i, p));
    if (!name || structure) scope.blocks.back().erase("");
    if (functionPointerParam(t, i, p)) scope.signatures[slot] = t->paramtypenum[i][p];
  }
  // The slots of the arguments past the parameters and of their types (see Code::vaslot):
  // the caller fills them, the entry zeroes none of them.
  if (t->protokind[i] == 2) {
    code->variadic = true;
    code->vaslot = scope.vaslot = G__MAXFUNCPARA;
    scope.addSlots("", 0, G__MAXFUNCPARA + 1 - code->nargs);
    scope.blocks.back().erase("");
  }
  // A structure parameter is copied from the address its slot holds into frame slots of its
  // own, which its name designates.
  for (int p = 0; p < code->nargs; ++p) {
    const char* name = t->paramname[i][p];
    if (!structureParam(t, i, p)) continue;
    if (!name || scope.blocks.back().count(name)) return nullptr;
    const int tag = t->paramtagnum[i][p];
    const long size = G__classes.size[tag];
    const int slot = scope.addSlots(name, 'u', (size + static_cast<long>(sizeof(long)) - 1) / static_cast<long>(sizeof(long)));
    scope.structs[slot] = tag;
    code->insns.push_back(Insn{boxed.count(slot) ? LDF : LDFA, slot});
    code->insns.push_back(Insn{LDF, p});
    code->insns.push_back(Insn{MOVE, size});
  }
  code->scope = &scope;

  const G__filecursor cursor = G__ifile;
  const long position = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
  G__vartable* const plocal = G__plocal;
  const int savedskip = G__skipexec, savedmarks = G__skiplinemarks;
  const int savedsecurity = G__securityerror, savedreturn = G__returnstate;
  const int inmemberfunc = G__inmemberfunc, memberfunctag = G__memberfunctag, curtagnum = G__curtagnum;
  G__ifile.stream = fp;
  G__ifile.line = e.line;
  G__ifile.fileindex = e.filenum;
  G__ifile.name = G__srcfile[e.filenum].name ? *G__srcfile[e.filenum].name : std::string();
  G__srcseek(fp, e.filepos);
  // Only the function's own names and the file's globals are seen.
  G__plocal = nullptr;
  G__inmemberfunc = 0;
  G__memberfunctag = -1;
  G__curtagnum = -1;
  G__skipexec = 1;
  G__skiplinemarks = 1;
  // What the reader finds wrong is reported when the function runs interpreted.
  const int wholefunccompile = G__wholefunccompile;
  G__wholefunccompile = 1;
  StmtCompiler sc(code.get());
  if (G__fignorestream(")") == ')' && G__fignorestream("{") == '{') sc.functionBody();
  else sc.failed = true;
  code->lastline = G__ifile.line;
  bool ok = !sc.failed && G__returnstate == savedreturn && G__securityerror == savedsecurity;
  refusal = sc.failed ? sc.refusal() : Refusal{code->lastline, "", "le texte lu fait une erreur"};
  G__wholefunccompile = wholefunccompile;
  G__skipexec = savedskip;
  G__skiplinemarks = savedmarks;
  G__returnstate = savedreturn;
  G__securityerror = savedsecurity;
  G__inmemberfunc = inmemberfunc;
  G__memberfunctag = memberfunctag;
  G__curtagnum = curtagnum;
  G__plocal = plocal;
  G__ifile = cursor;
  if (G__ifile.stream) G__srcseek(G__ifile.stream, position);
  code->scope = nullptr;
  *wanted = scope.wanted;
  for (size_t k = 0; k < scope.letters.size(); ++k)
    if (!scope.names[k].empty()) code->frame.push_back({scope.names[k], scope.letters[k]});
  // A statement naming a va_list cannot be handed to the interpreter either (its va_list
  // would be a plain variable there): its checks report a failure themselves, when errors
  // end the run and they are of kinds that can.
  std::vector<char> vaunits(code->units.size(), 0);
  for (const int slot : scope.valists)
    for (size_t u = 0; u < code->units.size(); ++u)
      if (namesWord(code->units[u].text, scope.names[static_cast<size_t>(slot)])) vaunits[u] = 1;
  auto reportInPlace = [&](Insn& in) {
    if (!errorsEndRun()) return false;
    if (in.op == PADDR || in.op == PCHK || in.op == PIDX || in.op == PIDXLD_I || division(in.op)) {
      in.b |= kReportsItself;
    } else if ((in.op == IDX || in.op == IDXADD) && idxReport(in.a) >= 0) {
      code->indexreports[static_cast<size_t>(idxReport(in.a))].reports = true;
    } else if (in.op == LIBCALL && code->libcalls[static_cast<size_t>(in.a)].checksFirst() &&
               !code->libcalls[static_cast<size_t>(in.a)].texts.empty()) {
      code->libcalls[static_cast<size_t>(in.a)].reports = true;
    } else {
      return false;
    }
    return true;
  };
  // A whole function cannot hand a statement back to the interpreter: nothing may fail in
  // it but the calls, which report for themselves.
  for (size_t k = 0; ok && k < code->insns.size(); ++k) {
    if (code->variadic && checking(*code, code->insns[k]) && !reportsItself(*code, code->insns[k]) &&
        !constantDivisor(code->insns, k)) {
      const int at = unitAt(*code, static_cast<int>(k));
      if (at >= 0 && vaunits[static_cast<size_t>(at)] && !reportInPlace(code->insns[k])) ok = false;
    }
    const int op = code->insns[k].op;
    if (op == EVAL || op == TEST || op == RETURNSTMT || op == LOOPHEAD || op == END || op == GOTOOUT) ok = false;
    else if (op == LIBCALL && !code->libcalls[static_cast<size_t>(code->insns[k].a)].checksFirst() &&
             !code->libcalls[static_cast<size_t>(code->insns[k].a)].checksitself)
      continue;
    else if (reportsItself(*code, code->insns[k])) {
      code->mayfail = true;
      code->reportsitself = true;
    } else if (checking(*code, code->insns[k]) && !constantDivisor(code->insns, k)) {
      // A check that can fail hands its statement to the interpreter.
      const int at = unitAt(*code, static_cast<int>(k));
      if (at < 0 || !code->units[static_cast<size_t>(at)].bailable) ok = false;
      code->mayfail = true;
    }
    if (!ok && unitAt(*code, static_cast<int>(k)) >= 0) {
      const Unit& u = code->units[static_cast<size_t>(unitAt(*code, static_cast<int>(k)))];
      refusal = Refusal{u.line, u.text,
                        op == EVAL || op == TEST         ? u.why
                        : op == LOOPHEAD || op == END    ? "boucle non compilée dans la fonction"
                        : checking(*code, code->insns[k]) ? "un accès vérifié ne peut y rendre l'instruction à l'interpréteur"
                                                          : ""};
    }
  }
  if (!ok) {
    wanted->insert(scope.framed.begin(), scope.framed.end());
    return nullptr;
  }
  code->nlocals = static_cast<int>(scope.letters.size());
  code->letters = scope.letters;
  code->ptypes = scope.ptypes;
  code->arrays = scope.arrays;
  code->structs = scope.structs;
  code->boxed.assign(static_cast<size_t>(code->nlocals), 0);
  // The bytes a local takes: a scalar, pointer or structure, times its elements.
  auto bytesOf = [&](int slot) {
    long bytes = code->ptypes[static_cast<size_t>(slot)] ? static_cast<long>(sizeof(long))
                                                         : G__sizeofletter(code->letters[static_cast<size_t>(slot)]);
    auto st = code->structs.find(slot);
    if (st != code->structs.end()) bytes = G__classes.size[st->second];
    auto a = code->arrays.find(slot);
    if (a != code->arrays.end())
      for (const int d : a->second) bytes *= d;
    return bytes;
  };
  for (const int slot : scope.boxed) {
    if (slot >= code->nlocals) return nullptr;
    if (auto v = scope.vlas.find(slot); v != scope.vlas.end()) {
      // A variable-length array: its box is made by its declaration, of the size of its
      // element times its bounds.
      const long elemsize = code->ptypes[static_cast<size_t>(slot)] ? static_cast<long>(sizeof(long)) : bytesOf(slot);
      const Code::Box b{slot, elemsize, 0, scope.scoped.count(slot) > 0, true, static_cast<int>(v->second.size()),
                        scope.names[static_cast<size_t>(slot)]};
      code->boxes.push_back(b);
      code->vlas[slot] = b.vladims;
      code->boxed[static_cast<size_t>(slot)] = 1;
      continue;
    }
    const int letter = code->letters[static_cast<size_t>(slot)];
    const long bytes = bytesOf(slot);
    if (bytes <= 0) return nullptr;
    code->boxes.push_back(Code::Box{slot, bytes, slot < code->nargs ? letter : 0, scope.scoped.count(slot) > 0,
                                    scope.declared.count(slot) > 0, 0, std::string()});
    code->boxed[static_cast<size_t>(slot)] = 1;
  }
  std::vector<bool> declared(static_cast<size_t>(code->nlocals), false);
  if (code->variadic)
    for (int k = code->nargs; k <= code->vaslot; ++k) declared[static_cast<size_t>(k)] = true;
  // An array too large for the frame takes one slot, which holds its box's address.
  for (const auto& b : scope.big) code->offframe += b.second;
  code->offframed = !scope.big.empty() || !scope.vlas.empty();
  for (Code::Box& b : code->boxes) b.offframe = scope.big.count(b.slot) > 0;
  for (const auto& a : code->arrays) {
    const long bytes = bytesOf(a.first);
    const long end = scope.big.count(a.first) ? a.first + 1
                                              : a.first + (bytes + static_cast<long>(sizeof(Slot)) - 1) / static_cast<long>(sizeof(Slot));
    for (long k = a.first; k < end; ++k) declared[static_cast<size_t>(k)] = true;
  }
  for (int k = code->nargs; k < code->nlocals;) {
    int e = k;
    while (e < code->nlocals && !declared[static_cast<size_t>(e)]) ++e;
    if (e > k) code->entryzero.emplace_back(k, e);
    k = e + 1;
  }
  code->framesize = code->nlocals + G__MAXSTACK;
  markPolls(code.get());
  numberAnchors(code.get());
  if (G__optimizelevel > 1) optimize(code.get());
  finishRelocs(code.get());
  translate(code.get());
  return code;
}

// Why a function that functionCompilable refuses is not compiled, as -v says it.
std::string uncompilableWhy(G__functable* t, int i) {
  if (!t->entryref[i] || !t->entryref[i]->impl) return "";
  if (G__securitykeepsinterpreted(G__srcfile[t->entryref[i]->filenum].securitymask))
    return "le niveau de sécurité de son fichier la garde interprétée";
  const int count = t->paramcount[i];
  if (t->protokind[i] == 2) return "paramètres terminés par « ... »";
  if (count > 16) return "plus de 16 paramètres";
  if (t->protokind[i] == 0 && count > 0) return "paramètres déclarés sans prototype";
  for (int p = 0; p < count; ++p)
    if (!paramType(t, i, p))
      return "paramètre " + std::to_string(p + 1) + (t->paramname[i][p] ? std::string(" (") + t->paramname[i][p] + ")" : "") +
             " d'un type non compilé";
  return "type du résultat non compilé";
}

std::unique_ptr<Code> compileFunction(G__functable* t, int i) {
  refusal = Refusal{};
  if (!functionCompilable(t, i)) {
    if (t && i >= 0 && i < t->funccount && t->entryref[i] && t->entryref[i]->line > 0)
      refusal = Refusal{t->entryref[i]->line, "", uncompilableWhy(t, i)};
    return nullptr;
  }
  // The locals whose address is taken are found while compiling: each time some are, the
  // function is compiled again with them in boxes.
  std::set<int> boxed;
  for (;;) {
    std::set<int> wanted;
    std::unique_ptr<Code> code = compileFunctionWith(t, i, boxed, &wanted);
    const size_t before = boxed.size();
    boxed.insert(wanted.begin(), wanted.end());
    if (code || boxed.size() == before) return code;
  }
}

// Compiled functions by their entry, with what the entry said when they were compiled.
struct FunctionSlot {
  std::unique_ptr<Code> code;  // null: refused (or being compiled)
  long filepos = 0;
  void* impl = nullptr;
  bool compiling = false;
  bool calledwhilecompiling = false;  // a function compiled meanwhile calls this one
};

// The functions compiled since the outermost compilation began, in order.
std::vector<const G__funcentry*>& compiledInSession() {
  static std::vector<const G__funcentry*> entries;
  return entries;
}

std::map<const G__funcentry*, FunctionSlot>& functionCache() {
  static std::map<const G__funcentry*, FunctionSlot> all;
  return all;
}

std::vector<std::unique_ptr<Code>>& retired() {
  static std::vector<std::unique_ptr<Code>> codes;
  return codes;
}

int runningDepth = 0;

Code* functionCode(G__functable* t, int i) {
  const G__funcentry* e = t->entryref[i];
  if (!e || G__dbg.wholefunc) return nullptr;
  auto& all = functionCache();
  auto it = all.find(e);
  if (it != all.end()) {
    if (it->second.filepos == e->filepos && it->second.impl == e->impl) return it->second.code.get();
    // The function was defined again: every compiled loop and function goes, since their
    // calls may lead to the code of the old definition.
    G__forgetcompiledloops(nullptr);
  }
  // While it compiles, a call to it (recursion) is taken on trust; if it is refused in the
  // end, so is every function compiled meanwhile, since one of them may call it.
  FunctionSlot& slot = all[e];
  slot.filepos = e->filepos;
  slot.impl = e->impl;
  slot.compiling = true;
  auto& session = compiledInSession();
  const size_t mark = session.size();
  std::unique_ptr<Code> fresh = compileFunction(t, i);
  FunctionSlot& done = functionCache()[e];
  done.compiling = false;
  // A function that can fail is not called from compiled code, itself included.
  if (fresh && fresh->mayfail && done.calledwhilecompiling && !errorsEndRun()) {
    fresh.reset();
    refusal = Refusal{e->line, "", "appelée pendant sa compilation (récursion) alors qu'un de ses accès vérifiés peut échouer"};
  }
  if (!fresh && done.calledwhilecompiling) {
    // They are compiled again when next called, calling this one through the interpreter.
    for (size_t k = mark; k < session.size(); ++k) {
      auto it2 = functionCache().find(session[k]);
      if (it2 == functionCache().end()) continue;
      if (it2->second.code) retired().push_back(std::move(it2->second.code));
      functionCache().erase(it2);
      ++functionsForgotten;
    }
    session.resize(mark);
  }
  done.calledwhilecompiling = false;
  done.code = std::move(fresh);
  if (done.code) session.push_back(e);
  if (mark == 0) session.clear();
  Code* code = done.code.get();
  // main is not compiled whole by design (its loops are): nothing to warn of.
  if (G__verbose && !(t->name[i] && std::strcmp(t->name[i], "main") == 0)) {
    if (code) G__fprinterr(G__errstream, "Compilation de %s effectuée\n", t->name[i]);
    else G__fprinterr(G__errstream, "Attention Compilation Bytecode de %s en erreur. Doit être lent\n", t->name[i]);
    if (!code) printRefusal(refusal, e->filenum);
  }
  return code;
}

// Whether compiled code may call the function: it compiles (or is being compiled).
bool functionCallable(G__functable* t, int i) {
  const G__funcentry* e = t->entryref[i];
  if (!e) return false;
  auto it = functionCache().find(e);
  if (it != functionCache().end() && it->second.compiling) {
    it->second.calledwhilecompiling = true;
    return true;
  }
  const Code* code = functionCode(t, i);
  return code && (!code->mayfail || errorsEndRun());
}

unsigned long functionsForgotten = 0;

namespace {

// Keeps what was found of the function a call through a pointer designates now among its
// targets, in the place of the same function or of the one kept longest ago: its gate as
// last opened, which native code takes while it is open.
void keepTarget(Callee* c) {
  if (!c->address || !c->resolved || !c->code) return;
  Callee::Target* t = nullptr;
  for (Callee::Target& k : c->targets)
    if (k.address == c->address || (!t && !k.address)) t = &k;
  if (!t) t = &c->targets[c->nexttarget++ % Callee::kTargets];
  *t = Callee::Target{c->address, c->table,        c->index,  c->code,   c->entry, c->filepos,
                      c->impl,    c->plainstretch, c->plainentry, c->native, c->gate, functionsForgotten};
}

// Makes a kept target the callee again, when it is the function at that address as it was
// kept (not defined anew since, its code still the one compiled) and compiled code may still
// call it, as functionCallable would find.
bool takeTarget(Callee* c, long address) {
  for (Callee::Target& k : c->targets) {
    if (k.address != address) continue;
    const G__funcentry* e = k.table->entryref[k.index];
    if (k.forgotten != functionsForgotten || e != k.entry || !e || e->filepos != k.filepos || e->impl != k.impl ||
        G__dbg.wholefunc || (k.code->mayfail && !errorsEndRun())) {
      k = Callee::Target{};  // its gate closed too
      return false;
    }
    c->table = k.table;
    c->index = k.index;
    c->code = k.code;
    c->resolved = true;
    c->entry = k.entry;
    c->filepos = k.filepos;
    c->impl = k.impl;
    c->plainstretch = k.plainstretch;
    c->plainentry = k.plainentry;
    c->native = k.native;
    c->gate = k.gate;
    c->address = address;
    return true;
  }
  return false;
}

}  // namespace

// Makes the function a pointer designates the callee of a call through a pointer, when it
// is a global function of the call's signature that compiles; false otherwise. The one it
// designated last stays the callee without a look (a null pointer never is one), and one of
// those it designated before is taken up again as it was kept.
bool pointedFunction(Callee* c, long address) {
  if (address && address == c->address) return true;
  keepTarget(c);
  if (address && takeTarget(c, address)) return true;
  G__functable* t = nullptr;
  int i = 0;
  c->address = 0;
  // A pointer to a structure designates a function taking or giving one of that class.
  auto tagOf = [](int letter, int ptype) { return letter == 'U' ? pointerTag(ptype) : -1; };
  if (!G__isinterpretedp2f(address, &t, &i) || t->tagnum >= 0 || t->paramcount[i] != c->argc ||
      t->protokind[i] == 2 || t->rettype[i] != c->result || (c->result != 'y' && t->retreftype[i]) ||
      (c->result == 'U' && t->rettagnum[i] != tagOf(c->result, c->resultptype)))
    return false;
  for (int p = 0; p < c->argc; ++p) {
    const int letter = c->params[static_cast<size_t>(p)];
    if (t->paramtype[i][p] != letter || t->paramreftype[i][p] ||
        t->paramtagnum[i][p] != tagOf(letter, c->ptypes[static_cast<size_t>(p)]))
      return false;
  }
  if (!functionCallable(t, i)) return false;
  c->table = t;
  c->index = i;
  c->resolved = false;
  c->plainstretch = 0;  // another callee: native code looks at its gate again
  c->address = address;
  return true;
}

bool pointedMath(Callee* c, long address) {
  if (__builtin_expect((G__securitymask & 0x400000) | G__compileonly, 0)) return false;
  if (address && address == c->mathaddress) return true;
  if (c->result != 'd' || c->argc < 1 || c->argc > 2) return false;
  for (const int letter : c->params)
    if (letter != 'd') return false;
  const char* name = G__libraryp2fname(address);
  const G__mathroutine math = name ? G__clibrarymath(name, c->argc) : G__mathroutine{};
  if (!math.one && !math.two) return false;
  c->mathaddress = address;
  c->math = math;
  return true;
}

void forgetFunctions() {
  ++functionsForgotten;
  for (auto& f : functionCache())
    if (f.second.code) retired().push_back(std::move(f.second.code));
  functionCache().clear();
  if (runningDepth == 0) retired().clear();
}

std::vector<const Code*> compiledFunctions() {
  std::vector<const Code*> functions;
  for (const auto& entry : functionCache())
    if (entry.second.code) functions.push_back(entry.second.code.get());
  return functions;
}

}  // namespace loopvm

using namespace loopvm;

bool G__compilefunctionnow(G__functable* t, int index, std::vector<G__framevar>* frame) {
  if (!t || t->tagnum >= 0 || index < 0 || index >= t->funccount) return false;
  const RunHold hold;
  Code* code = functionCode(t, index);
  if (code && frame) *frame = code->frame;
  return code != nullptr;
}
