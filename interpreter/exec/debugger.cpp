// Debugger hooks and the minimal prompt: reads commands from the input stream; quitting
// (or the end of the input) ends the session, other commands are not available yet.
#include "exec/debugger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/p2f.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/endsession.h"
#include "frontend/loader.h"
#include "frontend/state.h"

int G__setdebugcond() {
  G__showsource = static_cast<short>(G__stepflag + G__breakflag + G__traceflag);
  if (G__showsource == 0) G__echomask = 0;
  G__debugmode = static_cast<short>(((G__breakflag || G__stepflag) && !G__loadingpass) ? 1 : 0);
  return G__showsource;
}

int G__process_cmd(const char* command) {
  char cmd[G__LONGLINE];
  std::snprintf(cmd, sizeof cmd, "%s", command);
  size_t n = std::strlen(cmd);
  while (n && (cmd[n - 1] == '\n' || cmd[n - 1] == '\r')) cmd[--n] = 0;
  const char* p = cmd;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == 'q' || *p == 'Q') {
    if (G__othermain == 0) {
      G__fprintf(G__outstream, "Sortie de l'interpretation.\n");
      G__closeallfiles();
      std::fflush(nullptr);
      std::exit(0);
    }
    G__fprintf(G__outstream, *p == 'q' ? "Sortie du fichier de Cde.\n" : "Sortie de l'interpretation.\n");
    G__returnstate = *p == 'q' ? 5 : 4;
    return 1;
  }
  if (*p == 0) return 0;
  G__fprinterr(G__errstream, "Limitation: commande '%s' du débogueur non supportée\n", p);
  return 0;
}

int G__pause() {
  if (G__skipexec) return 0;
  for (;;) {
    char line[G__LONGLINE];
    if (G__outstream) std::fflush(G__outstream);
    FILE* in = G__instream ? G__instream : stdin;
    G__inprompt = 1;
    char* got = G__consolefgets(line, sizeof line, in);
    G__inprompt = 0;
    if (!got) std::snprintf(line, sizeof line, "q");
    int r = G__process_cmd(line);
    if (r) return r;
  }
}

void G__eofreached() {
  ++G__eofreadcount;
  if (G__eofreadcount > 10) {
    G__unexpectedeof("G__fgetc()");
    G__closeallfiles();
    std::fflush(nullptr);
    std::exit(1);
  }
  if (G__showsource && G__echomask == 0) G__fprinterr(G__errstream, "EOF\n");
  if (G__showsource && G__echomask) --G__echomask;
  if (!G__globalcomp && G__ifile.fileindex >= 0 && G__ifile.fileindex < G__MAXFILE) {
    auto& flags = G__srcfile[G__ifile.fileindex].lineflags;
    if (flags.empty() && G__ifile.line > 0) flags.assign(static_cast<size_t>(G__ifile.line) + 1, 0);
  }
}

void G__breakatline() {
  if (G__compileonly) {
    G__bytecodecompiling = 0;
    return;
  }
  G__breakflag = 1;
  G__setdebugcond();
  if (G__ifile.fileindex >= 0 && G__ifile.fileindex < G__MAXFILE) {
    auto& flags = G__srcfile[G__ifile.fileindex].lineflags;
    if (G__ifile.line < static_cast<int>(flags.size())) flags[G__ifile.line] &= static_cast<unsigned char>(~0x20);
  }
}

void G__echosourcechar(int c) {
  if (G__echomask) {
    --G__echomask;
    return;
  }
  if ((G__traceflag || G__breakflag || G__stepflag) && (G__loadingpass || !G__skipexec))
    std::fputc(c, G__errstream ? G__errstream : stderr);
}

void G__decechoskip() {
  if (G__echomask) --G__echomask;
}

void G__storelasterror() { G__lasterrorcursor = G__ifile; }

void G__p2f_void_void(void (*routine)()) {
  if (!routine) return;
  // A script's function is run by the interpreter, never called as machine code.
  if (const char* name = G__p2f2funcname(reinterpret_cast<long>(routine))) {
    std::string call = std::string(name) + "()";
    if (G__verbose) G__fprinterr(G__errstream, "(*p2f)() %s interprété\n", call.c_str());
    G__evalexprtext(call.c_str());
    return;
  }
  if (G__verbose) G__fprinterr(G__errstream, "(*p2f)() compiled true p2f\n");
  routine();
}

int G__setbreakpoint(const char* linetext, const char* filetext) {
  (void)filetext;
  G__fprinterr(G__errstream, "Limitation: point d'arrêt %s non supporté\n", linetext);
  return 1;
}
