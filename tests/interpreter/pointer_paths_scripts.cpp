// Pointers that leave their block by every path the language offers, run against the
// interpreter program at every optimisation level: programs generated from each move
// (+, -, +=, ++, an index, an index of a moved pointer, a library call) across the gap after
// blocks of each size class, of each storage, in a compiled loop and in a helper function,
// must all be refused at the access; and the cases around them that must keep working, or
// that gave a wrong value.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using case_runner::Outcome;
using case_runner::runWith;

const char* const kLevels[] = {"-O0", "-O1", "-O3", "-O4", ""};

Outcome runAt(const std::string& source, const char* level) {
  return runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{});
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// ---- The generated family ------------------------------------------------------------------

// Two blocks a and b of n ints; d = b - a. Each move starts from a into the gap after it (or
// walks through it) and ends on b[0], where it writes.
struct Move {
  const char* name;
  std::vector<std::string> lines;  // the last one is the access
};

std::vector<Move> moves(int n) {
  const std::string N = std::to_string(n), out = "a + " + N + " + 1";
  return {
      {"plus", {"p = " + out + ";", "p = p + (d - " + N + " - 1);", "*p = 7;"}},
      {"minus", {"p = " + out + ";", "p = p - (" + N + " + 1 - d);", "*p = 7;"}},
      {"addassign", {"p = " + out + ";", "p += d - " + N + " - 1;", "*p = 7;"}},
      {"increment", {"p = d > 0 ? a + " + N + " - 1 : a;", "while (p != b) { if (d > 0) p++; else p--; }", "*p = 7;"}},
      {"index", {"p = " + out + ";", "p[d - " + N + " - 1] = 7;"}},
      {"indexexpr", {"(" + out + ")[d - " + N + " - 1] = 7;"}},
      {"library", {"p = " + out + ";", "memcpy(p + (d - " + N + " - 1), \"xyz\", 4);"}},
  };
}

struct Family {
  const char* storage;  // heap, local, global, static
  int count;            // ints in each block: a small slot, a larger slot, a block of the C library
  const char* where;    // loop: in a loop of main; helper: in a function called in a loop
  size_t move;
};
void PrintTo(const Family& f, std::ostream* os) { *os << f.storage << " " << f.count << " " << f.where; }

struct Generated {
  std::string source;
  int line = 0;  // of the access
  std::string block;
  bool library = false;
  bool indexedExpression = false;
};

Generated generate(const Family& f) {
  const Move m = moves(f.count)[f.move];
  const std::string N = std::to_string(f.count), storage = f.storage;
  std::vector<std::string> lines = {"#include <stdio.h>", "#include <stdlib.h>", "#include <string.h>"};
  if (storage == "global") lines.push_back("int a[" + N + "], b[" + N + "];");
  Generated g;
  g.library = std::string(m.name) == "library";
  g.indexedExpression = std::string(m.name) == "indexexpr";
  const bool helper = std::string(f.where) == "helper";
  auto body = [&](const std::string& indent) {
    for (const std::string& l : m.lines) lines.push_back(indent + l);
    g.line = static_cast<int>(lines.size());
  };
  if (helper) {
    lines.push_back("void put(int *a, int *b, long d, int go) {");
    lines.push_back(" int *p;");
    lines.push_back(" if (go) {");
    body("  ");
    lines.push_back(" }");
    lines.push_back("}");
  }
  lines.push_back("int main() {");
  if (storage == "local") lines.push_back(" int a[" + N + "], b[" + N + "];");
  if (storage == "static") lines.push_back(" static int a[" + N + "], b[" + N + "];");
  if (storage == "heap") lines.push_back(" int *a = malloc(" + N + " * sizeof(int)), *b = malloc(" + N + " * sizeof(int));");
  lines.push_back(" long d = b - a;");
  lines.push_back(" int *p;");
  lines.push_back(" int i;");
  lines.push_back(" b[0] = 1;");
  if (helper) {
    lines.push_back(" for (i = 0; i < 3; i++) put(a, b, d, i == 2);");
  } else {
    lines.push_back(" for (i = 0; i < 3; i++) if (i == 2) {");
    body("  ");
    lines.push_back(" }");
    lines.push_back(" p = 0;");
  }
  lines.push_back(" printf(\"SURVIVED %d\\n\", b[0]);");
  lines.push_back(" return 0;");
  lines.push_back("}");
  for (const std::string& l : lines) g.source += l + "\n";
  const std::string bytes = std::to_string(4 * f.count);
  g.block = storage == "heap" ? "d'un bloc de " + bytes + " octets alloué par malloc" : "d'une variable de " + bytes + " octets";
  return g;
}

class MovedThroughGap : public ::testing::TestWithParam<Family> {};

TEST_P(MovedThroughGap, IsRefusedAtTheAccess) {
  const Generated g = generate(GetParam());
  const std::string where = " Fichier:case.c Ligne:" + std::to_string(g.line) + "\n";
  for (const char* level : kLevels) {
    const Outcome r = runAt(g.source, level);
    SCOPED_TRACE(std::string("level '") + level + "'\n" + g.source + r.err);
    if (g.library) {
      EXPECT_EQ(r.err.rfind("Erreur: memcpy param[0] : ", 0), 0u);
    } else if (g.indexedExpression) {
      // (expression)[i] = v reads the element before it writes it.
      EXPECT_EQ(r.err.rfind("Erreur: accès hors de l'objet : lecture de 4 octets à la position ", 0), 0u);
      EXPECT_TRUE(endsWith(r.err, g.block + where));
    } else {
      EXPECT_EQ(r.err.rfind("Erreur: accès hors de l'objet : écriture de 4 octets à la position ", 0), 0u);
      EXPECT_TRUE(endsWith(r.err, g.block + where));
    }
    EXPECT_TRUE(endsWith(r.err, where));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.code, 1);
  }
}

std::vector<Family> families() {
  std::vector<Family> all;
  for (const char* storage : {"heap", "local", "global", "static"})
    for (int count : {2, 100, 1000})
      for (const char* where : {"loop", "helper"})
        for (size_t m = 0; m < moves(count).size(); ++m) all.push_back({storage, count, where, m});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Family, MovedThroughGap, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) {
                           const Family& f = info.param;
                           return std::string(f.storage) + "_" + std::to_string(f.count) + "_" + f.where + "_" +
                                  moves(f.count)[f.move].name;
                         });

// ---- Every way to form an address, wherever it lands ----------------------------------------

// Two blocks a and b of 4 ints from malloc. An address k ints from a is formed on one line by
// one of the ways below and written through on the next, in a loop of main and in a
// function called in a loop, at every level. Inside a, the write is made; one past a's end
// (the gap after it), on b, or on b freed, it is refused at the write (a library call's too), never where the
// address is formed (one past the end is a valid address). An integer turned back into a
// pointer names the block at its address: on b it writes b, on b freed it is refused as a
// use of a freed block.
struct Way {
  const char* name;
  const char* form;    // the address, from p (== a), h->m (== a), pp (== &p) and k
  bool library;        // written by memcpy, not by a store
  bool integer;        // made from an integer
};
const Way kWays[] = {
    {"plus", "p + k", false, false},
    {"index", "&p[k]", false, false},
    {"member_index", "&h->m[k]", false, false},
    {"deref_index", "&(*pp)[k]", false, false},
    {"integer", "(int *)((long)p + k * (long)sizeof(int))", false, true},
    {"library", "&p[k]", true, false},
};

enum Landing { kInside, kGap, kNext, kFreed };
const char* const kLandings[] = {"inside", "gap", "next", "freed"};

struct Formed {
  size_t way;
  Landing landing;
  bool helper;
};
void PrintTo(const Formed& f, std::ostream* os) { *os << kWays[f.way].name << " " << kLandings[f.landing]; }

Generated generateFormed(const Formed& f) {
  const Way& w = kWays[f.way];
  std::vector<std::string> lines = {"#include <stdio.h>", "#include <stdlib.h>", "#include <string.h>",
                                    "struct H { int *m; };", "static const int seven = 7;"};
  Generated g;
  auto body = [&](const std::string& indent) {
    lines.push_back(indent + "q = " + w.form + ";");
    lines.push_back(indent + (w.library ? "memcpy(q, &seven, sizeof(int));" : "*q = 7;"));
    g.line = static_cast<int>(lines.size());
  };
  if (f.helper) {
    lines.push_back("void put(int *p, long k, int go) {");
    lines.push_back(" struct H hh, *h = &hh;");
    lines.push_back(" int **pp = &p, *q;");
    lines.push_back(" h->m = p;");
    lines.push_back(" if (go) {");
    body("  ");
    lines.push_back(" }");
    lines.push_back("}");
  }
  lines.push_back("int main() {");
  lines.push_back(" int *a = malloc(4 * sizeof(int)), *b = malloc(4 * sizeof(int));");
  lines.push_back(" struct H hh, *h = &hh;");
  lines.push_back(" int *p = a, **pp = &p, *q;");
  lines.push_back(" long d = b - a, k;");
  lines.push_back(" int i;");
  lines.push_back(" h->m = a;");
  lines.push_back(" a[3] = b[0] = 1;");
  if (f.landing == kFreed) lines.push_back(" free(b);");
  lines.push_back(std::string(" k = ") + (f.landing == kInside ? "3" : f.landing == kGap ? "4" : "d") + ";");
  if (f.helper) {
    lines.push_back(" for (i = 0; i < 3; i++) put(a, k, i == 2);");
  } else {
    lines.push_back(" for (i = 0; i < 3; i++) if (i == 2) {");
    body("  ");
    lines.push_back(" }");
  }
  lines.push_back(f.landing == kFreed ? " printf(\"SURVIVED %d\\n\", a[3]);" : " printf(\"SURVIVED %d %d\\n\", a[3], b[0]);");
  lines.push_back(" return 0;");
  lines.push_back("}");
  for (const std::string& l : lines) g.source += l + "\n";
  return g;
}

class AddressFormed : public ::testing::TestWithParam<Formed> {};

TEST_P(AddressFormed, IsCheckedAsTheMovedPointer) {
  const Formed& f = GetParam();
  const Way& w = kWays[f.way];
  const Generated g = generateFormed(f);
  const std::string where = " Fichier:case.c Ligne:" + std::to_string(g.line) + "\n";
  const std::string block = "d'un bloc de 16 octets alloué par malloc" + where;
  for (const char* level : kLevels) {
    const Outcome r = runAt(g.source, level);
    SCOPED_TRACE(std::string("level '") + level + "'\n" + g.source + r.err);
    if (f.landing == kInside) {
      EXPECT_EQ(r.out, "SURVIVED 7 1\n");
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.code, 0);
      continue;
    }
    if (f.landing == kNext && w.integer) {
      EXPECT_EQ(r.out, "SURVIVED 1 7\n");
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.code, 0);
      continue;
    }
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(endsWith(r.err, where));
    if (w.library) {
      EXPECT_EQ(r.err.rfind("Erreur: memcpy param[0] : ", 0), 0u);
    } else if (f.landing == kFreed && w.integer) {
      EXPECT_EQ(r.err, "Erreur: bloc déjà libéré : écriture de 4 octets à la position 0 " + block);
    } else if (f.landing == kGap) {
      EXPECT_EQ(r.err, "Erreur: accès hors de l'objet : écriture de 4 octets à la position 16 " + block);
    } else {
      // Reported against a, the block the address was formed from.
      EXPECT_EQ(r.err.rfind("Erreur: accès hors de l'objet : écriture de 4 octets à la position ", 0), 0u);
      EXPECT_TRUE(endsWith(r.err, block));
    }
  }
}

std::vector<Formed> formedFamilies() {
  std::vector<Formed> all;
  for (size_t w = 0; w < std::size(kWays); ++w)
    for (const Landing l : {kInside, kGap, kNext, kFreed})
      for (const bool helper : {false, true}) all.push_back({w, l, helper});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Family, AddressFormed, ::testing::ValuesIn(formedFamilies()),
                         [](const ::testing::TestParamInfo<Formed>& info) {
                           const Formed& f = info.param;
                           return std::string(kWays[f.way].name) + "_" + kLandings[f.landing] + "_" +
                                  (f.helper ? "helper" : "loop");
                         });

// ---- Block-scope locals ----------------------------------------------------------------------

// A local of a block that a pointer keeps: once the block is left (at its end, by break, by
// continue, by goto, at an inner block's end) the access through the pointer is refused, in a loop of
// main and in a function called in a loop, whatever the local is.
struct Local {
  const char* name;
  const char* declaration;  // declares x from i
  const char* address;      // a pointer to int into x
  int position, bytes;      // where it points in x, and x's size
};
const Local kLocals[] = {
    {"int", "int x = i;", "&x", 0, 4},
    {"struct", "struct S x = {i, i};", "&x.b", 4, 8},
    {"array", "int x[3] = {i, i, i};", "x + 1", 4, 12},
    {"rows", "int x[2][2] = {{i, i}, {i}};", "x[1]", 8, 16},
    // Its address taken in a statement the interpreter evaluates.
    {"rows_evaluated", "int x[2][2] = {{i, i}, {i}};", "0 * sizeof x[0] + x[1]", 8, 16},
    {"text", "char x[6] = \"abc\"; x[4] = (char)i;", "(int *)x", 0, 6},
    {"struct_array", "struct S x[2]; x[1].b = i;", "&x[1].b", 12, 16},
};

struct Leave {
  const char* name;
  std::vector<std::string> body;  // the loop's body; D: the declaration, A: the address
  bool inside;                    // the access is the body's last line, not after the loop
  const char* after = nullptr;    // a line put just after the loop
};
const Leave kLeaves[] = {
    {"end", {"{ D p = A; s += *p; }"}, false},
    {"break", {"{ D p = A; if (i == 1) break; }"}, false},
    {"continue", {"{ D p = A; if (i < 5) continue; s++; }"}, false},
    {"goto", {"{ D p = A; if (i == 1) goto out; }"}, false, " out:;"},
    {"inner", {"{ D p = A; }", "if (i == 2) s += *p;"}, true},
};

struct Scoped {
  size_t local, leave;
  bool helper;
};
void PrintTo(const Scoped& f, std::ostream* os) { *os << kLocals[f.local].name << " " << kLeaves[f.leave].name; }

Generated generateScoped(const Scoped& f) {
  const Local& x = kLocals[f.local];
  const Leave& leave = kLeaves[f.leave];
  std::vector<std::string> lines = {"#include <stdio.h>", "struct S { int a; int b; };"};
  lines.push_back(f.helper ? "int f(int n, int go) {" : "int main() {");
  lines.push_back(" int *p = 0;");
  lines.push_back(" int i, s = 0;");
  lines.push_back(std::string(" for (i = 0; i < ") + (f.helper ? "n" : "3") + "; i++) {");
  Generated g;
  for (std::string l : leave.body) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"D", x.declaration}, {"A", x.address}})
      if (const size_t at = l.find(from); at != std::string::npos) l.replace(at, 1, to);
    lines.push_back("  " + l);
  }
  if (leave.inside) g.line = static_cast<int>(lines.size());
  lines.push_back(" }");
  if (leave.after) lines.push_back(leave.after);
  if (!leave.inside) {
    lines.push_back(f.helper ? " if (go) s += *p;" : " s += *p;");
    g.line = static_cast<int>(lines.size());
  }
  if (f.helper) {
    lines.push_back(" return s;");
    lines.push_back("}");
    lines.push_back("int main() {");
    lines.push_back(" int j, t = 0;");
    lines.push_back(" for (j = 0; j < 3; j++) t += f(3, j == 2);");
    lines.push_back(" printf(\"SURVIVED %d\\n\", t);");
  } else {
    lines.push_back(" printf(\"SURVIVED %d\\n\", s);");
  }
  lines.push_back(" return 0;");
  lines.push_back("}");
  for (const std::string& l : lines) g.source += l + "\n";
  g.block = "à la position " + std::to_string(x.position) + " d'une variable de " + std::to_string(x.bytes) + " octets";
  return g;
}

class ScopedLocal : public ::testing::TestWithParam<Scoped> {};

TEST_P(ScopedLocal, IsRefusedOnceItsBlockIsLeft) {
  const Generated g = generateScoped(GetParam());
  const std::string where = " Fichier:case.c Ligne:" + std::to_string(g.line) + "\n";
  for (const char* level : kLevels) {
    const Outcome r = runAt(g.source, level);
    SCOPED_TRACE(std::string("level '") + level + "'\n" + g.source + r.err);
    EXPECT_EQ(r.err.rfind("Erreur: variable qui n'existe plus : lecture de 4 octets ", 0), 0u);
    EXPECT_TRUE(endsWith(r.err, g.block + where));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.code, 1);
  }
}

std::vector<Scoped> scopedFamilies() {
  std::vector<Scoped> all;
  for (size_t l = 0; l < std::size(kLocals); ++l)
    for (size_t e = 0; e < std::size(kLeaves); ++e)
      for (const bool helper : {false, true}) all.push_back({l, e, helper});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Family, ScopedLocal, ::testing::ValuesIn(scopedFamilies()),
                         [](const ::testing::TestParamInfo<Scoped>& info) {
                           const Scoped& f = info.param;
                           return std::string(kLocals[f.local].name) + "_" + kLeaves[f.leave].name + "_" +
                                  (f.helper ? "helper" : "loop");
                         });

// ---- Refused elsewhere ---------------------------------------------------------------------

struct Refused {
  const char* name;
  const char* source;
  const char* start;  // the start of the first line of standard error
  int line;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

const Refused kRefused[] = {
    // A pointer moved out of a block that was freed and left the quarantine keeps naming it.
    {"origin_freed",
     "#include <stdlib.h>\nint main() {\n int *a = malloc(16), *b = malloc(16), *q = a + (b - a);\n int i;\n free(a);\n"
     " for (i = 0; i < 5000; i++) free(malloc(24));\n q = q + 1 - 1;\n for (i = 0; i < 3; i++) if (i == 2) *q = 7;\n"
     " return b[0];\n}\n",
     "Erreur: bloc déjà libéré : écriture de 4 octets à la position ", 8},
    // More blocks left by pointers than there are tags, which are then taken again: the
    // first pointer is still refused, and one left after them too.
    {"tags_used_up",
     "#include <stdlib.h>\nint main() {\n int *a = malloc(16), *b = malloc(16), *q = a + (b - a), *m;\n int i;\n"
     " for (i = 0; i < 70000; i++) { m = malloc(8); q = m + 5; free(m); }\n q = a + (b - a);\n q = q + 1 - 1;\n"
     " for (i = 0; i < 3; i++) if (i == 2) *q = 7;\n return b[0];\n}\n",
     "Erreur: accès hors de", 8},
    {"first_tag_kept",
     "#include <stdlib.h>\nint main() {\n int *a = malloc(16), *b = malloc(16), *q = a + (b - a), *m, *r;\n int i;\n"
     " for (i = 0; i < 70000; i++) { m = malloc(8); r = m + 5; free(m); }\n q = q + 1 - 1;\n"
     " for (i = 0; i < 3; i++) if (i == 2) *q = 7;\n return b[0];\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position ", 7},
    // strtok goes on where it stopped: in a block freed meanwhile, and taken again by malloc.
    {"strtok_freed",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *s = malloc(16);\n strcpy(s, \"a,b,c\");\n"
     " strtok(s, \",\");\n free(s);\n return strtok(0, \",\") != 0;\n}\n",
     "Erreur: strtok param[0] : bloc déjà libéré d'un bloc de 16 octets alloué par malloc", 8},
    {"strtok_reused",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *s = malloc(16), *t;\n int i;\n strcpy(s, \"a,b,c\");\n"
     " strtok(s, \",\");\n free(s);\n for (i = 0; i < 5000; i++) { t = malloc(16); strcpy(t, \"x,y,z,w\"); free(t); }\n"
     " t = malloc(16);\n strcpy(t, \"x,y,z,w\");\n return strtok(0, \",\") != 0;\n}\n",
     "Erreur: strtok param[0] : bloc déjà libéré d'un bloc de 16 octets alloué par malloc", 12},
    // The same from the loop a tokenizer writes, which compiles.
    {"strtok_freed_in_loop",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *s = malloc(32);\n int n = 0;\n"
     " strcpy(s, \"a,b,c,d\");\n for (char *w = strtok(s, \",\"); w; w = strtok(0, \",\"))\n  if (++n == 2) free(s);\n"
     " return n;\n}\n",
     "Erreur: strtok param[0] : bloc déjà libéré d'un bloc de 32 octets alloué par malloc", 7},
    // The same made by compiled code: a text left without its zero, a new block at the
    // address of the one freed, tokens read after their text was freed; strtol given a
    // text without its zero, and a base out of range.
    {"strtok_unended_in_loop",
     "#include <string.h>\nint main() {\n char s[8];\n int n = 0, r;\n for (r = 0; r < 3; r++) {\n"
     "  strcpy(s, \"a,b,c\");\n  for (char *w = strtok(s, \",\"); w; w = strtok(0, \",\"))\n"
     "   if (++n == 4) s[4] = s[5] = s[6] = s[7] = 120;\n }\n return n;\n}\n",
     "Erreur: strtok param[0] : texte sans zéro final dans les 6 octets d'une variable de 8 octets", 7},
    {"strtok_renewed_in_loop",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *s = malloc(16);\n int n = 0, r;\n"
     " for (r = 0; r < 3; r++) {\n  strcpy(s, \"a,b,c\");\n"
     "  for (char *w = strtok(s, \",\"); w; w = strtok(0, \",\"))\n"
     "   if (++n == 4) { free(s); s = malloc(16); strcpy(s, \"x,y,z\"); }\n }\n return n;\n}\n",
     "Erreur: strtok param[0] : bloc déjà libéré d'un bloc de 16 octets alloué par malloc", 8},
    {"strtok_tokens_freed",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *s = malloc(16);\n char *w[4];\n"
     " int n = 0, k;\n strcpy(s, \"ab cd ef\");\n"
     " for (char *p = strtok(s, \" \"); p; p = strtok(NULL, \" \")) w[n++] = p;\n"
     " for (k = 0; k < 3; k++) if (k == 2) free(s);\n n = 0;\n for (k = 0; k < 3; k++) n += w[k][0];\n"
     " return n;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 1 octet à la position 0 d'un bloc de 16 octets alloué par malloc", 11},
    {"strtol_unended_in_loop",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char s[4];\n long t = 0;\n int i;\n"
     " for (i = 0; i < 5; i++) {\n  s[0] = '1' + i; s[1] = '2'; s[2] = 0;\n"
     "  if (i == 3) s[2] = '7', s[3] = '8';\n  t += strtol(s, NULL, 10);\n }\n return (int)t;\n}\n",
     "Erreur: strtol param[0] : texte sans zéro final dans les 4 octets d'une variable de 4 octets", 10},
    {"strtol_base_in_loop",
     "#include <stdlib.h>\nint main() {\n long t = 0;\n int i;\n"
     " for (i = 0; i < 5; i++) t += strtol(\"12\", NULL, 34 + i);\n return (int)t;\n}\n",
     "Erreur: strtol param[2]=37 up:36 low:0 hors intervalle", 5},
    // strncpy made by compiled code: a count past the destination, a source without its
    // zero, a destination freed.
    {"strncpy_count_in_loop",
     "#include <string.h>\nint main() {\n char d[8], s[16] = \"abcdefghij\";\n int i, n = 0;\n"
     " for (i = 4; i < 12; i++) {\n  strncpy(d, s, i);\n  n += d[0];\n }\n return n;\n}\n",
     "Erreur: strncpy param[0] : 9 octets écrits dans un objet de 8 octets", 6},
    {"strncpy_unended_in_loop",
     "#include <string.h>\nint main() {\n char d[16], s[4];\n int i, n = 0;\n for (i = 0; i < 4; i++) {\n"
     "  s[i] = 'a' + i;\n  if (i < 3) s[i + 1] = 0;\n  n += strncpy(d, s, 16) == d;\n }\n return n;\n}\n",
     "Erreur: strncpy param[1] : texte sans zéro final dans les 4 octets d'une variable de 4 octets", 8},
    {"strncpy_freed_in_loop",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *d = malloc(8);\n int i, n = 0;\n"
     " for (i = 0; i < 4; i++) {\n  if (i == 2) free(d);\n  strncpy(d, \"xyz\", 4);\n  n++;\n }\n"
     " return n;\n}\n",
     "Erreur: strncpy param[0] : bloc déjà libéré", 8},
    // memcpy, memmove and memset made by compiled code: reads and writes past a block, in a
    // loop and in a function compiled whole, blocks freed, a constant written, null pointers.
    {"memcpy_read_past_in_loop",
     "#include <string.h>\nint main() {\n char d[32], s[8] = \"abcdefg\";\n int i, n = 0;\n"
     " for (i = 4; i < 12; i++) {\n  memcpy(d, s, i);\n  n += d[3];\n }\n return n;\n}\n",
     "Erreur: memcpy param[1] : 9 octets lus dans un objet de 8 octets", 6},
    {"memmove_write_past_in_function",
     "#include <string.h>\nint shift(char *b, int k) {\n int t = 0;\n for (int r = 0; r < 3; r++) {\n"
     "  memmove(b + k, b, 6);\n  t += b[k];\n }\n return t;\n}\nint main() {\n char b[12] = \"hello\";\n int t = 0;\n"
     " for (int k = 0; k < 9; k++) t += shift(b, k);\n return t;\n}\n",
     "Erreur: memmove param[0] : 6 octets écrits dans un objet de 5 octets", 5},
    {"memset_freed_in_loop",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *d = malloc(8);\n int i, n = 0;\n"
     " for (i = 0; i < 4; i++) {\n  if (i == 2) free(d);\n  memset(d, i, 8);\n  n++;\n }\n return n;\n}\n",
     "Erreur: memset param[0] : bloc déjà libéré", 8},
    {"memcpy_source_freed_in_function",
     "#include <stdlib.h>\n#include <string.h>\nvoid copy(long *to, long *from, int n) {\n int k;\n"
     " for (k = 0; k < n; k++) memcpy(to + k, from, sizeof *from);\n}\nint main() {\n long d[4], *s = malloc(8);\n"
     " *s = 5;\n for (int r = 0; r < 3; r++) {\n  if (r == 2) free(s);\n  copy(d, s, 4);\n }\n return (int)d[3];\n}\n",
     "Erreur: memcpy param[1] : lecture hors de tout objet", 5},
    {"memcpy_into_literal_in_loop",
     "#include <string.h>\nint main() {\n char *t[2] = {0, \"const\"};\n char b[8];\n int i;\n t[0] = b;\n"
     " for (i = 0; i < 4; i++)\n  memcpy(t[i % 2], \"abc\", 3);\n return b[0];\n}\n",
     "Erreur: memcpy param[0] : écriture dans un objet constant", 8},
    {"memcpy_null_destination_in_loop",
     "#include <stdlib.h>\n#include <string.h>\nint main() {\n char b[8], *t[3] = {b, b, NULL};\n int i;\n"
     " for (i = 0; i < 3; i++)\n  memcpy(t[i], \"abc\", 4);\n return b[0];\n}\n",
     "Erreur: memcpy : le 1er argument est nul (NULL) ; un pointeur valide est attendu", 7},
    {"memmove_null_source_in_function",
     "#include <stddef.h>\n#include <string.h>\nvoid put(char *d, const char *s) {\n for (int k = 0; k < 2; k++)\n"
     "  memmove(d + k, s, 2);\n}\nint main() {\n char b[8];\n const char *s[3] = {\"ab\", \"cd\", NULL};\n"
     " for (int i = 0; i < 3; i++) put(b, s[i]);\n return b[0];\n}\n",
     "Erreur: memmove : le 2e argument est nul (NULL) ; un pointeur valide est attendu", 5},
    {"memset_null_in_loop",
     "#include <string.h>\nint main() {\n int a[4], *p[3] = {a, a + 2, 0};\n int i, n = 0;\n"
     " for (i = 0; i < 3; i++) {\n  memset(p[i], 1, 2 * sizeof(int));\n  n += a[0];\n }\n return n;\n}\n",
     "Erreur: memset : le 1er argument est nul (NULL) ; un pointeur valide est attendu", 6},
    // A library call of a function compiled whole that reports, statements after its start:
    // the report names the call's line.
    {"library_report_in_function",
     "#include <stdio.h>\n#include <string.h>\nint fill(char *d, int n) {\n int a = 1, b = 2;\n a += b;\n"
     " b += a;\n for (int k = 0; k < n; k++) {\n  a += k;\n  sprintf(d, \"%d-%d\", a, b);\n }\n"
     " return a + b;\n}\nint main() {\n char big[32], small[4];\n int t = 0;\n"
     " for (int r = 0; r < 3; r++) t += fill(r < 2 ? big : small, 5);\n printf(\"%d\\n\", t);\n"
     " return 0;\n}\n",
     "Erreur: sprintf param[0] : 5 octets écrits dans un objet de 4 octets", 9},
    // Formatted calls the machine makes itself: each check they pass in the first rounds
    // (the destination's room and life, a text ending in its block, an open stream, a
    // destination of sscanf) fails in the last one, reported by the library call.
    {"sprintf_heap_small",
     "#include <stdio.h>\n#include <stdlib.h>\nint main() {\n char *t[3];\n int i, n = 0;\n"
     " t[0] = malloc(16); t[1] = malloc(16); t[2] = malloc(6);\n for (i = 0; i < 3; i++)\n"
     "  n += sprintf(t[i], \"%d:%s\", i * 1000, \"ab\");\n return n;\n}\n",
     "Erreur: sprintf param[0] : 8 octets écrits dans un objet de 6 octets", 8},
    {"sprintf_freed",
     "#include <stdio.h>\n#include <stdlib.h>\nint main() {\n char *b = malloc(16);\n int i, n = 0;\n"
     " for (i = 0; i < 3; i++) {\n  if (i == 2) free(b);\n  n += sprintf(b, \"%d\", i);\n }\n return n;\n"
     "}\n",
     "Erreur: sprintf param[0] : bloc déjà libéré", 8},
    {"sprintf_text_unended",
     "#include <stdio.h>\nint main() {\n char buf[32], w[3] = {'a', 'b', 'c'};\n"
     " const char *s[3] = {\"xy\", \"z\", w};\n int i, n = 0;\n for (i = 0; i < 3; i++)\n"
     "  n += sprintf(buf, \"<%s>\", s[i]);\n return n;\n}\n",
     "Erreur: printf param[2] : texte sans zéro final dans les 3 octets d'une variable de 3 octets", 7},
    {"printf_text_freed",
     "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\nint main() {\n char *p = malloc(8);\n"
     " int i;\n strcpy(p, \"abc\");\n for (i = 0; i < 3; i++) {\n  if (i == 2) free(p);\n"
     "  printf(\"%d %s\\n\", i, p);\n }\n return 0;\n}\n",
     "Erreur: printf param[2] : bloc déjà libéré d'un bloc de 8 octets alloué par malloc", 10},
    {"puts_unended",
     "#include <stdio.h>\nint main() {\n char w[3] = {'a', 'b', 'c'};\n"
     " const char *s[3] = {\"x\", \"y\", w};\n int i;\n for (i = 0; i < 3; i++)\n  puts(s[i]);\n"
     " return 0;\n}\n",
     "Erreur: puts param[0] : texte sans zéro final dans les 3 octets d'une variable de 3 octets", 7},
    {"fprintf_closed",
     "#include <stdio.h>\nint main() {\n FILE *f = tmpfile();\n int i;\n for (i = 0; i < 3; i++) {\n"
     "  if (i == 2) fclose(f);\n  fprintf(f, \"%d\\n\", i);\n }\n return 0;\n}\n",
     "Erreur: fprintf param[0] : fichier déjà fermé", 7},
    {"fputs_closed",
     "#include <stdio.h>\nint main() {\n FILE *f = tmpfile();\n int i;\n for (i = 0; i < 3; i++) {\n"
     "  if (i == 2) fclose(f);\n  fputs(\"line\\n\", f);\n }\n return 0;\n}\n",
     "Erreur: fputs param[1] : fichier déjà fermé", 7},
    {"sscanf_word_too_long",
     "#include <stdio.h>\nint main() {\n char w[4];\n"
     " const char *in[3] = {\"ab 1\", \"abc 2\", \"abcd 3\"};\n int i, k = 0, s = 0;\n"
     " for (i = 0; i < 3; i++) {\n  sscanf(in[i], \"%s %d\", w, &k);\n  s += k;\n }\n return s;\n}\n",
     "Erreur: sscanf param[2] : mot lu trop long pour un objet de 4 octets", 7},
    {"sscanf_null_target",
     "#include <stdio.h>\nint main() {\n int a = 0, b = 0;\n int *t[3] = {&a, &b, NULL};\n int i;\n"
     " for (i = 0; i < 3; i++)\n  sscanf(\"12\", \"%d\", t[i]);\n return a + b;\n}\n",
     "Erreur: sscanf arg2 est nul (NULL)", 7},
    {"sscanf_target_out",
     "#include <stdio.h>\n#include <stdlib.h>\nint main() {\n int *v = malloc(2 * sizeof(int));\n"
     " int i, s = 0;\n for (i = 0; i < 3; i++) {\n  s += sscanf(\"7 8\", \"%d\", v + i);\n }\n return s;\n"
     "}\n",
     "Erreur: sscanf param[2] : écriture hors de tout objet", 7},
    {"sscanf_text_unended",
     "#include <stdio.h>\nint main() {\n char w[2] = {'4', '2'};\n"
     " const char *in[3] = {\"1\", \"2\", w};\n int i, k = 0, s = 0;\n for (i = 0; i < 3; i++) {\n"
     "  sscanf(in[i], \"%d\", &k);\n  s += k;\n }\n return s;\n}\n",
     "Erreur: sscanf param[0] : texte sans zéro final dans les 2 octets d'une variable de 2 octets", 7},
    // Block-scope locals left otherwise: written through, declared by a for statement, in a
    // case's block.
    {"scoped_written",
     "int main() {\n int *p = 0;\n int i;\n for (i = 0; i < 3; i++) { int x = i; p = &x; }\n *p = 5;\n return 0;\n}\n",
     "Erreur: variable qui n'existe plus : écriture de 4 octets à la position 0 d'une variable de 4 octets", 5},
    {"scoped_for_declaration",
     "int main() {\n int *p = 0;\n int i, s = 0;\n for (i = 0; i < 3; i++) {\n  for (int k = i; k < i + 1; k++) p = &k;\n"
     "  if (i == 2) s = *p;\n }\n return s;\n}\n",
     "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 4 octets", 6},
    {"scoped_case_block",
     "int main() {\n int *p = 0;\n int i, s = 0;\n for (i = 0; i < 3; i++) {\n  switch (i) {\n  case 1: { int x = i; p = &x; break; }\n"
     "  default: s++;\n  }\n }\n return s + *p;\n}\n",
     "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 4 octets", 10},
    // A check's site keeps the range of a small block it found from its granule's word, in
    // loops that meet more blocks than the registers hold: the block freed, shrunk, left
    // or returned from must not stay allowed there.
    {"site_block_freed",
     "#include <stdlib.h>\n"
     "int main() {\n"
     " int *a = malloc(4 * sizeof(int)), *b = malloc(4 * sizeof(int)), *c = malloc(4 * sizeof(int));\n"
     " int i, s = 0;\n"
     " for (i = 0; i < 4; i++) a[i] = b[i] = c[i] = i;\n"
     " for (i = 0; i < 40; i++) {\n"
     "  s += a[i % 4] + b[i % 4] + c[i % 4];\n"
     "  if (i == 30) free(b);\n"
     " }\n"
     " return s;\n"
     "}\n",
     "Erreur: bloc déjà libéré : lecture de 4 octets à la position 12 d'un bloc de 16 octets alloué par malloc", 7},
    {"site_block_shrunk",
     "#include <stdlib.h>\n"
     "int main() {\n"
     " int *a = calloc(8, sizeof(int)), *b = calloc(8, sizeof(int)), *c = calloc(8, sizeof(int));\n"
     " int i, s = 0;\n"
     " for (i = 0; i < 40; i++) {\n"
     "  s += a[i % 8] + b[i % 8] + c[i % 8];\n"
     "  if (i == 30) b = realloc(b, 2 * sizeof(int));\n"
     " }\n"
     " return s;\n"
     "}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 28 d'un bloc de 8 octets alloué par malloc", 6},
    {"site_scoped_array_left",
     "#include <stdlib.h>\n"
     "int get(int *q, int k) { return q[k]; }\n"
     "int main() {\n"
     " int *a = calloc(4, sizeof(int)), *b = calloc(4, sizeof(int)), *p = a;\n"
     " int i, s = 0;\n"
     " for (i = 0; i < 20; i++) {\n"
     "  s += get(a, i % 4) + get(b, i % 4);\n"
     "  { int t[4] = {1, 2, 3, 4}; p = t; s += get(p, i % 4); }\n"
     "  if (i == 15) s += get(p, 1);\n"
     " }\n"
     " return s;\n"
     "}\n",
     "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 4 d'une variable de 16 octets", 2},
    {"site_frame_array_returned",
     "int *kept;\n"
     "int get(int *q, int k) { return q[k]; }\n"
     "int fill(int k) { int t[4] = {1, 2, 3, 4}; kept = t; return get(t, k); }\n"
     "int main() {\n"
     " int a[4] = {0}, b[4] = {0};\n"
     " int i, s = 0;\n"
     " for (i = 0; i < 20; i++) {\n"
     "  s += get(a, i % 4) + get(b, i % 4) + fill(i % 4);\n"
     "  if (i == 15) s += get(kept, 1);\n"
     " }\n"
     " return s;\n"
     "}\n",
     "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 4 d'une variable de 16 octets", 2},
    // An index whose byte offset wraps to a small one: before the block, back into it.
    {"index_wraps_back",
     "#include <stdlib.h>\nint main() {\n int *p = (int *)calloc(8, sizeof(int)) + 4;\n long k;\n int i, v = 0;\n"
     " p[-1] = 1234;\n for (i = 0; i < 3; i++) {\n  k = i == 2 ? 0x3fffffffffffffffL : i;\n  v += p[k];\n }\n return v;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets ", 9},
    {"address_of_index_wraps",
     "#include <stdlib.h>\nint main() {\n int *p = (int *)calloc(8, sizeof(int)) + 4;\n long k;\n int i, v = 0, *q;\n"
     " p[-1] = 1234;\n for (i = 0; i < 3; i++) {\n  k = i == 2 ? 0x3fffffffffffffffL : i;\n  q = &p[k];\n  v += *q;\n }\n"
     " return v;\n}\n",
     "Erreur: accès hors de tout objet : lecture de 4 octets", 10},
    {"index_wraps",
     "int main() {\n int a[16];\n int *p = a;\n long k = 0x3fffffffffffffffL;\n int i, v = 0;\n"
     " for (i = 0; i < 3; i++) if (i == 2) v += p[k];\n return v;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets ", 6},
};

class RefusedCase : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCase, AtEveryLevel) {
  const Refused& c = GetParam();
  const std::string where = " Fichier:case.c Ligne:" + std::to_string(c.line) + "\n";
  for (const char* level : kLevels) {
    const Outcome r = runAt(c.source, level);
    SCOPED_TRACE(std::string("level '") + level + "'\n" + c.source + r.err);
    EXPECT_EQ(r.err.rfind(c.start, 0), 0u);
    EXPECT_TRUE(endsWith(r.err, where));
    EXPECT_EQ(r.code, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCase, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// ---- Programs that run, with the values C gives ----------------------------------------------

struct Runs {
  const char* name;
  const char* source;
  const char* out;
};
void PrintTo(const Runs& c, std::ostream* os) { *os << c.name; }

const Runs kRuns[] = {
    // Through the gap and back into its own block; a moved pointer prints and compares as the
    // address it holds.
    {"gap_and_back",
     "#include <stdio.h>\n#include <string.h>\nint main() {\n int a[2] = {1, 2}, b[2] = {3, 4};\n int *p = a + 3, *q = a + (b - a);\n"
     " char x[16], y[16];\n int i, s = 0;\n for (i = 0; i < 3; i++) { p -= 3; s += *p; p += 3; }\n"
     " sprintf(x, \"%p\", (void *)q);\n sprintf(y, \"%p\", (void *)b);\n"
     " printf(\"%d %d %d\\n\", s, strcmp(x, y) == 0, q == b);\n return 0;\n}\n",
     "3 1 1\n"},
    // Integer constants past LONG_MAX or with an unsigned suffix are unsigned, through macros
    // as written in place.
    {"unsigned_constants",
     "#include <stdio.h>\n#include <stdint.h>\n#include <limits.h>\n#define MYMAX 18446744073709551615UL\n#define SMALL 5U\n"
     "int *make(unsigned long n) { if (n > SIZE_MAX / sizeof(int)) return 0; return (int *)1; }\n"
     "int main() {\n"
     " printf(\"%lu %d %d %d\\n\", MYMAX / 4, MYMAX > 5, -1 < SMALL, 18446744073709551615UL > 5);\n"
     " printf(\"%d %d %lu\\n\", make(10) != 0, UINT64_MAX > 0, ULONG_MAX / 2);\n return 0;\n}\n",
     "4611686018427387903 1 0 1\n1 1 9223372036854775807\n"},
    // Sizes no block can have: NULL, as the C library gives, and the old block kept.
    {"allocation_sizes",
     "#include <stdio.h>\n#include <stdlib.h>\nint main() {\n int i, n = 0;\n char *p = malloc(8);\n"
     " for (i = 0; i < 3; i++) {\n  n += malloc((size_t)-8) == 0;\n  n += realloc(p, (size_t)-16) == 0;\n"
     "  n += calloc(0x4000000000000001UL, 8) == 0;\n  n += malloc(-1) == 0;\n }\n p[7] = 'x';\n"
     " printf(\"%d %c\\n\", n, p[7]);\n free(p);\n return 0;\n}\n",
     "12 x\n"},
    // Block-scope locals live again each time their block runs: in a recursive function (each
    // call its own), after a continue, in a case's block, declared by a for statement.
    {"scoped_lives_again",
     "#include <stdio.h>\nint twice(int n) {\n int s = 0;\n if (n > 0) {\n  int x = n;\n  int *q = &x;\n"
     "  s = twice(n - 1);\n  s += *q;\n }\n return s;\n}\n"
     "int main() {\n int *p;\n int i, s = 0;\n for (i = 0; i < 6; i++) {\n  int x = i;\n  p = &x;\n"
     "  if (i % 3 == 1) continue;\n  switch (i % 2) {\n  case 0: { int y = 10; int *q = &y; s += *q; break; }\n"
     "  default: s += *p;\n  }\n  for (int k = 0; k < 2; k++) { int *r = &k; s += *r; }\n"
     "  { int z = 100; int *r = &z; s += *r; }\n  s += *p;\n }\n printf(\"%d %d\\n\", s, twice(4));\n return 0;\n}\n",
     "442 10\n"},
    // A goto to a label in a block still open keeps that block's locals (declared before the
    // label, jumped back to, or around the inner block the goto leaves), compiled or not.
    {"goto_within_open_blocks",
     "#include <stdio.h>\nint f(int n) {\n int s = 0, i;\n for (i = 0; i < n; i++) {\n  int x = i;\n  int *p = &x;\n"
     "  int t = 0;\n again:\n  s += *p;\n  if (++t < 2) goto again;\n"
     "  { int y = 5; int *q = &y; if (i == 1) goto next; s += *q; }\n next:\n  s += *p;\n }\n return s;\n}\n"
     "int main() {\n int j, s = 0;\n for (j = 0; j < 3; j++) {\n  int x = j;\n  int *p = &x;\n  int t = 0;\n"
     " again:\n  s += *p;\n  if (++t < 2) goto again;\n  { int y = 7; int *q = &y; if (j == 2) goto next; s += *q; }\n"
     " next:\n  s += *p;\n }\n printf(\"%d %d\\n\", s, f(3));\n return 0;\n}\n",
     "23 19\n"},
    // Addresses of elements reached through an expression, a member or an arrow after the
    // index, and an index of a text ending in a product: each what C gives, compiled or not.
    {"address_forms",
     "#include <stdio.h>\nstruct S { int x, y; };\nint main() {\n struct S s[2] = {{1, 2}, {3, 4}}, *ps = s, **pps = &ps;\n"
     " struct S *arr[2] = {&s[0], &s[1]}, **pa = arr, ***ppa = &pa;\n char buf[16], *c = buf;\n"
     " int i, t = 0, *q, *r, *u;\n long n = 0;\n"
     " for (i = 0; i < 3; i++) {\n  q = &(*pps)[1].y;\n  r = &(*ppa)[1]->x;\n  u = &ps->y;\n  n += &c[i * 4] - c;\n"
     "  t += *q + *r + *u;\n }\n"
     " printf(\"%d %ld\\n\", t, n);\n return 0;\n}\n",
     "27 12\n"},
    // An unnamed structure declared in a function run many times is one type.
    {"unnamed_struct",
     "#include <stdio.h>\nlong f(int i) {\n struct { int a; long b; } s;\n s.a = i;\n s.b = 2L * i;\n return s.a + s.b;\n}\n"
     "int main() {\n long t = 0;\n int i;\n for (i = 0; i < 5000; i++) t += f(i);\n printf(\"%ld\\n\", t);\n return 0;\n}\n",
     "37492500\n"},
};

class RunsCase : public ::testing::TestWithParam<Runs> {};

TEST_P(RunsCase, AtEveryLevel) {
  const Runs& c = GetParam();
  for (const char* level : kLevels) {
    const Outcome r = runAt(c.source, level);
    SCOPED_TRACE(std::string("level '") + level + "'\n" + c.source);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunsCase, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<Runs>& info) { return std::string(info.param.name); });

}  // namespace
