// Temporary inputs and texts.
#include "exec/tempexec.h"
#include "frontend/srctext.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "exec/debugger.h"
#include "exec/functable.h"
#include "exec/rewind.h"
#include "frontend/diagnostics.h"
#include "frontend/executor.h"
#include "frontend/loader.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/classes.h"

namespace {

// Calls every function slot (global functions, then each class's members) with its table.
template <class Visit>
void eachFunction(Visit visit) {
  for (G__functable* f = &G__globalfuncs; f; f = f->next)
    for (int i = 0; i < f->funccount; ++i) visit(f, i);
  for (int t = 0; t < G__classes.alltag; ++t)
    for (G__functable* f = G__classes.memfunc[t]; f; f = f->next)
      for (int i = 0; i < f->funccount; ++i) visit(f, i);
}

// A kept text's entry that nothing names any more (the functions it defined were all
// defined again since, by later texts): -1 when there is none. The file being read names its
// entry too.
int unnamedKeptEntry() {
  std::vector<char> named(static_cast<size_t>(G__nfile), 0);
  auto name = [&named](int index) {
    if (index >= 0 && index < G__nfile) named[static_cast<size_t>(index)] = 1;
  };
  eachFunction([&](G__functable* f, int i) { name(f->entry[i].filenum); });
  for (int t = 0; t < G__classes.alltag; ++t) name(G__classes.filenum[t]);
  for (int t = 0; t < G__typedefs.alltype; ++t) name(G__typedefs.filenum[t]);
  for (G__vartable* v = &G__globalvars; v; v = v->next)
    for (int i = 0; i < v->count; ++i) name(v->filenum[i]), name(v->storage[i]);
  name(G__ifile.fileindex);
  for (int i = 0; i < G__nfile; ++i) {
    const G__srcfileentry& e = G__srcfile[i];
    if (!named[static_cast<size_t>(i)] && e.stream && e.tempname && e.name && *e.tempname == *e.name &&
        e.tempname->compare(0, 4, "(tmp") == 0 && *e.tempname != "(tmpfile)")
      return i;
  }
  return -1;
}

// A temporary input's entry is given back when it ends and its stream closed, but the
// functions it defined are read from their text again at every call. Their text is kept:
// copied to a stream of its own in a source-file entry of its own (named "(tmp%d)", as a
// text loaded by the loader), and everything the input declared names that entry. When the
// table is full, the entry of a kept text nothing names any more serves again; when there is
// none, the functions keep their declaration only, as those of an unloaded file, and the
// run says so.
void keepDefinitions(int slot, FILE* stream) {
  bool defined = false;
  eachFunction([&](G__functable* f, int i) { defined = defined || f->entry[i].filenum == slot; });
  if (!defined) return;
  // Once the table is full, the entry of a text whose functions were all defined again serves.
  int index = G__nfile < G__MAXFILE && G__nfile < G__tempfilenum ? G__nfile : unnamedKeptEntry();
  if (index >= 0 && index < G__nfile) {
    if (G__dbg.viewcursor.fileindex == index) G__dbg.viewcursor = G__filecursor{};
    G__closesourcestream(G__srcfile[index].stream);
    G__srcfile[index] = G__srcfileentry{};
    ++G__lineflagsemptied;
    ++G__cachesepoch;
  }
  FILE* copy = index >= 0 ? std::tmpfile() : nullptr;
  if (copy) {
    std::rewind(stream);
    G__copyfile(copy, stream);
    std::rewind(copy);
  } else {
    G__fprinterr(G__errstream,
                 "Limitation: trop de fichiers chargés: les fonctions définies par %s ne gardent que leur "
                 "déclaration\n",
                 G__srcfile[slot].name ? G__srcfile[slot].name->c_str() : "(tmpfile)");
    index = -1;
  }
  if (copy && index == G__nfile) ++G__nfile;
  eachFunction([&](G__functable* f, int i) {
    G__funcentry& e = f->entry[i];
    if (e.filenum != slot) return;
    if (copy) {
      e.filenum = static_cast<short>(index);
      if (e.impl == stream) e.impl = copy;
    } else {
      e = G__funcentry{};
      f->entryref[i] = &e;
    }
    // Compiled code of the function read the old stream.
    if (e.bytecode && !f->busy[i]) {
      G__freebytecodefunc(e.bytecode);
      e.bytecode = nullptr;
      e.bytecodestatus = 1;
    }
  });
  if (!copy) return;
  for (int t = 0; t < G__classes.alltag; ++t)
    if (G__classes.filenum[t] == slot) G__classes.filenum[t] = static_cast<short>(index);
  for (int t = 0; t < G__typedefs.alltype; ++t)
    if (G__typedefs.filenum[t] == slot) G__typedefs.filenum[t] = index;
  for (G__vartable* v = &G__globalvars; v; v = v->next)
    for (int i = 0; i < v->count; ++i) {
      if (v->filenum[i] == slot) v->filenum[i] = index;
      if (v->storage[i] == slot) v->storage[i] = static_cast<short>(index);
    }
  G__srcfileentry& from = G__srcfile[slot];
  G__srcfileentry& kept = G__srcfile[index];
  kept = G__srcfileentry{};
  char name[32];
  std::snprintf(name, sizeof name, "(tmp%d)", index);
  kept.name = name;
  kept.tempname = name;
  kept.namehash = G__namehash(name);
  kept.stream = copy;
  kept.lineflags = from.lineflags;
  kept.securitymask = G__securitymask;
  kept.includer = from.includer;
  kept.scope = G__currentscope();
  G__attachsourcetext(copy);
}

G__value runTemporary(FILE* stream, const std::string& name) {
  G__value result = G__nullvalue;
  if (G__tempfilenum <= G__nfile) {
    G__fprinterr(G__errstream, "Limitation: trop de fichiers temporaires imbriqués\n");
    return result;
  }
  std::rewind(stream);
  const int slot = G__tempfilenum;
  G__srcfileentry& entry = G__srcfile[slot];
  entry.stream = stream;
  entry.name = name;
  entry.namehash = 0;
  entry.includer = G__ifile.fileindex;  // the file the text is read for
  entry.lineflags.clear();
  ++G__lineflagsemptied;
  ++G__cachesepoch;
  --G__tempfilenum;

  const G__filecursor saved = G__ifile;
  const long savedpos = (G__ifile.stream && G__ifile.fileindex >= 0) ? G__srctell(G__ifile.stream) : -1;
  G__ifile.stream = stream;
  G__ifile.line = 1;
  G__ifile.name = name;
  G__ifile.fileindex = static_cast<short>(slot);
  const int savedcompiling = G__bytecodecompiling;
  if (savedcompiling) G__optimizelevel = 0;
  G__bytecodecompiling = 0;
  const char savedletter = G__curtypeletter;
  G__curtypeletter = 'p';

  G__exec_statement(&result);
  keepDefinitions(slot, stream);

  G__bytecodecompiling = savedcompiling;
  G__optimizelevel = G__optimizelevelset;
  G__curtypeletter = savedletter;
  G__ifile = saved;
  if (savedpos >= 0 && G__ifile.stream) G__srcseek(G__ifile.stream, savedpos);
  ++G__tempfilenum;
  // Loops compiled from the text are known by its stream, which its owner closes now.
  G__detachsourcetext(stream);
  entry.stream = nullptr;
  entry.name.reset();
  entry.lineflags.clear();
  ++G__lineflagsemptied;
  ++G__cachesepoch;
  if (G__returnstate <= 2) G__returnstate = 0;
  G__skipexec = 0;
  return result;
}

// Brackets balanced and quotes closed outside comments.
bool balanced(const std::string& text) {
  int depth = 0;
  bool dq = false, sq = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
      continue;
    }
    if (!dq && !sq && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) return false;
      i = end + 1;
      continue;
    }
    if (!dq && !sq && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      const size_t end = text.find('\n', i);
      if (end == std::string::npos) break;
      i = end;
      continue;
    }
    if (c == '"' && !sq) dq = !dq;
    else if (c == '\'' && !dq) sq = !sq;
    else if (!dq && !sq && (c == '(' || c == '[' || c == '{')) ++depth;
    else if (!dq && !sq && (c == ')' || c == ']' || c == '}')) --depth;
  }
  return depth == 0 && !dq && !sq;
}

}  // namespace

extern "C" G__value G__exec_tempfile_fp(FILE* stream) {
  G__hostcallguard hostcall;
  if (!stream) return G__nullvalue;
  return runTemporary(stream, "(tmpfile)");
}

extern "C" G__value G__exec_tempfile(const char* filename) {
  G__hostcallguard hostcall;
  std::string name = filename ? filename : "";
  while (name.size() > 1 && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  FILE* stream = std::fopen(name.c_str(), "rb");
  if (!stream) {
    G__fprinterr(G__errstream, "Erreur: impossible d'ouvrir le fichier '%s'\n", name.c_str());
    return G__nullvalue;
  }
  G__value result = runTemporary(stream, name);
  std::fclose(stream);
  return result;
}

extern "C" int G__gettempfilenum() { return G__tempfilenum; }

extern "C" G__value G__exec_text(const char* text) {
  G__hostcallguard hostcall;
  const char* p = text ? text : "";
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  std::string body = p;
  while (!body.empty() && (body.back() == ' ' || body.back() == '\t' || body.back() == '\n' || body.back() == '\r'))
    body.pop_back();
  const bool wrap = body.empty() || body[0] != '{';
  const bool addsemicolon = !body.empty() && body.back() != '}' && body.back() != ';';
  if (!balanced(body)) {
    G__fprinterr(G__errstream, "!Erreur dans une expression \"%s\"\n", p);
    return G__nullvalue;
  }
  FILE* stream = std::tmpfile();
  if (!stream) return G__nullvalue;
  if (wrap) std::fputs("{\n", stream);
  std::fputs(body.c_str(), stream);
  if (addsemicolon) std::fputc(';', stream);
  std::fputc('\n', stream);
  if (wrap) std::fputs("}\n", stream);
  G__storerewindposition();
  G__value result = G__exec_tempfile_fp(stream);
  G__security_recover(G__errstream);
  std::fclose(stream);
  return result;
}

extern "C" char* G__exec_text_str(const char* text, char* buffer, long size) {
  const G__value value = G__exec_text(text);
  if (!buffer || size <= 0) return buffer;
  const std::string shown = G__valuemonitor(value);
  const size_t n = std::min(shown.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, shown.data(), n);
  buffer[n] = 0;
  return buffer;
}

extern "C" const char* G__load_text(const char* text) {
  G__hostcallguard hostcall;
  FILE* stream = std::tmpfile();
  if (!stream) return nullptr;
  std::fputs(text ? text : "", stream);
  std::fputc('\n', stream);
  std::rewind(stream);
  // The loader keeps the stream in its table once it has an entry (the definitions are
  // read from it again when they run); it is only ours when no entry was made.
  const int loaded = G__loadfile_tmpfile(stream);
  if (loaded == -2) std::fclose(stream);
  if (loaded < 2 || loaded - 2 >= G__MAXFILE || !G__srcfile[loaded - 2].name) return nullptr;
  return G__srcfile[loaded - 2].name->c_str();
}
