// The function table: blocks, freeing, signature search and the function-header parser.
#include "exec/functable.h"
#include "frontend/srctext.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "storage/arrayrows.h"
#include "storage/classes.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"
#include "storage/variables.h"
#include "storage/templates.h"

G__functable G__globalfuncs;

namespace {

// An index of each function table by name, so that entering a function costs the same
// whatever the number already entered: finding the table's last block and an earlier
// declaration of the same signature would otherwise walk the whole chain each time. The
// index follows the chain as it grows (functions are only ever appended at its end); any
// slot freed or block dropped makes every index start again from the chain's head.
using SlotList = std::vector<std::pair<G__functable*, int>>;
struct ChainIndex {
  unsigned long generation = 0;
  G__functable* block = nullptr;  // the block the scan reached (the chain's last)
  int scanned = 0;                // slots of that block already indexed
  std::unordered_map<std::string, SlotList> byName;
  SlotList destructors;
};
unsigned long indexGeneration = 1;
std::unordered_map<const G__functable*, ChainIndex>& chainIndexes() {
  static std::unordered_map<const G__functable*, ChainIndex> indexes;
  return indexes;
}

void forgetIndexes() {
  ++indexGeneration;
  chainIndexes().clear();
}

ChainIndex& indexOf(G__functable* chain) {
  ChainIndex& x = chainIndexes()[chain];
  if (x.generation != indexGeneration || !x.block) {
    x = ChainIndex{};
    x.generation = indexGeneration;
    x.block = chain;
  }
  for (;;) {
    G__functable* b = x.block;
    for (; x.scanned < b->funccount; ++x.scanned) {
      const char* name = b->name[x.scanned];
      if (!name) continue;
      if (name[0] == '~') x.destructors.emplace_back(b, x.scanned);
      x.byName[name].emplace_back(b, x.scanned);
    }
    if (!b->next) break;
    x.block = b->next;
    x.scanned = 0;
  }
  return x;
}

void initBlock(G__functable* t, int tagnum, short page) {
  t->funccount = 0;
  t->next = nullptr;
  t->page = page;
  t->tagnum = tagnum;
  for (int i = 0; i < G__MEMDEPTH; ++i) {
    t->name[i] = nullptr;
    t->entryref[i] = &t->entry[i];
  }
}

// Clears one slot's owned texts and values.
void freeSlot(G__functable* t, int i) {
  G__freename(t->name[i]);
  for (int p = 0; p < G__MAXFUNCPARA; ++p) {
    G__freename(t->paramname[i][p]);
    G__freename(t->paramdefaulttext[i][p]);
    if (t->paramdefault[i][p] && t->paramdefault[i][p] != G__DEFAULTMARK) delete t->paramdefault[i][p];
    t->paramdefault[i][p] = nullptr;
  }
  if (t->entry[i].bytecode) {
    G__freebytecodefunc(t->entry[i].bytecode);
    t->entry[i].bytecode = nullptr;
  }
  for (G__friendtag* f = t->friends[i]; f;) {
    G__friendtag* next = f->next;
    delete f;
    f = next;
  }
  t->friends[i] = nullptr;
}

}  // namespace

void G__freefunctionslot(G__functable* t, int i) {
  forgetIndexes();
  freeSlot(t, i);
  // The slot reads as never used, ready for the next function entered.
  static const G__functable fresh{};
  t->hash[i] = 0;
  t->entry[i] = G__funcentry{};
  t->entryref[i] = &t->entry[i];
  t->rettype[i] = fresh.rettype[i];
  t->rettagnum[i] = fresh.rettagnum[i];
  t->rettypenum[i] = fresh.rettypenum[i];
  t->retreftype[i] = fresh.retreftype[i];
  t->paramcount[i] = fresh.paramcount[i];
  t->constflags[i] = fresh.constflags[i];
  t->isexplicit[i] = fresh.isexplicit[i];
  for (int p = 0; p < G__MAXFUNCPARA; ++p) {
    t->paramreftype[i][p] = fresh.paramreftype[i][p];
    t->paramtype[i][p] = fresh.paramtype[i][p];
    t->paramconst[i][p] = fresh.paramconst[i][p];
    t->paramtagnum[i][p] = fresh.paramtagnum[i][p];
    t->paramtypenum[i][p] = fresh.paramtypenum[i][p];
  }
  t->iscppfunc[i] = fresh.iscppfunc[i];
  t->protokind[i] = fresh.protokind[i];
  t->busy[i] = 0;
  t->access[i] = fresh.access[i];
  t->isstatic[i] = fresh.isstatic[i];
  t->isvirtual[i] = fresh.isvirtual[i];
  t->ispurevirtual[i] = fresh.ispurevirtual[i];
  t->globalcomp[i] = fresh.globalcomp[i];
  t->comment[i] = G__commentpos{};
}

G__functable* G__newfunctable(int tagnum, short page) {
  G__functable* t = new G__functable{};
  initBlock(t, tagnum, page);
  return t;
}

void G__clearfunctable(G__functable* table, int tagnum) {
  forgetIndexes();
  *table = G__functable{};
  initBlock(table, tagnum, 0);
}

int G__freefunctiontable(G__functable* table) {
  forgetIndexes();
  if (table->next) {
    G__freefunctiontable(table->next);
    delete table->next;
    table->next = nullptr;
  }
  for (int i = table->funccount - 1; i >= 0; --i) freeSlot(table, i);
  table->funccount = 0;
  return 0;
}

void G__freebytecodefunc(G__bytecodefunc* record) {
  if (!record) return;
  // The record's table of parameters and locals: names only, no storage.
  for (G__vartable* v = record->var; v;) {
    G__vartable* next = v->next;
    for (int k = 0; k < v->count; ++k) G__freename(v->name[k]);
    G__deletevartable(v);
    v = next;
  }
  delete[] record->pstack;
  delete[] record->pinst;
  std::free(record->asm_name);
  delete record;
}

void G__replacestring(char** slot, const char* text) {
  std::free(*slot);
  *slot = G__dupname(text);
}

namespace {

bool sameSignature(const G__functable* t, int i, const G__functable* block, int index, int constmask) {
  const int a = t->paramcount[i], b = block->paramcount[index];
  if (a >= 0 && b >= 0 && a != b) return false;
  if ((t->constflags[i] & constmask) != (block->constflags[index] & constmask)) return false;
  for (int p = 0; a >= 0 && b >= 0 && p < a; ++p) {
    if (t->paramtype[i][p] != block->paramtype[index][p] || t->paramtagnum[i][p] != block->paramtagnum[index][p] ||
        t->paramreftype[i][p] != block->paramreftype[index][p] ||
        G__integerkind(t->paramtypenum[i][p]) != G__integerkind(block->paramtypenum[index][p]))
      return false;
    // f(int&) and f(const int&), f(char*) and f(const char*) are two functions; a const
    // on a parameter passed by value is not part of the signature.
    const bool referred = t->paramreftype[i][p] == G__PARAREFERENCE || G__isupperletter(t->paramtype[i][p]);
    if (referred && (t->paramconst[i][p] & 1) != (block->paramconst[index][p] & 1)) return false;
  }
  return true;
}

// A static function at file scope or of a namespace: it belongs to its source file.
bool isFileStatic(const G__functable* t, int i) {
  return t->isstatic[i] && (t->tagnum < 0 || (t->tagnum < G__classes.alltag && G__classes.type[t->tagnum] == 'n')) &&
         t->entryref[i] && t->entryref[i]->filenum >= 0;
}

}  // namespace

bool G__functionvisible(const G__functable* t, int i) {
  return !isFileStatic(t, i) || G__isfilevisible(G__ifile.fileindex, t->entryref[i]->filenum);
}

bool G__ownfilestatic(const G__functable* t, int i) {
  return isFileStatic(t, i) && G__isfilevisible(G__ifile.fileindex, t->entryref[i]->filenum);
}

G__functable* G__findsamesignature(G__functable* block, int index, G__functable* chain, int* foundindex, int constmask) {
  const char* name = block->name[index];
  if (!chain || !name) return nullptr;
  ChainIndex& x = indexOf(chain);
  // A class has one destructor, whatever its parameter list says.
  const SlotList* candidates = nullptr;
  if (name[0] == '~') {
    candidates = &x.destructors;
  } else {
    const auto found = x.byName.find(name);
    if (found == x.byName.end()) return nullptr;
    candidates = &found->second;
  }
  for (const auto& [t, i] : *candidates) {
    if (t == block && i == index) continue;
    if (!t->name[i] || i >= t->funccount) continue;
    // Another file's static function is another function; so is any other for a static one.
    if (!G__functionvisible(t, i) || (isFileStatic(block, index) && !isFileStatic(t, i))) continue;
    // A hidden function (its file taken out) has no hash and matches nothing.
    if (name[0] == '~' ? t->name[i][0] != '~'
                       : t->hash[i] != block->hash[index] || std::strcmp(t->name[i], name) != 0)
      continue;
    if (name[0] == '~' || sameSignature(t, i, block, index, constmask)) {
      *foundindex = i;
      return t;
    }
  }
  return nullptr;
}

G__functable* G__lastfunctionblock(G__functable* chain) { return indexOf(chain).block; }

int G__isknowntypename(const char* text) {
  if (!text || !*text || std::strpbrk(text, "()|")) return 0;
  std::string w = text;
  for (const char* prefix : {"class ", "struct ", "enum "})
    if (w.compare(0, std::strlen(prefix), prefix) == 0) w = w.substr(std::strlen(prefix));
  return G__isfundamentaltypeword(w) && w != "const" && w != "volatile" && w != "register" && w != "auto" ? 1 : 0;
}

namespace {

bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// The text of a bracketed group starting at text[k] (the opener); k moves past it.
std::string groupAt(const std::string& text, size_t* k) {
  const size_t start = *k;
  int depth = 0;
  for (; *k < text.size(); ++*k) {
    const char c = text[*k];
    if (c == '(' || c == '[') ++depth;
    else if ((c == ')' || c == ']') && --depth == 0) {
      ++*k;
      return text.substr(start, *k - start);
    }
  }
  return text.substr(start);
}

// Splits a parameter's text at a top-level '=' into declaration and default text.
void splitDefault(const std::string& text, std::string* decl, std::string* deftext) {
  *decl = text;
  deftext->clear();
  int quote = 0, depth = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (quote) {
      if (c == '\\') ++k;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[') ++depth;
    else if (c == ')' || c == ']') --depth;
    else if (c == '=' && depth == 0) {
      *decl = text.substr(0, k);
      *deftext = text.substr(k + 1);
      return;
    }
  }
}

// The value of a default: evaluated now; one that cannot be had yet (it names something
// declared later) is kept as a placeholder (type code 9) that the first call evaluates.
// A default evaluated per call is only a placeholder: reading the header runs nothing.
G__value* defaultValue(const std::string& text) {
  if (G__defaultisevaluatedpercall(text.c_str())) {
    G__value placeholder = G__nullvalue;
    placeholder.type = 9;
    return new G__value(placeholder);
  }
  const int silent = G__silentnames, declaring = G__declaring, loading = G__loadingpass;
  const char letter = G__curtypeletter;
  G__silentnames = 1;
  G__declaring = 1;
  G__loadingpass = 0;
  G__curtypeletter = 'p';
  G__value v = G__getexpr(text.c_str());
  G__silentnames = silent;
  G__declaring = declaring;
  G__loadingpass = loading;
  G__curtypeletter = letter;
  if (!v.type) {
    v = G__nullvalue;
    v.type = 9;
  }
  return new G__value(v);
}

}  // namespace

namespace {

// Whether a word of a default's text stands for the same value at every call: a keyword
// such as sizeof or true, a word of a type, a global variable declared const (an
// enumerator among them).
bool isConstantWord(const std::string& w) {
  static const char* const keywords[] = {"sizeof", "true", "false", "nullptr", "const", "static_cast",
                                         "reinterpret_cast", "const_cast"};
  for (const char* k : keywords)
    if (w == k) return true;
  if (G__isknowntypename(w.c_str()) || G__search_typename_exact(w.c_str(), -1) >= 0) return true;
  int index = 0;
  G__vartable* v = G__findvarbyhash(w.c_str(), G__namehash(w.c_str()), &G__globalvars, &index);
  return v && (v->constflags[index] & 1) && !G__isupperletter(v->type[index]);
}

}  // namespace

bool G__defaultisevaluatedpercall(const char* text) {
  char quote = 0;
  for (const char* c = text; *c; ++c) {
    if (quote) {
      if (*c == '\\' && c[1]) ++c;
      else if (*c == quote) quote = 0;
      continue;
    }
    if (*c == '"' || *c == '\'') {
      quote = *c;
    } else if (*c == '(' && c > text) {
      // A call: a name (not a keyword such as sizeof) just before the parenthesis.
      const char* e = c;
      while (e > text && (e[-1] == ' ' || e[-1] == '\t')) --e;
      const char* b = e;
      while (b > text && identChar(b[-1])) --b;
      const std::string word(b, e);
      if (!word.empty() && identStart(word[0]) && word != "sizeof") return true;
    } else if (identStart(*c) && (c == text || !identChar(c[-1]))) {
      // A name: one that may change between calls (a variable not declared const, a member,
      // a name not known yet) is read at each call; a constant or a word of a type is not.
      const char* e = c;
      while (identChar(*e)) ++e;
      if (!isConstantWord(std::string(c, e))) return true;
      c = e - 1;
    } else if ((c[0] == '+' && c[1] == '+') || (c[0] == '-' && c[1] == '-')) {
      return true;
    } else if (*c == '=' && c[1] != '=' && (c == text || !std::strchr("=!<>", c[-1]))) {
      return true;  // an assignment, plain or compound
    }
  }
  return false;
}

// The type of an array parameter with rows ("int m[][3]", "int (*m)[3]", "row m"): the
// pointer letter and level in *letter and *reftype, the row typedef in spec->typenum.
static bool rowParameter(G__typespec& spec, int stars, int rowstars, const std::vector<std::string>& bounds,
                         int* letter, int* reftype, const std::string& name) {
  std::vector<int> dims;
  for (size_t b = 0; b < bounds.size(); ++b) {
    const std::string inner = bounds[b].size() >= 2 ? bounds[b].substr(1, bounds[b].size() - 2) : std::string();
    if (inner.find_first_not_of(" \t") == std::string::npos) {
      if (b == 0 && !rowstars) {
        dims.push_back(0);  // the first bound of a parameter may be left out
        continue;
      }
      G__fprinterr(G__errstream, "Erreur: Seule la première dimension de %s peut être omise", name.c_str());
      G__genericerror(nullptr);
      return false;
    }
    const G__value v = G__getexpr(inner.c_str());
    if (v.type == 0 || G__isfloatingvalue(v) || G__isupperletter(v.type) || G__int(v) <= 0 || G__int(v) > INT_MAX) {
      G__fprinterr(G__errstream, "Erreur: Dimension de tableau incorrecte %s%s", name.c_str(), bounds[b].c_str());
      G__genericerror(nullptr);
      return false;
    }
    dims.push_back(static_cast<int>(G__int(v)));
  }
  if (G__isarraytypedef(spec.typenum))
    dims.insert(dims.end(), G__typedefs.index[spec.typenum], G__typedefs.index[spec.typenum] + G__typedefs.nindex[spec.typenum]);
  G__addpointerlevels(letter, reftype, stars);
  std::vector<int> rows = rowstars ? dims : std::vector<int>(dims.begin() + 1, dims.end());
  spec.typenum = rows.empty() ? -1 : G__rowtypedef(*letter, *reftype, spec.tagnum, rows);
  G__addpointerlevels(letter, reftype, rowstars ? rowstars : 1);
  return true;
}

// Reads one parameter's text into the slot: 0 good, 1 error, 2 "..." ends the list.
static int readParameter(G__functable* t, int i, int p, const std::string& text) {
  std::string decl, deftext;
  splitDefault(text, &decl, &deftext);
  // Type words first.
  std::vector<std::string> words;
  int tagnum = -1, tagletter = 0, isconst = 0;
  size_t k = 0;
  auto blanks = [&] {
    while (k < decl.size() && (decl[k] == ' ' || decl[k] == '\t' || decl[k] == '\n' || decl[k] == '\r')) ++k;
  };
  auto word = [&] {
    size_t e = k;
    while (e < decl.size() && identChar(decl[e])) ++e;
    // "std::ostream", "N::C", "Vec<int>", "Box<int>::In": a qualified name or a template-id,
    // or a name inside a template-id's class, is one word.
    for (;;) {
      if (e < decl.size() && decl[e] == '<' && G__istemplatename(decl.substr(k, e - k).c_str())) {
        const size_t end = G__templateargsend(decl, e);
        if (end == std::string::npos) break;
        e = end;
      }
      if (!G__cppmode || e == k || decl.compare(e, 2, "::") != 0 || e + 2 >= decl.size() || !identStart(decl[e + 2]))
        break;
      e += 2;
      while (e < decl.size() && identChar(decl[e])) ++e;
    }
    return decl.substr(k, e - k);
  };
  for (;;) {
    blanks();
    if (k >= decl.size() || !identStart(decl[k])) break;
    const std::string w = word();
    if (w == "struct" || w == "union" || w == "enum" || w == "class") {
      k += w.size();
      blanks();
      const std::string tagname = word();
      if (tagname.empty()) break;
      k += tagname.size();
      const int kind = w == "struct" ? 's' : w == "union" ? 'u' : w == "enum" ? 'e' : 'c';
      tagnum = G__search_tagname(tagname.c_str(), kind);
      tagletter = kind == 'e' ? 'i' : 'u';
      continue;
    }
    if (w == "typename" || w == "register") {
      k += w.size();
      continue;
    }
    if (w == "const" && tagletter) {
      isconst |= 1;
      k += w.size();
      continue;
    }
    if (!tagletter && G__isfundamentaltypeword(w)) {
      static const char* const keywords[] = {"unsigned", "signed", "char", "short", "int", "long", "float", "double",
                                             "void", "bool", "FILE", "const", "volatile", "register", "auto"};
      bool keyword = false;
      for (const char* kw : keywords) keyword = keyword || w == kw;
      // A typedef name after a complete type is the parameter's name.
      if (!keyword && !words.empty() && G__typefromwords(words).letter) break;
      words.push_back(w);
      k += w.size();
      continue;
    }
    bool qualifiersonly = !tagletter;
    for (const std::string& q : words) qualifiersonly = qualifiersonly && (q == "const" || q == "volatile");
    if (qualifiersonly) {
      // A class name, possibly after const ("const Point& p").
      const int tag = G__lookuptagname(w.c_str(), w.find('<') != std::string::npos ? 1 : 2);
      if (tag >= 0) {
        tagnum = tag;
        tagletter = G__classes.type[tag] == 'e' ? 'i' : 'u';
        if (!words.empty()) isconst |= 1;
        words.clear();
        k += w.size();
        continue;
      }
    }
    break;
  }
  G__typespec spec;
  if (tagletter) {
    spec.letter = tagletter;
    spec.tagnum = tagnum;
    spec.isconst = isconst;
    for (const std::string& w : words)
      if (w == "const") spec.isconst |= 1;
  } else {
    spec = G__typefromwords(words);
    spec.isconst |= isconst;
  }
  if (!spec.letter) {
    if (words.empty() && !tagletter) {
      blanks();
      const std::string w = word();
      if (!w.empty() && G__loglevel > 1) {
        G__fprinterr(G__errstream, "Attention Type inconnu '%s' comme paramètre de function (int utilisé)", w.c_str());
        G__printlinenum();
      }
      if (!w.empty()) k += w.size();
      spec.letter = 'i';
    } else {
      G__syntaxerror(text.c_str());
      return 1;
    }
  }
  // The declarator.
  int stars = 0, dims = 0, constpointer = 0;
  bool reference = false, function = false;
  std::string name, functiontext;
  std::vector<std::string> bounds;  // the texts of the declarator's array bounds
  int rowstars = 0;                 // "(*name)[n]": a pointer to rows
  int memberclass = -1;             // "C::*name": a pointer to a data member of C
  int functionstars = 0;            // "(**name)(params)": pointer levels to the function
  for (;;) {
    blanks();
    if (k >= decl.size()) break;
    const char c = decl[k];
    if (c == '*') {
      ++stars;
      ++k;
    } else if (c == '&') {
      reference = true;
      ++k;
    } else if (c == '[') {
      bounds.push_back(groupAt(decl, &k));
      ++dims;
    } else if (decl.compare(k, 3, "...") == 0) {
      t->protokind[i] = 2;
      return 2;
    } else if (c == '(' && name.empty()) {
      // A pointer to a function: (*name)(parameters).
      std::string inner = groupAt(decl, &k);
      blanks();
      if (k < decl.size() && decl[k] == '[') {
        for (char ch : inner) {
          if (ch == '*') ++rowstars;
          else if (identChar(ch)) name.push_back(ch);
        }
        if (!rowstars) {
          G__syntaxerror(text.c_str());
          return 1;
        }
        continue;
      }
      std::string params = k < decl.size() && decl[k] == '(' ? groupAt(decl, &k) : std::string("()");
      // The stars, the const after the last one (the parameter itself is const), the name,
      // and a bound: an array of pointers to functions is passed as a pointer to its first.
      std::string innername;
      int innerstars = 0;
      bool bound = false;
      for (size_t q = 0; q < inner.size();) {
        const char ch = inner[q];
        if (ch == '*') {
          ++innerstars;
          constpointer = 0;
          ++q;
        } else if (ch == '[') {
          if (bound) {
            G__syntaxerror(text.c_str());
            return 1;
          }
          bound = true;
          groupAt(inner, &q);
        } else if (identChar(ch)) {
          size_t e = q;
          while (e < inner.size() && identChar(inner[e])) ++e;
          const std::string w = inner.substr(q, e - q);
          if (w == "const" && innername.empty()) constpointer = innerstars ? 4 : 0;
          else if (w != "volatile" || !innername.empty()) innername += w;
          q = e;
        } else {
          ++q;
        }
      }
      if (!innerstars) {
        G__syntaxerror(text.c_str());
        return 1;
      }
      if (bound) ++innerstars;
      functionstars = innerstars;
      name = innername;
      function = true;
      std::string typetext;
      for (size_t w = 0; w < words.size(); ++w) typetext += (w ? " " : "") + words[w];
      if (tagletter && tagnum >= 0 && G__classes.name[tagnum]) typetext = G__classes.name[tagnum];
      functiontext = typetext + " " + std::string(static_cast<size_t>(stars), '*') + "(" +
                     std::string(static_cast<size_t>(innerstars), '*') + ")" + params;
    } else if (identStart(c)) {
      const std::string w = word();
      k += w.size();
      if (G__cppmode && name.empty() && memberclass < 0 && decl.compare(k, 2, "::") == 0) {
        // "int Stats::*field": a pointer to a data member of that class.
        size_t star = k + 2;
        while (star < decl.size() && (decl[star] == ' ' || decl[star] == '\t')) ++star;
        const int tag = G__lookuptagname(w.c_str(), 1);
        if (star < decl.size() && decl[star] == '*' && tag >= 0) {
          memberclass = tag;
          k = star + 1;
          continue;
        }
      }
      if (w == "const") constpointer = 4;
      else if (name.empty()) name = w;
      else {
        G__syntaxerror(text.c_str());
        return 1;
      }
    } else {
      G__syntaxerror(text.c_str());
      return 1;
    }
  }
  int letter = spec.letter, reftype = spec.reftype;
  if (memberclass >= 0) {
    if (function || stars || dims || reference) {
      G__syntaxerror(text.c_str());
      return 1;
    }
    letter = 'j';
    reftype = 0;
    spec.tagnum = memberclass;
    spec.typenum = -1;
  } else if (function) {
    // Held as a variable of the same declarator is: a pointer to a function by its
    // signature's typedef, a pointer to such pointers by its level.
    letter = 'Q';
    reftype = functionstars >= 2 ? functionstars : 0;
    spec.typenum = functionstars >= 2 ? -1 : G__newtypedef(functiontext.c_str(), 'Q', 0, 0);
    spec.tagnum = -1;
  } else {
    if (rowstars || dims > 1 || G__isarraytypedef(spec.typenum)) {
      // An array parameter is a pointer to its first element: with several bounds (or an
      // array typedef) the elements are rows.
      if (!rowParameter(spec, stars, rowstars, bounds, &letter, &reftype, name)) return 1;
    } else {
      G__addpointerlevels(&letter, &reftype, stars + dims);
    }
    if (reference) {
      // A reference: the letter carries one pointer level and the kind says "reference";
      // a deeper level goes with the reference in a kind of its own.
      reftype = G__refkind(reftype, true);
    }
  }
  t->paramtype[i][p] = static_cast<char>(letter);
  t->paramreftype[i][p] = static_cast<char>(reftype);
  t->paramconst[i][p] = static_cast<char>(spec.isconst | constpointer);
  t->paramtagnum[i][p] = static_cast<short>(function ? -1 : spec.tagnum);
  t->paramtypenum[i][p] = static_cast<short>(spec.typenum);
  G__freename(t->paramname[i][p]);
  t->paramname[i][p] = name.empty() ? nullptr : G__dupname(name.c_str());
  G__freename(t->paramdefaulttext[i][p]);
  if (t->paramdefault[i][p] && t->paramdefault[i][p] != G__DEFAULTMARK) delete t->paramdefault[i][p];
  t->paramdefault[i][p] = nullptr;
  if (!deftext.empty()) {
    t->paramdefaulttext[i][p] = G__dupname(deftext.c_str());
    t->paramdefault[i][p] = defaultValue(deftext);
  }
  return 0;
}

namespace {

bool isIdentifier(const std::string& s) {
  if (s.empty() || !identStart(s[0])) return false;
  for (char c : s)
    if (!identChar(c)) return false;
  return true;
}

// A bare word that names no type begins an old-style list of parameter names.
bool isOldStyleName(const std::string& s) {
  return isIdentifier(s) && !G__isfundamentaltypeword(s) && s != "struct" && s != "union" && s != "enum" &&
         s != "class" && s != "register" && G__search_typename_exact(s.c_str(), -1) < 0 &&
         G__lookuptagname(s.c_str(), 2) < 0;
}

// Enters one old-style parameter name; its type is int until a declaration says otherwise.
void setOldStyleName(G__functable* t, int i, int p, const std::string& name) {
  t->paramtype[i][p] = 'i';
  t->paramreftype[i][p] = 0;
  t->paramconst[i][p] = 0;
  t->paramtagnum[i][p] = -1;
  t->paramtypenum[i][p] = -1;
  G__replacestring(&t->paramname[i][p], name.c_str());
  G__freename(t->paramdefaulttext[i][p]);
  if (t->paramdefault[i][p] && t->paramdefault[i][p] != G__DEFAULTMARK) delete t->paramdefault[i][p];
  t->paramdefault[i][p] = nullptr;
}

// Splits a declaration at its top-level commas.
std::vector<std::string> splitDeclarators(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  int depth = 0;
  for (char c : text) {
    if (c == '(' || c == '[') ++depth;
    else if (c == ')' || c == ']') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  parts.push_back(part);
  return parts;
}

// The type words of a declaration's first declarator ("unsigned long *p[3]" gives
// "unsigned long").
std::string baseTypeText(const std::string& first) {
  std::string s = first;
  const size_t paren = s.find('(');
  if (paren != std::string::npos) return s.substr(0, paren);
  for (;;) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (!s.empty() && s.back() == ']') {
      const size_t open = s.rfind('[');
      if (open == std::string::npos) break;
      s.erase(open);
      continue;
    }
    break;
  }
  while (!s.empty() && identChar(s.back())) s.pop_back();
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '*' || s.back() == '&')) s.pop_back();
  return s;
}

}  // namespace

// Reads the declarations between an old-style parameter list and the body ("int f(a, b)
// int a; char* b; {"), giving the named parameters their types: 0 good, 1 on error. The
// input is left at the '{' (or the ';' of a bare declaration).
static int readOldStyleDeclarations(G__functable* t, int i) {
  for (;;) {
    const int c = G__fgetspace();
    if (c == EOF) return 1;
    G__pushback(c);
    if (c == '{' || c == ';' || c == ',') return 0;
    char text[G__LONGLINE];
    if (G__fgetstream_spaces(text, sizeof text, ";{") != ';') {
      G__syntaxerror(text);
      return 1;
    }
    const std::vector<std::string> parts = splitDeclarators(text);
    const std::string base = baseTypeText(parts[0]);
    for (size_t k = 0; k < parts.size(); ++k) {
      const std::string decl = k == 0 ? parts[0] : base + " " + parts[k];
      auto scratch = std::make_unique<G__functable>();
      const int r = readParameter(scratch.get(), 0, 0, decl);
      const char* name = scratch->paramname[0][0];
      int p = 0;
      while (r == 0 && name && p < t->paramcount[i] && std::strcmp(t->paramname[i][p], name) != 0) ++p;
      if (r == 0 && (!name || p == t->paramcount[i])) {
        G__fprinterr(G__errstream, "Erreur: '%s' n'est pas dans la liste des paramètres", name ? name : decl.c_str());
        G__genericerror(nullptr);
      }
      if (r == 0 && name && p < t->paramcount[i]) {
        t->paramtype[i][p] = scratch->paramtype[0][0];
        t->paramreftype[i][p] = scratch->paramreftype[0][0];
        t->paramconst[i][p] = scratch->paramconst[0][0];
        t->paramtagnum[i][p] = scratch->paramtagnum[0][0];
        t->paramtypenum[i][p] = scratch->paramtypenum[0][0];
      }
      freeSlot(scratch.get(), 0);
      if (r != 0) return 1;
    }
  }
}

// Template argument lists left open in a parameter's type (the text before its default
// value): '<' not yet closed by '>'.
static int openAngles(const std::string& text) {
  int depth = 0;
  for (char ch : text) {
    if (ch == '=') break;
    if (ch == '<') ++depth;
    else if (ch == '>' && depth > 0) --depth;
  }
  return depth;
}

// Reads the parameter list after '(' into a slot: 0 at ')', 1 on error. A list longer than
// the limit keeps its first parameters. A list of bare names is an old-style header
// (protokind 0): the names are entered as int parameters.
static int readParameterList(G__functable* t, int i) {
  int count = 0;
  bool oldstyle = false;
  t->protokind[i] = 1;
  for (;;) {
    char text[G__LONGLINE];
    int c = G__fgetstream_spaces(text, sizeof text, ",)");
    // A comma inside a template's argument list ("const Pr<int,char>& p") belongs to the
    // parameter's type: the parameter goes on to the next comma or ')'.
    std::string whole = text;
    while (c == ',' && openAngles(whole) > 0) {
      c = G__fgetstream_spaces(text, sizeof text, ",)");
      whole += ",";
      whole += text;
    }
    if (c == EOF) {
      // The file ended inside the list: a run of nothing would hide the fault.
      if (G__eofstate != 2) G__unexpectedeof("readParameterList");
      t->paramcount[i] = static_cast<short>(count);
      return 1;
    }
    if (whole.size() >= sizeof text) whole.resize(sizeof text - 1);
    std::snprintf(text, sizeof text, "%s", whole.c_str());
    std::string s = text;
    const size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    // One parameter past the limit: the list keeps its first ones and the rest is skipped.
    auto refuseExtraParameter = [&] {
      G__fprinterr(G__errstream, "Limitation: Le simulateur ne peut accepter que %d paramètres d'entrée",
                   G__MAXFUNCPARA);
      G__printlinenum();
      if (c != ')') G__fignorestream(")");
      t->paramcount[i] = static_cast<short>(G__MAXFUNCPARA);
      return 0;
    };
    if (count == 0 && !oldstyle && isOldStyleName(s)) {
      oldstyle = true;
      t->protokind[i] = 0;
    }
    if (oldstyle) {
      if (!isIdentifier(s)) {
        G__syntaxerror(text);
        if (c != ')') G__fignorestream(")");
        t->paramcount[i] = static_cast<short>(count);
        return 1;
      }
      if (count >= G__MAXFUNCPARA) return refuseExtraParameter();
      setOldStyleName(t, i, count++, s);
    } else if (s == "...") {
      t->protokind[i] = 2;
    } else if (!s.empty() && !(s == "void" && count == 0 && c == ')')) {
      if (count >= G__MAXFUNCPARA) return refuseExtraParameter();
      const int r = readParameter(t, i, count, s);
      if (r == 1) {
        if (c != ')') G__fignorestream(")");
        return 1;
      }
      if (r == 0) ++count;
    } else if (s.empty() && count == 0 && c == ')' && !G__cppmode) {
      t->protokind[i] = 0;  // an empty list in C: any arguments
    }
    if (c == ')') break;
  }
  t->paramcount[i] = static_cast<short>(count);
  return 0;
}

int G__parsefunctionheader(char* header) {
  G__functable* table = G__pifunc ? G__pifunc : &G__globalfuncs;
  std::string qualified = header;
  const size_t scope = qualified.rfind("::");
  int ownertag = -1;
  if (scope != std::string::npos && scope > 0) {
    // "Class::member(": the definition of a member function declared in its class.
    const int tag = G__lookuptagname(qualified.substr(0, scope).c_str(), 0);
    if (tag >= 0 && G__classes.memfunc[tag]) {
      table = G__classes.memfunc[tag];
      ownertag = tag;
      std::snprintf(header, qualified.size() + 1, "%s", qualified.substr(scope + 2).c_str());
    }
  }
  G__functable* first = table;
  table = G__lastfunctionblock(first);
  if (table->funccount == G__MEMDEPTH) {
    table->next = G__newfunctable(table->tagnum, static_cast<short>(table->page + 1));
    table = table->next;
  }
  const int i = table->funccount;
  std::string name = header;
  if (!name.empty() && name.back() == '(') name.pop_back();
  if (name.size() > 1023) {
    G__fprinterr(G__errstream, "Limitation: Nom de fonction trop long pour strlen(%.40s...)>%d", name.c_str(), 1023);
    G__genericerror(nullptr);
    name.resize(255);
  }
  G__curfuncindex = i;
  G__funcpage = table->page;
  freeSlot(table, i);
  G__replacestring(&table->name[i], name.c_str());
  table->hash[i] = G__namehash(name.c_str());
  G__funcentry& e = table->entry[i];
  e = G__funcentry{};
  table->entryref[i] = &e;
  e.filepos = G__ifile.stream ? G__srctell(G__ifile.stream) : 0;
  e.impl = G__ifile.stream;
  e.line = G__ifile.line;
  e.filenum = G__ifile.fileindex;
  e.p2f = table->name[i];
  // Link mode for a dictionary being generated: the link level while the default link is on.
  table->globalcomp[i] = static_cast<char>(G__defaultlink ? G__globalcomp : 0);
  table->rettype[i] = G__curtypeletter;
  table->rettagnum[i] = static_cast<short>(G__curtagnum);
  table->rettypenum[i] = static_cast<short>(G__curtypenum);
  table->retreftype[i] = static_cast<char>(G__curreftype);
  table->constflags[i] = static_cast<char>(G__curconst);
  table->isexplicit[i] = 0;
  table->access[i] = 1;
  table->isstatic[i] = static_cast<char>(G__staticalloc);
  table->isvirtual[i] = 0;
  table->ispurevirtual[i] = 0;
  table->iscppfunc[i] = static_cast<char>(G__cppmode);
  table->busy[i] = 0;
  table->comment[i] = G__commentpos{};
  table->paramcount[i] = 0;

  auto finish = [&] {
    G__curfuncindex = -1;
    G__skipexec = 0;
  };
  // Past the qualified name of a member defined outside its class, the names of the class
  // (its typedefs, nested classes, enumerations, static members) are in scope: the
  // parameter list and its defaults are read as inside the class body.
  const int defining = G__definingtag, deftag = G__deftagnum;
  if (ownertag >= 0) G__definingtag = G__deftagnum = ownertag;
  const int listfailed = readParameterList(table, i) ||
                         (table->protokind[i] == 0 && table->paramcount[i] > 0 && readOldStyleDeclarations(table, i));
  G__definingtag = defining;
  G__deftagnum = deftag;
  if (listfailed) {
    freeSlot(table, i);
    finish();
    return 1;
  }
  // Qualifiers up to ';' or the body; a ',' outside parentheses ends this declarator. The
  // parameter list of a returned pointer to a function may stand here: ")(int, int)".
  int c;
  int depth = 0;
  long bodystart = -1, bodyend = -1;
  for (;;) {
    c = G__fgetspace();
    if (c == EOF || c == ';' || c == '{') break;
    if (depth == 0 && table->tagnum >= 0 && (std::isalpha(c) || c == '_')) {
      // "const" after a member function's parameters: it may run on const objects.
      std::string word(1, static_cast<char>(c));
      for (int d = G__fgetc();; d = G__fgetc()) {
        if (d == EOF || !(std::isalnum(d) || d == '_')) {
          if (d != EOF) G__pushback(d);
          break;
        }
        word.push_back(static_cast<char>(d));
      }
      if (word == "const") table->constflags[i] = static_cast<char>(table->constflags[i] | G__CONSTFUNC);
      continue;
    }
    if (c == ':' && depth == 0 && table->tagnum >= 0) {
      // A constructor's initialiser list: read when the constructor runs.
      c = G__fignorestream("{;");
      break;
    }
    if (c == '(') ++depth;
    else if (c == ')' && depth > 0) --depth;
    else if (c == ',' && depth == 0) break;
  }
  if (c == EOF) {
    if (G__eofstate != 2) G__unexpectedeof("G__parsefunctionheader");
    freeSlot(table, i);
    finish();
    return 1;
  }
  if (c != '{') {
    e.impl = nullptr;
    e.line = -1;
  } else {
    bodystart = G__srctell(G__ifile.stream);
    G__fignorestream("}");
    bodyend = G__srctell(G__ifile.stream);
    e.size = static_cast<short>(G__ifile.line - e.line + 1);
  }
  // A definition fills an earlier declaration of the same signature.
  int found = -1;
  G__functable* earlier = G__findsamesignature(table, i, first, &found, 0xffff);
  if (earlier) {
    if (e.impl) {
      const G__funcentry keep = e;
      earlier->entry[found] = keep;
      earlier->entry[found].p2f = earlier->name[found];
      earlier->entryref[found] = &earlier->entry[found];
      earlier->protokind[found] = table->protokind[i];
      for (int p = 0; p < table->paramcount[i] && p < earlier->paramcount[found]; ++p) {
        // The body binds the definition's names.
        if (table->paramname[i][p]) G__replacestring(&earlier->paramname[found][p], table->paramname[i][p]);
        if (table->paramdefault[i][p] && earlier->paramdefault[found][p])
          G__genericerror("Erreur: Redéfinition de paramètre par défaut");
        else if (table->paramdefault[i][p]) {
          earlier->paramdefault[found][p] = table->paramdefault[i][p];
          table->paramdefault[i][p] = nullptr;
          std::swap(earlier->paramdefaulttext[found][p], table->paramdefaulttext[i][p]);
        }
      }
    }
    freeSlot(table, i);
  } else {
    table->funccount = i + 1;
    if (table->funccount == G__MEMDEPTH)
      table->next = G__newfunctable(table->tagnum, static_cast<short>(table->page + 1));
  }
  if (name == "main" && e.impl) G__mainfound = 1;
  finish();
  // A function of the source (not one of a template instance) uses the template statics its
  // body names.
  if (bodystart >= 0 && G__cppmode && !G__globalcomp && !G__isinstancestream(G__ifile.stream))
    G__buildnamedtemplatestatics(G__ifile.stream, bodystart, bodyend);
  return 0;
}
