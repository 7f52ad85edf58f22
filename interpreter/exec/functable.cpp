// The function table: blocks, freeing, signature search and the function-header parser.
#include "exec/functable.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/reader.h"
#include "frontend/state.h"
#include "storage/typewords.h"

G__functable G__globalfuncs;

namespace {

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

G__functable* G__newfunctable(int tagnum, short page) {
  G__functable* t = new G__functable{};
  initBlock(t, tagnum, page);
  return t;
}

void G__clearfunctable(G__functable* table, int tagnum) {
  *table = G__functable{};
  initBlock(table, tagnum, 0);
}

int G__freefunctiontable(G__functable* table) {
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
  delete[] record->pstack;
  delete[] record->pinst;
  std::free(record->asm_name);
  delete record;
}

void G__replacestring(char** slot, const char* text) {
  std::free(*slot);
  *slot = G__dupname(text);
}

G__functable* G__findsamesignature(G__functable* block, int index, G__functable* chain, int* foundindex, int constmask) {
  const char* name = block->name[index];
  for (G__functable* t = chain; t; t = t->next) {
    for (int i = 0; i < t->funccount; ++i) {
      if (t == block && i == index) continue;
      if (!t->name[i]) continue;
      if (name[0] == '~' && t->name[i][0] == '~') {
        *foundindex = i;
        return t;
      }
      if (t->hash[i] != block->hash[index] || std::strcmp(t->name[i], name) != 0) continue;
      const int a = t->paramcount[i], b = block->paramcount[index];
      if (a >= 0 && b >= 0 && a != b) continue;
      if ((t->constflags[i] & constmask) != (block->constflags[index] & constmask)) continue;
      bool same = true;
      for (int p = 0; a >= 0 && b >= 0 && p < a; ++p) {
        if (t->paramtype[i][p] != block->paramtype[index][p] || t->paramtagnum[i][p] != block->paramtagnum[index][p] ||
            t->paramreftype[i][p] != block->paramreftype[index][p]) {
          same = false;
          break;
        }
      }
      if (same) {
        *foundindex = i;
        return t;
      }
    }
  }
  return nullptr;
}

int G__isknowntypename(const char* text) {
  if (!text || !*text || std::strpbrk(text, "()|")) return 0;
  std::string w = text;
  for (const char* prefix : {"class ", "struct ", "enum "})
    if (w.compare(0, std::strlen(prefix), prefix) == 0) w = w.substr(std::strlen(prefix));
  return G__isfundamentaltypeword(w) && w != "const" && w != "volatile" && w != "register" && w != "auto" ? 1 : 0;
}

// Reads one parameter's text into the slot; 0 good, 1 error.
static int readParameter(G__functable* t, int i, int p, const std::string& text) {
  std::string decl = text, deftext;
  int quote = 0, depth = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (quote) {
      if (c == '\\') ++k;
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '(' || c == '[') ++depth;
    else if (c == ')' || c == ']') --depth;
    else if (c == '=' && depth == 0) {
      decl = text.substr(0, k);
      deftext = text.substr(k + 1);
      break;
    }
  }
  std::vector<std::string> words;
  int stars = 0;
  std::string w;
  for (size_t k = 0; k <= decl.size(); ++k) {
    char c = k < decl.size() ? decl[k] : 0;
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
      w.push_back(c);
      continue;
    }
    if (!w.empty()) words.push_back(w);
    w.clear();
    if (c == '*') ++stars;
    else if (c == '&' || c == '[') {
      G__limitationerror(c == '&' ? "paramètre référence" : "paramètre tableau");
      return 1;
    } else if (c && c != ' ' && c != '\t') {
      G__syntaxerror(text.c_str());
      return 1;
    }
  }
  std::string name;
  if (words.size() > 1 && !G__isfundamentaltypeword(words.back())) {
    name = words.back();
    words.pop_back();
  } else if (words.size() > 1 && G__search_typename_exact(words.back().c_str(), -1) >= 0) {
    // "size_t size_t" cannot occur; a last typedef word is a type.
  }
  G__typespec spec = G__typefromwords(words);
  if (!spec.letter) {
    G__syntaxerror(text.c_str());
    return 1;
  }
  int letter = spec.letter, reftype = spec.reftype;
  G__addpointerlevels(&letter, &reftype, stars);
  t->paramtype[i][p] = static_cast<char>(letter);
  t->paramreftype[i][p] = static_cast<char>(reftype);
  t->paramconst[i][p] = static_cast<char>(spec.isconst);
  t->paramtagnum[i][p] = -1;
  t->paramtypenum[i][p] = static_cast<short>(spec.typenum);
  t->paramname[i][p] = name.empty() ? nullptr : G__dupname(name.c_str());
  if (!deftext.empty()) {
    t->paramdefaulttext[i][p] = G__dupname(deftext.c_str());
    G__value v = G__getexpr(deftext.c_str());
    t->paramdefault[i][p] = new G__value(v);
  }
  return 0;
}

// Reads the parameter list after '(' into a slot: 0 at ')', 1 on error.
static int readParameterList(G__functable* t, int i) {
  int count = 0;
  t->protokind[i] = 1;
  for (;;) {
    char text[G__LONGLINE];
    int c = G__fgetstream_spaces(text, sizeof text, ",)");
    if (c == EOF) return 1;
    std::string s = text;
    if (s == "...") {
      t->protokind[i] = 2;
    } else if (!s.empty() && !(s == "void" && count == 0 && c == ')')) {
      if (count >= G__MAXFUNCPARA) {
        G__fprinterr(G__errstream, "Limitation: Nombre de paramètres de %s() dépasse %d", t->name[i], G__MAXFUNCPARA);
        G__genericerror(nullptr);
        G__securityerror = 2;
        if (c != ')') G__fignorestream(")");
        return 1;
      }
      if (readParameter(t, i, count, s)) {
        if (c != ')') G__fignorestream(")");
        return 1;
      }
      ++count;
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
  G__functable* first = table;
  while (table->next) table = table->next;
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
  e.filepos = G__ifile.stream ? std::ftell(G__ifile.stream) : 0;
  e.impl = G__ifile.stream;
  e.line = G__ifile.line;
  e.filenum = G__ifile.fileindex;
  e.p2f = table->name[i];
  table->globalcomp[i] = 0;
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
  if (readParameterList(table, i)) {
    freeSlot(table, i);
    finish();
    return 1;
  }
  // Qualifiers up to ';' or the body.
  int c;
  for (;;) {
    c = G__fgetspace();
    if (c == EOF || c == ';' || c == '{') break;
    if (c == ',' ) break;
  }
  if (c == EOF) {
    freeSlot(table, i);
    finish();
    return 1;
  }
  if (c != '{') {
    e.impl = nullptr;
    e.line = -1;
  } else {
    G__fignorestream("}");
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
    }
    freeSlot(table, i);
  } else {
    table->funccount = i + 1;
    if (table->funccount == G__MEMDEPTH)
      table->next = G__newfunctable(table->tagnum, static_cast<short>(table->page + 1));
  }
  if (name == "main" && e.impl) G__mainfound = 1;
  finish();
  return 0;
}
