// The debugger's dictionary listings.
#include "exec/dictlisting.h"

#include <cstring>
#include <string>
#include <vector>

#include "exec/functable.h"
#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/listing.h"
#include "frontend/srcfile.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/tables.h"

namespace {

// Prints the interpreter's dictionary tables as text rows for the debugger. Each listing walks a
// global table, builds one string per row and hands it to line(), whose true result means the user
// stopped the pager; the listing then returns 1 at once. A name that isn't found is reported on
// the error stream and still gives 0. The class listing reuses the function listing for its
// members, and classLine serves both the class listing and the per-file one.
std::string fileOf(int filenum) {
  if (filenum < 0 || filenum >= G__nfile || !G__srcfile[filenum].name) return std::string();
  std::string name = *G__srcfile[filenum].name;
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// One line through the pager; true when the user stopped the listing.
bool line(FILE* out, const std::string& text) { return G__pagedprint(out, (text + "\n").c_str()) != 0; }

// Rebuilds a declaration from the slot's parallel arrays; i must be a slot in use with a name.
std::string prototype(const G__functable* f, int i) {
  std::string text = G__accessname(f->access[i]) + " ";
  if (f->isexplicit[i]) text += "explicit ";
  if (f->isvirtual[i]) text += "virtual ";
  if (f->isstatic[i]) text += "static ";
  text += G__type2string(f->rettype[i], f->rettagnum[i], f->rettypenum[i], f->retreftype[i], 0) + " ";
  text += std::string(f->name[i]) + "(";
  // A negative count is treated as an empty list, and the loop also stops at G__MAXFUNCPARA, the
  // size of the parameter arrays.
  const int count = f->paramcount[i] < 0 ? 0 : f->paramcount[i];
  for (int p = 0; p < count && p < G__MAXFUNCPARA; ++p) {
    if (p) text += ",";
    text += G__type2string(f->paramtype[i][p], f->paramtagnum[i][p], f->paramtypenum[i][p],
                           f->paramreftype[i][p], f->paramconst[i][p]);
    if (f->paramname[i][p]) text += std::string(" ") + f->paramname[i][p];
    // The header parser keeps the default's text from just after the '=', so "int a = 5" may carry
    // a leading blank; skipping it prints "int a=5".
    if (const char* d = f->paramdefaulttext[i][p]) {
      while (*d == ' ' || *d == '\t') ++d;
      text += std::string("=") + d;
    }
  }
  // The ellipsis is not counted in paramcount, only marked by protokind 2: one int parameter gives
  // "(int,...)", none gives "(...)".
  if (f->protokind[i] == 2) text += count ? ",..." : "...";
  text += ")";
  if (f->constflags[i] & G__CONSTFUNC) text += " const";
  if (f->ispurevirtual[i]) text += "=0";
  return text + ";";
}

// Accepts the full or the bare class name. The lowest tag number wins when several classes share a
// bare name; -1 means no match.
int findTag(const char* name) {
  for (int t = 0; t < G__classes.alltag; ++t)
    if (G__classes.name[t] && (G__fulltagname(t, 1) == name || std::strcmp(G__classes.name[t], name) == 0)) return t;
  return -1;
}

bool classLine(FILE* out, int t) {
  std::string text = G__format("%-15s%5d ", fileOf(G__classes.filenum[t]).c_str(), G__classes.line[t]);
  text += G__tagtype2string(G__classes.type[t]) + " " + G__fulltagname(t, 1);
  if (const G__baseclasstable* b = G__classes.baseclass[t]) {
    bool first = true;
    for (int i = 0; i < b->count; ++i) {
      if (!(b->property[i] & 1)) continue;  // direct bases only
      text += first ? " : " : ", ";
      first = false;
      text += G__accessname(b->baseaccess[i]);
      // Drops a colon that ends the access name. The separator added above ends in a blank, so it
      // can't be the one cut.
      if (!text.empty() && text.back() == ':') text.pop_back();
      text += " " + G__fulltagname(b->basetagnum[i], 1);
    }
  }
  return line(out, text);
}

struct StringList {
  std::vector<std::string> shown;  // newest first, long ones cut
  long total = 0;
};

// Callback for G__visitconststrings; data must point to a StringList.
void visitString(const char* text, size_t length, void* data) {
  auto* list = static_cast<StringList*>(data);
  std::string shown(text, length < 60 ? length : 60);
  // Line breaks become blanks so that each string stays on one row.
  for (char& c : shown)
    if (c == '\n' || c == '\r') c = ' ';
  list->shown.push_back(shown);
  // Counts the uncut length plus one for the terminator: a 100-character string shows 60
  // characters but adds 101.
  list->total += static_cast<long>(length) + 1;
}

}  // namespace

int G__listfunctions(FILE* out, int accessmask, const char* name, G__functable* table) {
  G__functable* chain = table ? table : &G__globalfuncs;
  std::string header = G__format("%-15sligne:taille occupé fonction type et nom  ", "filename");
  if (chain->tagnum >= 0) header += G__format("(in %s)", G__fulltagname(chain->tagnum, 1).c_str());
  if (line(out, header)) return 1;
  for (G__functable* f = chain; f; f = f->next) {
    for (int i = 0; i < f->funccount; ++i) {
      // A zero hash marks a hidden function or a freed slot. The mask is tested bitwise, so 5
      // lists public and private functions.
      if (!f->hash[i] || !f->name[i] || !(f->access[i] & accessmask)) continue;
      if (name && *name && std::strcmp(name, f->name[i]) != 0) continue;
      const G__funcentry& e = *f->entryref[i];
      // A function declared without a body has line -1, shown as 0. The '*' marks one that has
      // bytecode, and the last number is its busy count.
      std::string text = G__format("%-15s%4d:%-3d%c%2d ", fileOf(e.filenum).c_str(), e.line < 0 ? 0 : e.line, e.size,
                                e.bytecode ? '*' : ' ', f->busy[i]);
      if (line(out, text + prototype(f, i))) return 1;
    }
  }
  return 0;
}

int G__listclasses(FILE* out, const char* name, int detail) {
  // Here -1 stands both for "all classes" and for "not found"; the next test tells them apart by
  // the name.
  const int only = name && *name ? findTag(name) : -1;
  if (name && *name && only < 0) {
    G__fprinterr(G__errstream, "!Classe %s non définie\n", name);
    return 0;
  }
  if (line(out, "List of classes") || line(out, G__format("%-15s%5s", "file", "line"))) return 1;
  for (int t = 0; t < G__classes.alltag; ++t) {
    if ((only >= 0 && t != only) || !G__classes.name[t] || !G__classes.type[t]) continue;
    if (classLine(out, t)) return 1;
    // Naming a class shows its members even when detail is 0.
    if (!detail && only < 0) continue;
    if (line(out, G__format(" size=0x%x", static_cast<unsigned>(G__classes.size[t])))) return 1;
    if (line(out, "List of member variable---------------------------------")) return 1;
    for (const G__vartable* v = G__classes.memvar[t]; v; v = v->next)
      for (int i = 0; i < v->count; ++i) {
        if (!v->name[i] || !v->hash[i]) continue;
        const std::string text = G__format("0x%-8lx ", v->address[i]) +
                                 G__type2string(v->type[i], v->tagnum[i], v->typenum[i], v->reftype[i], v->constflags[i] & 1) +
                                 " " + v->name[i];
        if (line(out, text)) return 1;
      }
    if (line(out, "List of member function---------------------------------")) return 1;
    // Mask 7 is 1+2+4, so members of every access are listed; a stop inside the nested listing
    // ends this one too.
    if (G__classes.memfunc[t] && G__listfunctions(out, 7, nullptr, G__classes.memfunc[t])) return 1;
  }
  return 0;
}

int G__listtypedefs(FILE* out, const char* name) {
  bool found = false;
  if (line(out, "Liste des définitions de type")) return 1;
  for (int t = 0; t < G__typedefs.alltype; ++t) {
    if (!G__typedefs.name[t]) continue;
    if (name && *name && std::strcmp(name, G__typedefs.name[t]) != 0) continue;
    found = true;
    std::string text = G__format("%-15s%4d ", fileOf(G__typedefs.filenum[t]).c_str(), G__typedefs.line[t]);
    // Passing -1 as the typedef number leaves the type to be described by its letter, tag and
    // reference kind.
    text += "typedef " + G__type2string(G__typedefs.type[t], G__typedefs.tagnum[t], -1, G__typedefs.reftype[t],
                                        G__typedefs.isconst[t]);
    text += std::string(" ") + G__typedefs.name[t];
    // Array bounds follow the name, as in C: bounds 2 and 3 print "[2][3]".
    for (int d = 0; d < G__typedefs.nindex[t]; ++d) text += G__format("[%d]", G__typedefs.index[t][d]);
    if (line(out, text)) return 1;
  }
  if (name && *name && !found) G__fprinterr(G__errstream, "!Type %s non défini\n", name);
  return 0;
}

// Unlike the name of the other listings, filename must not be null: it is compared with
// std::string directly.
int G__listnewtypes(FILE* out, const char* filename) {
  int filenum = -1;
  // Takes the first loaded file whose stored name or last path component equals filename; the loop
  // ends once filenum is set.
  for (int f = 0; f < G__nfile && filenum < 0; ++f)
    if (G__srcfile[f].name && (*G__srcfile[f].name == filename || fileOf(f) == filename)) filenum = f;
  if (filenum < 0) {
    G__fprinterr(G__errstream, "Fichier %s non chargé\n", filename);
    return 0;
  }
  for (int t = 0; t < G__classes.alltag; ++t)
    if (G__classes.name[t] && G__classes.filenum[t] == filenum && classLine(out, t)) return 1;
  for (int t = 0; t < G__typedefs.alltype; ++t)
    if (G__typedefs.name[t] && G__typedefs.filenum[t] == filenum &&
        line(out, G__format("%-15s%4d typedef %s", fileOf(filenum).c_str(), G__typedefs.line[t], G__typedefs.name[t])))
      return 1;
  return 0;
}

int G__liststringconstants(FILE* out) {
  StringList strings;
  G__visitconststrings(visitString, &strings);
  int n = 0;
  // The list holds the newest string first, so walking it backwards numbers the oldest as 0.
  for (auto it = strings.shown.rbegin(); it != strings.shown.rend(); ++it)
    if (line(out, G__format("%3d %s", n++, it->c_str()))) return 1;
  return line(out, G__format("Taille totale de la chaine constante = %ld", strings.total)) ? 1 : 0;
}
