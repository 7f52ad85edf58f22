// The call history of option -d.
#include "exec/callhistory.h"

#include <cstdio>

#include "exec/functable.h"
#include "frontend/loader.h"
#include "frontend/state.h"
#include "frontend/typetext.h"

namespace {

int indent = 0;

void blanks() {
  for (int k = 0; k < indent; ++k) std::fputc(' ', G__dumpfile);
}

}  // namespace

bool G__callhistoryon() { return G__dumpfile && !G__compileonly && !G__skipexec; }

bool G__historycall(const char* name, const G__param* args, bool compiled) {
  if (!G__callhistoryon()) return false;
  blanks();
  std::fprintf(G__dumpfile, "%s(", name);
  for (int k = 0; args && k < args->paran; ++k)
    std::fprintf(G__dumpfile, "%s%s", k ? "," : "", G__valuemonitor(args->para[k]).c_str());
  const std::string file = G__stripfilename(G__ifile.name.c_str());
  if (compiled) std::fprintf(G__dumpfile, ");/*%s %d (bc)*/\n", file.c_str(), G__ifile.line);
  else std::fprintf(G__dumpfile, ");/*%s %d,%lx %lx*/\n", file.c_str(), G__ifile.line, G__structoffset, G__structoffset);
  indent += 3;
  // Written at once: the history of a run that crashes or hangs is the one wanted.
  std::fflush(G__dumpfile);
  return true;
}

void G__historyreturn(const char* how, const char* classname, const char* name, const G__value& result) {
  if (!G__dumpfile) return;
  G__historynocall();
  blanks();
  const std::string value = G__valuemonitor(result);
  // The forms of the interpreter's own runs close the comment at once, the others after a blank.
  const char* close = (how[0] == 'c' || how[0] == 'l') ? " */" : "*/";
  if (classname) std::fprintf(G__dumpfile, "/* return(%s) %s.%s()=%s%s\n", how, classname, name, value.c_str(), close);
  else std::fprintf(G__dumpfile, "/* return(%s) %s()=%s%s\n", how, name, value.c_str(), close);
  std::fflush(G__dumpfile);
}

void G__historynocall() {
  indent = indent >= 3 ? indent - 3 : 0;
}
