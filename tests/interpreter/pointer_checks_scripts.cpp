// Accesses through pointers run against the interpreter program: every case of a group is
// a small script that must end with its French message naming the line, and exit code 1;
// correct programs that walk arrays and lists through pointers run unchanged; and programs
// built at random from pointer operations on random blocks report exactly the accesses
// that leave their block.

#include <gtest/gtest.h>

#include "case_runner.h"
#include "test_size.h"

#include <cctype>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <random>
#include <string>
#include <vector>

namespace {

using case_runner::Outcome;
using case_runner::runWith;

// `level` is an optimisation option ("-O0") or empty.
Outcome runScript(const std::string& source, const char* level = "") {
  return runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{});
}

struct Case {
  const char* group;
  const char* source;
  const char* message;  // the whole first line of standard error, before " Fichier:"
  int line;
};

// The sources put the faulting statement on the line given; "before" is printed first so
// that the run is seen to stop at the fault.
const Case kCases[] = {
    // ---- pointer reads
    {"reads", "int main() {\n int a[3];\n int *p = a;\n int v = p[5];\n return v;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 20 d'une variable de 12 octets", 4},
    {"reads", "#include <stdio.h>\nint main() {\n char c = \"abc\"[9];\n printf(\"%d\\n\", c);\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 1 octet à la position 9 d'une chaîne constante de 4 octets", 3},
    {"reads", "#include <stdlib.h>\nint main() {\n char *p = malloc(8);\n char c = p[100];\n return c;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 1 octet à la position 100 d'un bloc de 8 octets alloué par malloc", 4},
    {"reads", "int a[4];\nint main() {\n int *e = a + 4;\n int *p;\n for (p = a; p != e; ++p) *p = 1;\n return *e;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 16 d'une variable de 16 octets", 6},
    {"reads", "double g;\nint main() {\n double *p = &g;\n double v = p[-1];\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 8 octets à la position -8 d'une variable de 8 octets", 4},
    {"reads", "struct S { int a; int b; };\nint main() {\n struct S s;\n struct S *ps = &s;\n ps = ps + 2;\n return ps->b;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 20 d'une variable de 8 octets", 6},
    {"reads", "int main() {\n int *p = 0;\n int v;\n v = *p;\n return 0;\n}\n", "Erreur: Mauvaise opération de pointeur", 4},
    // the access's width counts, not only its first byte
    {"reads", "int main() {\n char c[4] = {1, 2, 3, 4};\n int *p = (int *)(c + 2);\n return *p;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 2 d'une variable de 4 octets", 4},
    // ---- pointer writes
    {"writes", "int main() {\n int a[3];\n int *p = a;\n p[5] = 3;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 20 d'une variable de 12 octets", 4},
    {"writes", "#include <stdlib.h>\nint main() {\n char *p = malloc(8);\n p[100] = 'y';\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 1 octet à la position 100 d'un bloc de 8 octets alloué par malloc", 4},
    {"writes", "int main() {\n char *s = \"hello\";\n s[10] = 'x';\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 1 octet à la position 10 d'une chaîne constante de 6 octets", 3},
    {"writes", "void f(int v[], int n) {\n v[n] = 7;\n}\nint main() {\n int a[4];\n f(a, 4);\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 16 d'une variable de 16 octets", 2},
    {"writes", "#include <stdlib.h>\nint main() {\n char *p = malloc(8);\n p = realloc(p, 2);\n p[50] = 1;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 1 octet à la position 50 d'un bloc de 2 octets alloué par malloc", 5},
    {"writes", "int g;\nint main() {\n *(&g + 1) = 99;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 4 d'une variable de 4 octets", 3},
    {"writes", "int main() {\n int i;\n *(int *)12345 = 1;\n for (i = 0; i < 3; ++i) *(int *)12345 = i;\n return 0;\n}\n",
     "Erreur: accès hors de tout objet : écriture de 4 octets", 3},
    {"writes", "struct S { int a; int b; };\nint main() {\n struct S s;\n struct S *ps = &s;\n ps[1].b = 5;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 12 d'une variable de 8 octets", 5},
    {"writes", "int main() {\n char *s = \"hello\";\n s[1] = 'a';\n return 0;\n}\n",
     "Erreur: écriture dans un objet constant : écriture de 1 octet à la position 1 d'une chaîne constante de 6 octets", 3},
    // ---- library blocks
    {"library", "#include <stdio.h>\nint main() {\n char b[3];\n b[0] = 'a'; b[1] = 'b'; b[2] = 'c';\n printf(\"%s\\n\", b);\n return 0;\n}\n",
     "Erreur: printf param[1] : texte sans zéro final dans les 3 octets d'une variable de 3 octets", 5},
    {"library", "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *p = malloc(4);\n memset(p, 'x', 4);\n return strlen(p);\n}\n",
     "Erreur: strlen param[0] : texte sans zéro final dans les 4 octets d'un bloc de 4 octets alloué par malloc", 6},
    {"library", "#include <string.h>\nint main() {\n char d[4];\n strcpy(d, \"too long\");\n return 0;\n}\n",
     "Erreur: strcpy param[0] : 9 octets écrits dans un objet de 4 octets", 4},
    {"library", "#include <string.h>\nint main() {\n char d[40];\n char s[4];\n memcpy(d, s, 40);\n return 0;\n}\n",
     "Erreur: memcpy param[1] : 40 octets lus dans un objet de 4 octets", 5},
    {"library", "#include <stdio.h>\nint main() {\n FILE *f = fopen(\"x.txt\", \"w\");\n fclose(f);\n fprintf(f, \"a\");\n return 0;\n}\n",
     "Erreur: fprintf param[0] : fichier déjà fermé", 5},
    {"library", "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *p = malloc(4);\n strcpy(p, \"ab\");\n free(p);\n return strcmp(p, \"ab\");\n}\n",
     "Erreur: strcmp param[0] : bloc déjà libéré d'un bloc de 4 octets alloué par malloc", 7},
    // ---- freeing
    {"freeing", "#include <stdlib.h>\nint main() {\n char *p = malloc(8);\n free(p);\n p[0] = 5;\n return 0;\n}\n",
     "Erreur: bloc déjà libéré : écriture de 1 octet à la position 0 d'un bloc de 8 octets alloué par malloc", 5},
    // a block larger than the whole quarantine stays known as freed until the next free
    {"freeing", "#include <stdlib.h>\nint main() {\n char *p = malloc(20000000);\n free(p);\n p[0] = 5;\n return 0;\n}\n",
     "Erreur: bloc déjà libéré : écriture de 1 octet à la position 0 d'un bloc de 20000000 octets alloué par malloc", 5},
    {"freeing", "int *f() {\n int local = 1;\n return &local;\n}\nint main() {\n int *p = f();\n *p = 5;\n return 0;\n}\n",
     "Erreur: variable qui n'existe plus : écriture de 4 octets à la position 0 d'une variable de 4 octets", 7},
    {"freeing", "#include <stdlib.h>\nint main() {\n char *p = malloc(8);\n free(p);\n free(p);\n return 0;\n}\n",
     "Erreur: free() d'un bloc déjà libéré", 5},
    {"freeing", "#include <stdlib.h>\nint main() {\n int a[4];\n free(a);\n return 0;\n}\n",
     "Erreur: free() d'une variable, qui n'a pas été allouée par malloc", 4},
    {"freeing", "#include <stdlib.h>\nint main() {\n char *p = malloc(16);\n free(p + 8);\n return 0;\n}\n",
     "Erreur: free() d'une adresse à la position 8 d'un bloc alloué par malloc, pas son début", 4},
    {"freeing", "#include <stdlib.h>\nint main() {\n free(\"abc\");\n return 0;\n}\n",
     "Erreur: free() d'une chaîne constante, qui n'a pas été allouée par malloc", 3},
    {"freeing", "#include <stdlib.h>\nint main() {\n int local;\n int *p = realloc(&local, 16);\n return 0;\n}\n",
     "Erreur: realloc() d'une variable, qui n'a pas été allouée par malloc", 4},
    // A block moved by realloc between the small blocks and the large ones, and back.
    {"freeing", "#include <stdlib.h>\nint main() {\n char *p = malloc(16);\n p[15] = 7;\n p = realloc(p, 100000);\n p[99999] = p[15];\n p = realloc(p, 8);\n p[8] = p[7];\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 1 octet à la position 8 d'un bloc de 8 octets alloué par malloc", 8},
    {"freeing", "#include <stdlib.h>\nint main() {\n char *p = malloc(100000);\n char *q = realloc(p, 10);\n q[0] = p[5];\n return 0;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 1 octet à la position 5 d'un bloc de 100000 octets alloué par malloc", 5},
    // ---- resizing: realloc within a small block's slot and within a large block's room, each
    // end reached after the ranges of the longer blocks were taken; a block that moved is freed
    {"resizing", "#include <stdlib.h>\nint main() {\n char *p = malloc(5);\n p[4] = 1;\n p = realloc(p, 9);\n p[8] = p[4];\n p[9] = 2;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 1 octet à la position 9 d'un bloc de 9 octets alloué par malloc", 7},
    {"resizing", "#include <stdlib.h>\nint main() {\n char *p = malloc(12);\n int i;\n for (i = 0; i < 12; i++) p[i] = i;\n p = realloc(p, 3);\n for (i = 0; i < 12; i++) p[i] = p[i] + 1;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 1 octet à la position 3 d'un bloc de 3 octets alloué par malloc", 7},
    {"resizing", "#include <stdlib.h>\nint main() {\n char *p = malloc(10000);\n int i;\n p = realloc(p, 12000);\n for (i = 0; i < 12000; i++) p[i] = 1;\n p = realloc(p, 9000);\n for (i = 0; i < 12000; i++) p[i] = 2;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 1 octet à la position 9000 d'un bloc de 9000 octets alloué par malloc", 8},
    {"resizing", "#include <stdlib.h>\nint main() {\n char *p = malloc(10000);\n int i;\n p = realloc(p, 12000);\n p = realloc(p, 9000);\n p = realloc(p, 14000);\n p[13999] = p[8999];\n for (i = 0; i <= 14000; i++) p[i] = 2;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 1 octet à la position 14000 d'un bloc de 14000 octets alloué par malloc", 9},
    {"resizing", "#include <stdlib.h>\nint main() {\n char *p = malloc(10000), *q = p;\n int i;\n p = realloc(p, 12000);\n for (i = 0; i < 10; i++) p[i] = q[i];\n return 0;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 1 octet à la position 0 d'un bloc de 10000 octets alloué par malloc", 6},
    // realloc(p, 0) frees p and gives a block of no bytes
    {"resizing", "#include <stdlib.h>\nint main() {\n char *p = malloc(8), *q = realloc(p, 0);\n free(q);\n p[0] = 1;\n return 0;\n}\n",
     "Erreur: bloc déjà libéré : écriture de 1 octet à la position 0 d'un bloc de 8 octets alloué par malloc", 5},
    {"resizing", "#include <stdlib.h>\nint main() {\n int *p = malloc(40), *q;\n int i;\n for (i = 0; i < 10; i++) p[i] = i;\n q = p + 5;\n p = realloc(p, 4000);\n return q[0];\n}\n",
     "Erreur: bloc déjà libéré : lecture de 4 octets à la position 20 d'un bloc de 40 octets alloué par malloc", 8},
    {"freeing", "#include <stdio.h>\nint main() {\n FILE *f = fopen(\"x.txt\", \"w\");\n fclose(f);\n fclose(f);\n return 0;\n}\n",
     "Erreur: fclose() d'un fichier déjà fermé", 5},
    {"freeing", "#include <stdio.h>\nint main() {\n fclose(stdout);\n return 0;\n}\n",
     "Erreur: fclose() d'une adresse qui n'a pas été allouée par fopen", 3},
    // ---- sizes: a size is the library's size_t, so a negative int is a huge size
    {"sizes", "#include <string.h>\nint main() {\n char d[8], s[8] = \"abc\";\n int len = 0;\n memcpy(d, s, len - 1);\n return 0;\n}\n",
     "Erreur: memcpy param[1] : 18446744073709551615 octets lus dans un objet de 8 octets", 5},
    {"sizes", "#include <string.h>\nint main() {\n char d[8], s[8] = \"abc\";\n int len = 0;\n memmove(d, s, len - 1);\n return 0;\n}\n",
     "Erreur: memmove param[1] : 18446744073709551615 octets lus dans un objet de 8 octets", 5},
    {"sizes", "#include <string.h>\nint main() {\n char d[8];\n int len = 0;\n memset(d, 0, len - 1);\n return 0;\n}\n",
     "Erreur: memset param[0] : 18446744073709551615 octets écrits dans un objet de 8 octets", 5},
    {"sizes", "#include <string.h>\nint main() {\n char d[8], s[8] = \"abc\";\n int len = 0;\n strncpy(d, s, len - 1);\n return 0;\n}\n",
     "Erreur: strncpy param[0] : 18446744073709551615 octets écrits dans un objet de 8 octets", 5},
    {"sizes", "#include <string.h>\nint main() {\n char s[8] = \"abc\";\n int len = 0;\n memchr(s, 'z', len - 1);\n return 0;\n}\n",
     "Erreur: memchr param[0] : 18446744073709551615 octets lus dans un objet de 8 octets", 5},
    {"sizes", "#include <string.h>\nint main() {\n char a[8] = \"abc\", b[8] = \"abc\";\n int len = 0;\n return memcmp(a, b, len - 1);\n}\n",
     "Erreur: memcmp param[0] : 18446744073709551615 octets lus dans un objet de 8 octets", 5},
    // strncat's count is a limit: a huge one appends the whole text, which must fit.
    {"sizes", "#include <string.h>\nint main() {\n char d[8] = \"abcdef\", s[8] = \"abc\";\n int len = 0;\n strncat(d, s, len - 1);\n return 0;\n}\n",
     "Erreur: strncat param[0] : 10 octets écrits dans un objet de 8 octets", 5},
    {"sizes", "#include <stdio.h>\nint main() {\n char d[8];\n FILE *f = fopen(\"x.txt\", \"w+\");\n fread(d, 1, -1, f);\n return 0;\n}\n",
     "Erreur: fread param[0] : 18446744073709551615 octets écrits dans un objet de 8 octets", 5},
    {"sizes", "#include <stdio.h>\nint main() {\n char d[8];\n FILE *f = fopen(\"x.txt\", \"w\");\n fwrite(d, 2, -1, f);\n return 0;\n}\n",
     "Erreur: fwrite param[0] : 18446744073709551615 octets lus dans un objet de 8 octets", 5},
    {"sizes", "#include <stdlib.h>\nint cmp(const void *a, const void *b) { return *(int *)a - *(int *)b; }\nint main() {\n int a[3] = {3, 1, 2};\n qsort(a, -1, sizeof(int), cmp);\n return 0;\n}\n",
     "Erreur: qsort param[0] : 18446744073709551615 octets écrits dans un objet de 12 octets", 5},
    {"sizes", "#include <stdlib.h>\nint cmp(const void *a, const void *b) { return *(int *)a - *(int *)b; }\nint main() {\n int a[3] = {1, 2, 3}, k = 2;\n return bsearch(&k, a, 30, sizeof(int), cmp) != 0;\n}\n",
     "Erreur: bsearch param[1] : 120 octets lus dans un objet de 12 octets", 5},
    // ---- after a call of the same statement: compiled code reports for itself (the call is
    // not made again), in a whole function and in a loop
    {"aftercall", "#include <stdlib.h>\nint g(int x) { return x; }\nint f(int *p) {\n return g(1) + *p;\n}\nint main() {\n int *p = malloc(8);\n free(p);\n return f(p);\n}\n",
     "Erreur: bloc déjà libéré : lecture de 4 octets à la position 0 d'un bloc de 8 octets alloué par malloc", 4},
    {"aftercall", "#include <stdlib.h>\nint g(int x) { return x; }\nvoid f(int *p, int n) {\n p[n] = g(n);\n}\nint main() {\n int *p = malloc(8);\n int i;\n for (i = 0; i < 4; i++) f(p, i);\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 8 d'un bloc de 8 octets alloué par malloc", 4},
    {"aftercall", "#include <stdlib.h>\nstruct n { int v; struct n *next; };\nint g(int x) { return x; }\nint main() {\n struct n *a = malloc(sizeof *a);\n int i, s = 0;\n a->v = 2;\n a->next = a;\n for (i = 0; i < 4; i++) {\n  s += g(i) + a->next->v;\n  if (i == 2) free(a);\n }\n return s;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 8 octets à la position 8 d'un bloc de 16 octets alloué par malloc", 10},
    {"aftercall", "int g(int x) { return x; }\nint h(int *p) { return g(*p) + p[1]; }\nint main() {\n int a[2] = {1, 2};\n int i;\n long s = 0;\n for (i = 0; i < 5; i++) s += h(a + i) * 2;\n return (int)s;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 8 d'une variable de 8 octets", 2},
    // ---- blocks larger than the small-block slots, met many times before the faulty access
    // (their ranges are then known without asking the registry), through a parameter
    // indexed by locals (t[j], t[j + 1]); a range only read may still not be written
    {"ranges", "#include <stdlib.h>\nint sum(int t[], int n) {\n int j, s = 0;\n for (j = 0; j < n; j++) s += t[j] + t[j + 1];\n return s;\n}\nint main() {\n int *t = calloc(4000, sizeof(int));\n return sum(t, 4000);\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 16000 d'un bloc de 16000 octets alloué par malloc", 4},
    {"ranges", "int g[3000];\nvoid fill(int t[], int n) {\n int j;\n for (j = 0; j <= n; j++) t[j] = j;\n}\nint main() {\n fill(g, 2999);\n fill(g, 3000);\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 12000 d'une variable de 12000 octets", 4},
    {"ranges", "void copy(char *d, char *s, int n) {\n int j;\n for (j = 0; j < n; j++) d[j] = s[j + 1];\n}\nint main() {\n char buf[8];\n copy(buf, \"abcdefgh\", 6);\n copy(\"abcdefgh\", \"abcdefgh\", 6);\n return buf[0];\n}\n",
     "Erreur: écriture dans un objet constant : écriture de 1 octet à la position 0 d'une chaîne constante de 9 octets", 3},
    // literals walked by a pointer, whose ranges compiled code keeps as blocks only read: a
    // walk past a literal's end is refused where it reads, and the literal just walked may
    // still not be written, through another pointer or the walking one
    {"ranges", "int far(const char *s, int n) {\n int c = 0;\n while (n--) c += *s++;\n return c;\n}\nint main() {\n far(\"ab\", 2);\n far(\"xyz\", 3);\n return far(\"ab\", 5);\n}\n",
     "Erreur: accès hors de l'objet : lecture de 1 octet à la position 3 d'une chaîne constante de 3 octets", 3},
    {"ranges", "int upto(char *s, char *w) {\n int n = 0;\n for (; *s; s++) n++;\n *w = 'x';\n return n;\n}\nint main() {\n char *t = \"walk\";\n char b[8] = \"ab\";\n upto(b, b + 4);\n return upto(t, t + 1);\n}\n",
     "Erreur: écriture dans un objet constant : écriture de 1 octet à la position 1 d'une chaîne constante de 5 octets", 4},
    {"ranges", "int up(char *s) {\n int n = 0;\n while (*s) {\n  if (*s >= 97) *s = *s - 32;\n  s++;\n  n++;\n }\n return n;\n}\nint main() {\n char b[8] = \"abc\";\n up(b);\n up(b);\n return up(\"ABcd\");\n}\n",
     "Erreur: écriture dans un objet constant : écriture de 1 octet à la position 2 d'une chaîne constante de 5 octets", 4},
    // a pointer read twice: the second read is checked again once the pointer changed or a
    // call freed its block; a byte beyond the one a walk tests, read now and then
    {"ranges", "#include <stdlib.h>\nint twice(char *p, char *q) {\n int n = *p ? 1 : 0;\n p = q;\n n += *p ? 1 : 0;\n return n;\n}\nint main() {\n char *h = calloc(4, 1), *f = calloc(4, 1);\n int t = twice(h, f) + twice(f, h);\n free(f);\n return t + twice(h, f);\n}\n",
     "Erreur: bloc déjà libéré : lecture de 1 octet à la position 0 d'un bloc de 4 octets alloué par malloc", 5},
    {"ranges", "#include <stdlib.h>\nint twice(char *p) {\n int n = *p ? 1 : 0;\n free(p);\n n += *p ? 1 : 0;\n return n;\n}\nint main() {\n return twice(calloc(4, 1)) + twice(calloc(4, 1));\n}\n",
     "Erreur: bloc déjà libéré : lecture de 1 octet à la position 0 d'un bloc de 4 octets alloué par malloc", 5},
    {"ranges", "int peek(const char *p) {\n int n = 0;\n while (*p) {\n  if (*p == 120) n += p[3];\n  p++;\n }\n return n;\n}\nint main() {\n int t = peek(\"abxcdef\") + peek(\"xyzwxvut\");\n return t + peek(\"abcx\");\n}\n",
     "Erreur: accès hors de l'objet : lecture de 1 octet à la position 6 d'une chaîne constante de 5 octets", 4},
    // a block-scope array read through a pointer at each pass, then once more after its block
    {"ranges", "int f(int k) {\n int *p = 0;\n int s = 0;\n for (int i = 0; i < 3; i++) {\n  int cell[2];\n  cell[0] = i;\n  cell[1] = k;\n  p = cell;\n  s += p[0] + p[1];\n }\n return s + *p;\n}\nint main() {\n return f(1) + f(2);\n}\n",
     "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 8 octets", 11},
    // a pointer walked step by step within a block freed (the address itself, as the
    // registry moves it) or past a block's end, read where it stops
    {"ranges", "#include <stdlib.h>\nint at(char *p, int n) {\n while (n--) p++;\n return *p;\n}\nint main() {\n char *h = calloc(8, 1);\n at(h, 7);\n at(h, 7);\n free(h);\n return at(h, 3);\n}\n",
     "Erreur: bloc déjà libéré : lecture de 1 octet à la position 3 d'un bloc de 8 octets alloué par malloc", 4},
    {"ranges", "#include <stdlib.h>\nint at(char *p, int n) {\n while (n--) p++;\n return *p;\n}\nint main() {\n char *h = calloc(8, 1);\n at(h, 7);\n at(h, 7);\n\n return at(h + 1, 9);\n}\n",
     "Erreur: accès hors de l'objet : lecture de 1 octet à la position 10 d'un bloc de 8 octets alloué par malloc", 4},
    {"ranges", "#include <stdlib.h>\nint main() {\n int *t = malloc(4000 * sizeof(int));\n int i, s = 0;\n for (i = 0; i < 4000; i++) t[i] = i;\n for (i = 0; i < 10; i++) { s += t[i]; if (i == 5) free(t); }\n return s;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 4 octets à la position 24 d'un bloc de 16000 octets alloué par malloc", 6},
    // ---- signals: the script's choices never remove the interpreter's own fault guard
    {"signals", "#include <signal.h>\nint main() {\n int *p = (int *)123456789;\n signal(SIGSEGV, SIG_IGN);\n *p = 1;\n return 0;\n}\n",
     "Erreur: accès hors de tout objet : écriture de 4 octets", 5},
    {"signals", "#include <signal.h>\n#include <stdio.h>\nvoid h(int n) { printf(\"handler %d\\n\", n); }\nint main() {\n int a[2];\n int *p = a;\n signal(SIGSEGV, h);\n p[1000000] = 1;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 4000000 d'une variable de 8 octets", 8},
    {"signals", "#include <signal.h>\n#include <stdio.h>\nvoid h(int n) { printf(\"handler %d\\n\", n); }\nint main() {\n signal(SIGSEGV, h);\n raise(SIGSEGV);\n raise(SIGSEGV);\n return 0;\n}\n",
     "signal(11) Erreur de segmentation mémoire", 7},
    {"signals", "#include <signal.h>\nint main() {\n int a[2];\n int *p = a;\n signal(SIGBUS, SIG_IGN);\n signal(SIGFPE, SIG_IGN);\n p[2] = 1;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 8 d'une variable de 8 octets", 7},
    // ---- abuse: a FILE record written or read through a cast in a compiled pass (the read
    // once let later writes pass), and indexes whose offset leaves the address space
    {"abuse", "#include <stdio.h>\nint main() {\n FILE *f = fopen(\"x.txt\", \"w\");\n char **w = (char **)f;\n char *lit = \"PWNED!!!\";\n int i;\n for (i = 0; i < 3; i++) if (i == 2) w[5] = lit;\n fputs(\"ok\", f);\n return 0;\n}\n",
     "Erreur: accès interdit : écriture de 8 octets à la position 40 d'un enregistrement FILE", 7},
    {"abuse", "#include <stdio.h>\nint main() {\n FILE *f = fopen(\"x.txt\", \"w\");\n char **w = (char **)f;\n char *t = 0;\n int i;\n for (i = 0; i < 3; i++) if (i == 2) t = w[1];\n w[5] = \"PWNED!!!\";\n return t != 0;\n}\n",
     "Erreur: accès interdit : lecture de 8 octets à la position 8 d'un enregistrement FILE", 7},
    {"abuse", "#include <stdio.h>\nint main() {\n int a[16];\n int *p = a;\n long k = 0x4000000000000001L;\n int i, v = 0;\n for (i = 0; i < 3; i++) if (i == 2) v += p[k];\n printf(\"SURVIVED %d\\n\", v);\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets hors de l'espace d'adresses d'une variable de 64 octets", 7},
    {"abuse", "#include <stdio.h>\nint main() {\n int a[16];\n long k = -0x4000000000000001L;\n a[1] = 0;\n *(a + 1 - k) = 1;\n printf(\"SURVIVED\\n\");\n return 0;\n}\n",
     "Erreur: accès hors de tout objet : écriture de 4 octets", 6},
    {"abuse", "struct S { long x; long y; };\nint main() {\n struct S s[2];\n struct S *p = s;\n long k = 0x1000000000000001L;\n int i;\n for (i = 0; i < 3; i++) if (i == 2) p[k].y = 1;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 8 octets hors de l'espace d'adresses d'une variable de 32 octets", 7},
    // ---- bit fields through pointers in functions compiled whole: the access covers the
    // field's storage unit
    // a 40-bit field's unit of 8 bytes read in a block of 4, after a field of 4 bytes written there
    {"bitfields", "#include <stdlib.h>\nstruct w { unsigned lo : 3; unsigned long long f : 40; };\nlong set(struct w *p, long v) { p->lo = v; return p->f; }\nint main() {\n struct w *p = malloc(4);\n return (int)set(p, 3);\n}\n",
     "Erreur: accès hors de l'objet : lecture de 8 octets à la position 0 d'un bloc de 4 octets alloué par malloc", 3},
    // a field stored into a block freed after the calls that stored into it
    {"bitfields", "#include <stdlib.h>\nstruct w { unsigned lo : 3; int s : 5; };\nvoid put(struct w *p, int v) { p->s = v; }\nint main() {\n struct w *p = malloc(sizeof *p);\n int i;\n for (i = 0; i < 3; i++) put(p, i);\n free(p);\n for (i = 0; i < 3; i++) put(p, i);\n return 0;\n}\n",
     "Erreur: bloc déjà libéré : écriture de 4 octets à la position 0 d'un bloc de 4 octets alloué par malloc", 3},
    // ++ of a field of the element past the end of an array of structures
    {"bitfields", "struct w { unsigned lo : 3; int s : 5; };\nint step(struct w *a, int n) {\n int i;\n for (i = 0; i <= n; i++) a[i].s++;\n return a[0].s;\n}\nint main() {\n struct w a[3] = {{0}};\n return step(a, 3);\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 12 d'une variable de 12 octets", 4},
    // ---- texts a compiled loop passes to the library: each case meets texts of the same blocks
    // first, which the checks keep in mind, before the one that fails
    // a table of more words than the checks keep ranges for, then a text with no zero in its
    // block, or one freed
    {"texts", "#include <stdlib.h>\n#include <string.h>\nint cmp(const char *a, const char *b) { return strcmp(a, b) > 0; }\nint main() {\n const char *w[] = {\"oak\", \"elm\", \"ash\", \"fir\", \"yew\", \"box\", \"bay\", \"fig\", \"lime\", \"pine\", \"teak\", \"palm\", \"date\", \"plum\", \"pear\", \"sloe\", \"rowan\", \"alder\", \"beech\", \"birch\"};\n char bad[4] = {'x', 'y', 'z', 'w'};\n char *h = malloc(8);\n long n = 0;\n int r, i;\n strcpy(h, \"oak\");\n for (r = 0; r < 30; r++) for (i = 0; i < 20; i++) n += cmp(w[i], w[(i + r) % 20]) + cmp(h, w[i]);\n n += cmp(w[0], bad);\n return (int)n;\n}\n",
     "Erreur: strcmp param[1] : texte sans zéro final dans les 4 octets d'une variable de 4 octets", 3},
    {"texts", "#include <stdlib.h>\n#include <string.h>\nint cmp(const char *a, const char *b) { return strcmp(a, b) > 0; }\nint main() {\n const char *w[] = {\"oak\", \"elm\", \"ash\", \"fir\", \"yew\", \"box\", \"bay\", \"fig\", \"lime\", \"pine\", \"teak\", \"palm\", \"date\", \"plum\", \"pear\", \"sloe\", \"rowan\", \"alder\", \"beech\", \"birch\"};\n char bad[4] = {'x', 'y', 'z', 'w'};\n char *h = malloc(8);\n long n = 0;\n int r, i;\n strcpy(h, \"oak\");\n for (r = 0; r < 30; r++) for (i = 0; i < 20; i++) n += cmp(w[i], w[(i + r) % 20]) + cmp(h, w[i]);\n free(h);\n n += cmp(h, w[0]);\n return (int)n;\n}\n",
     "Erreur: strcmp param[0] : bloc déjà libéré d'un bloc de 8 octets alloué par malloc", 3},
    // one past the end of a block whose other texts passed
    {"texts", "#include <string.h>\nint main() {\n char w[4] = \"abc\";\n long n = 0;\n int k;\n for (k = 0; k < 6; k++) n += strlen(w + k);\n return (int)n;\n}\n",
     "Erreur: strlen param[0] : texte hors de tout objet", 6},
    // before the start of such a block
    {"texts", "#include <string.h>\nint main() {\n char w[4] = \"abc\";\n long n = 0;\n int k;\n for (k = 0; k < 6; k++) n += strlen(w + 3 - k);\n return (int)n;\n}\n",
     "Erreur: strlen param[0] : texte hors de tout objet", 6},
    // texts taken in turn from several blocks, one of them freed between two rounds
    {"texts", "#include <stdlib.h>\n#include <string.h>\nint main() {\n char *t[3];\n long n = 0;\n int k;\n for (k = 0; k < 3; k++) { t[k] = malloc(8); strcpy(t[k], \"ab\"); }\n for (k = 0; k < 9; k++) {\n  n += strcmp(t[k % 3], \"ab\") + strlen(t[k % 3]);\n  if (k == 4) free(t[1]);\n }\n return (int)n;\n}\n",
     "Erreur: strcmp param[0] : bloc déjà libéré d'un bloc de 8 octets alloué par malloc", 9},
    // texts at several places of one block, whose last byte (a zero) the script overwrote
    {"texts", "#include <string.h>\nint main() {\n char line[40] = \"aa bb cc\";\n long n = 0;\n int j, k;\n line[2] = 0;\n line[5] = 0;\n for (k = 0; k < 6; k++) {\n  n += strlen(line + 3 * (k % 3)) + strcmp(line + 3 * (k % 3), \"bb\");\n  if (k == 3) for (j = 0; j < 40; j++) line[j] = 'x';\n }\n return (int)n;\n}\n",
     "Erreur: strlen param[0] : texte sans zéro final dans les 37 octets d'une variable de 40 octets", 9},
    // strtok: a null text where it continues is taken, a null set of separators is not
    {"texts", "#include <string.h>\nint main() {\n char s[16] = \"a b c\";\n char *src = s, *d = \" \", *p;\n long n = 0;\n int k;\n for (k = 0; k < 3; k++) {\n  p = strtok(src, d);\n  n += p != 0;\n  src = 0;\n  if (k == 1) d = 0;\n }\n return (int)n;\n}\n",
     "Erreur: strtok : le 2e argument est nul (NULL) ; un pointeur valide est attendu", 8},
};

// The case run at each of the levels ends with its message and line, exit code 1.
void expectEndsAtLevels(const Case& c, std::initializer_list<const char*> levels) {
  for (const char* level : levels) {
    const Outcome r = runScript(c.source, level);
    EXPECT_EQ(r.err, std::string(c.message) + " Fichier:case.c Ligne:" + std::to_string(c.line) + "\n") << level << c.source;
    EXPECT_EQ(r.code, 1) << level << c.source;
  }
}

class PointerCase : public ::testing::TestWithParam<Case> {};

// At the default level (loops compiled, native code), at -O3 (compiled, no native code) and
// with -O0 (everything interpreted) alike.
TEST_P(PointerCase, EndsWithItsMessageAndLine) { expectEndsAtLevels(GetParam(), {"", "-O3", "-O0"}); }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.group) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Groups, PointerCase, ::testing::ValuesIn(kCases), caseName);

// Texts of rows of two-dimensional arrays (char a[][N], char (*a)[N]) given to the library
// in compiled loops and functions, which make strcpy, strcat, strcmp, strncmp and strlen
// themselves: each check meets good rows of the same blocks first, and the failing call is
// refused with the interpreter's message at every level.
const Case kRowCases[] = {
    // strcmp given the last row, filled to its end
    {"rows", "#include <string.h>\nint count(char a[][4], int n) {\n int k, s = 0;\n for (k = 0; k < n; k++) s += strcmp(a[k], \"ab\") > 0;\n return s;\n}\nchar w[3][4] = {\"ab\", \"cd\", \"ef\"};\nint main() {\n count(w, 3);\n memset(w[2], 'x', 4);\n return count(w, 3);\n}\n",
     "Erreur: strcmp param[0] : texte sans zéro final dans les 4 octets d'une variable de 12 octets", 4},
    // strcpy from a row overwritten to its end, met before
    {"rows", "#include <string.h>\nint main() {\n char w[3][4] = {\"ab\", \"cd\", \"ef\"};\n char t[4];\n int k;\n for (k = 0; k < 6; k++) {\n  strcpy(t, w[k % 3]);\n  if (k == 3) memset(w[2], 'x', 4);\n }\n return t[0];\n}\n",
     "Erreur: strcpy param[1] : texte sans zéro final dans les 4 octets d'une variable de 12 octets", 7},
    // strcpy of a row longer than the destination
    {"rows", "#include <string.h>\nvoid take(char (*a)[12], int n) {\n char t[4];\n int k;\n for (k = 0; k < n; k++) strcpy(t, a[k]);\n}\nchar w[3][12] = {\"ab\", \"cd\", \"longer one\"};\nint main() {\n take(w, 2);\n take(w, 3);\n return 0;\n}\n",
     "Erreur: strcpy param[0] : 11 octets écrits dans un objet de 4 octets", 5},
    // strcpy's value used, into a string constant after two arrays
    {"rows", "#include <string.h>\nint main() {\n char w[2][4] = {\"ab\", \"cd\"};\n char *to[3];\n long n = 0;\n int k;\n to[0] = w[0]; to[1] = w[1]; to[2] = \"xy\";\n for (k = 0; k < 3; k++) n += strlen(strcpy(to[k], \"yz\"));\n return (int)n;\n}\n",
     "Erreur: strcpy param[0] : écriture dans un objet constant", 8},
    // strcpy from rows freed
    {"rows", "#include <stdlib.h>\n#include <string.h>\nint main() {\n char (*a)[8] = malloc(3 * sizeof *a);\n char d[3][8];\n int k;\n for (k = 0; k < 3; k++) strcpy(a[k], \"row\");\n for (k = 0; k < 6; k++) {\n  strcpy(d[k % 3], a[k % 3]);\n  if (k == 3) free(a);\n }\n return 0;\n}\n",
     "Erreur: strcpy param[1] : bloc déjà libéré d'un bloc de 24 octets alloué par malloc", 9},
    // strcpy into rows freed
    {"rows", "#include <stdlib.h>\n#include <string.h>\nint main() {\n char (*a)[8] = malloc(3 * sizeof *a);\n int k;\n for (k = 0; k < 6; k++) {\n  strcpy(a[k % 3], \"row\");\n  if (k == 3) free(a);\n }\n return 0;\n}\n",
     "Erreur: strcpy param[0] : bloc déjà libéré", 7},
    // strncmp reading a row past its end up to its bound
    {"rows", "#include <string.h>\nint prefixed(char a[][4], int n, const char *p) {\n int k, s = 0;\n for (k = 0; k < n; k++) s += strncmp(a[k], p, strlen(p)) == 0;\n return s;\n}\nint main() {\n char w[2][4] = {\"ab\", \"cd\"};\n prefixed(w, 2, \"ab\");\n memset(w[1], 'x', 4);\n prefixed(w, 2, \"xxxx\");\n return prefixed(w, 2, \"xxxx!\");\n}\n",
     "Erreur: strncmp param[0] : texte sans zéro final dans les 4 octets d'une variable de 8 octets", 4},
    // strlen of rows freed
    {"rows", "#include <stdlib.h>\n#include <string.h>\nlong total(char (*a)[8], int n) {\n long s = 0;\n int k;\n for (k = 0; k < n; k++) s += strlen(a[k]);\n return s;\n}\nint main() {\n char (*a)[8] = calloc(3, sizeof *a);\n total(a, 3);\n free(a);\n return (int)total(a, 3);\n}\n",
     "Erreur: strlen param[0] : bloc déjà libéré d'un bloc de 24 octets alloué par malloc", 6},
    // strcat of rows past the room of the destination
    {"rows", "#include <string.h>\nint main() {\n char w[3][4] = {\"ab\", \"cd\", \"ef\"};\n char line[6];\n int k;\n line[0] = 0;\n for (k = 0; k < 3; k++) strcat(line, w[k]);\n return line[0];\n}\n",
     "Erreur: strcat param[0] : 7 octets écrits dans un objet de 6 octets", 7},
    // strcat onto a destination overwritten to its end, met before
    {"rows", "#include <string.h>\nvoid join(char (*a)[4], int n, char *to) {\n int k;\n for (k = 0; k < n; k++) strcat(to, a[k]);\n}\nint main() {\n char w[2][4] = {\"ab\", \"cd\"};\n char line[8] = \"\";\n join(w, 2, line);\n memset(line, 'x', 8);\n join(w, 2, line);\n return 0;\n}\n",
     "Erreur: strcat param[0] : texte sans zéro final dans les 8 octets d'une variable de 8 octets", 4},
    // an int array given to strcpy for its destination
    {"rows", "#include <string.h>\nvoid fill(int *cells, char (*w)[8], int n) {\n int k;\n for (k = 0; k < n; k++) strcpy(cells, w[k]);\n}\nint main() {\n char w[2][8] = {\"ab\", \"cd\"};\n int cells[4];\n fill(cells, w, 2);\n return 0;\n}\n",
     "Erreur: mélange de types strcpy param[0] C I", 4},
};

class RowTextCase : public ::testing::TestWithParam<Case> {};

TEST_P(RowTextCase, EndsWithItsMessageAtEveryLevel) {
  expectEndsAtLevels(GetParam(), {"", "-O4", "-O3", "-O2", "-O1", "-O0"});
}

INSTANTIATE_TEST_SUITE_P(Rows, RowTextCase, ::testing::ValuesIn(kRowCases), caseName);

TEST(PointerWalks, CorrectProgramsRunUnchanged) {
  const char* source =
      "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n"
      "struct Node { int value; struct Node *next; };\n"
      "int total(int *begin, int *end) { int s = 0; while (begin < end) s += *begin++; return s; }\n"
      "int main() {\n"
      "  int a[5] = {1, 2, 3, 4, 5};\n"
      "  int *end = a + 5;\n"  // one past the end, only compared
      "  struct Node *head = 0, *n;\n"
      "  int i;\n"
      "  char *text = malloc(6);\n"
      "  for (i = 0; i < 3; ++i) { n = malloc(sizeof(struct Node)); n->value = i * 10; n->next = head; head = n; }\n"
      "  i = 0;\n"
      "  for (n = head; n; n = n->next) i += n->value;\n"
      "  strcpy(text, \"hello\");\n"
      "  printf(\"%d %d %d %s %d\\n\", total(a, end), i, (int)(end - a), text + 1, (int)strlen(text));\n"
      "  while (head) { n = head->next; free(head); head = n; }\n"
      "  text = realloc(text, 12);\n"
      "  strcat(text, \" world\");\n"
      "  puts(text);\n"
      "  free(text);\n"
      "  return 0;\n"
      "}\n";
  const Outcome r = runScript(source);
  EXPECT_EQ(r.out, "15 30 5 ello 5\nhello world\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.code, 0);
}

// An index that keeps its offset inside a word but takes the address past the top of the
// address space is refused at every level, where the range test wrapped and the access crashed.
TEST(PointerCase, AnAddressNearTheTopOfTheRangeIsRefused) {
  const std::string source =
      "#include <stdio.h>\nint main() {\n int a[16];\n int *p = a;\n long k = (0x7fffffffffffffffL - (long)p) / 4;\n"
      " int i, v = 0;\n for (i = 0; i < 3; i++) if (i == 2) v += p[k];\n printf(\"SURVIVED %d\\n\", v);\n return 0;\n}\n";
  for (const char* level : {"", "-O3", "-O0"}) {
    const Outcome r = runScript(source, level);
    EXPECT_EQ(r.err.rfind("Erreur: accès hors de l'objet : lecture de 4 octets à la position ", 0), 0u) << level << r.err;
    EXPECT_NE(r.err.find("d'une variable de 64 octets Fichier:case.c Ligne:7\n"), std::string::npos) << level << r.err;
    EXPECT_EQ(r.out, "") << level;
    EXPECT_EQ(r.code, 1) << level;
  }
}

// ---- Pointers moved into another block ----------------------------------------------------

// Arithmetic that takes a pointer out of its block into another live one, or out of the
// address space: the access through it is refused as the index form a[b - a] is, at every
// level, against the block the pointer was made from. Where the blocks lie decides the
// position, so the message is known up to it (start) and from the block (end) on.
struct MovedCase {
  const char* what;
  const char* source;
  const char* start;
  const char* end;
  int line;
};

const MovedCase kMoved[] = {
    {"read", "int main() {\n int a[4], b[4], i, v = 0;\n int *q;\n for (i = 0; i < 4; i++) b[i] = a[i] = i;\n"
     " for (i = 0; i < 3; i++) { q = a + i * (b - a); v += *q; }\n return v;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position ", "d'une variable de 16 octets", 5},
    {"write", "void put(int *p, long d) {\n int *q = p + d;\n *q = 99;\n}\nint main() {\n int a[4], b[4];\n"
     " put(a, 0);\n put(a, b - a);\n return b[0];\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position ", "d'une variable de 16 octets", 3},
    {"addassign", "int main() {\n int a[4], b[4], i;\n int *q;\n for (i = 0; i < 2; i++) {\n  q = a;\n"
     "  q += i * (b - a);\n  q[1] = 5;\n }\n return b[1];\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position ", "d'une variable de 16 octets", 7},
    {"subassign", "int main() {\n int a[4], b[4], i;\n int *q;\n for (i = 0; i < 2; i++) {\n  q = b;\n"
     "  q -= i * (b - a);\n  *q = 5;\n }\n return a[0];\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position ", "d'une variable de 16 octets", 7},
    {"wrap", "#include <stdio.h>\nint main() {\n int a[4], b[4], i;\n int *q;\n"
     " for (i = 0; i < 3; i++) if (i == 2) { q = a + ((b - a) + 0x4000000000000000L); *q = 99; }\n"
     " printf(\"SURVIVED %d\\n\", b[0]);\n return 0;\n}\n",
     "Erreur: accès hors de tout objet : écriture de 4 octets", "", 5},
    {"wrapconstant", "#include <stdio.h>\nint main() {\n int a[4], b[4], i;\n int *q;\n"
     " for (i = 0; i < 3; i++) if (i == 2) { q = b + 0x3fffffffffffffffL; *q = 99; }\n"
     " printf(\"SURVIVED %d\\n\", a[3]);\n return 0;\n}\n",
     "Erreur: accès hors de tout objet : écriture de 4 octets", "", 5},
    {"member", "struct S { int *p; };\nint main() {\n int a[4], b[4], i;\n struct S s;\n"
     " for (i = 0; i < 2; i++) { s.p = a + i * (b - a); *s.p = i; }\n return b[0];\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position ", "d'une variable de 16 octets", 5},
    {"heap", "#include <stdlib.h>\nint main() {\n char *x = malloc(16), *y = malloc(16), *q;\n int i;\n"
     " for (i = 0; i < 2; i++) { q = x + i * (y - x); *q = 'z'; }\n return y[0];\n}\n",
     "Erreur: accès hors de l'objet : écriture de 1 octet à la position ", "d'un bloc de 16 octets alloué par malloc", 5},
};

class MovedPointer : public ::testing::TestWithParam<MovedCase> {};

TEST_P(MovedPointer, IsRefusedAtTheAccess) {
  const MovedCase& c = GetParam();
  const std::string tail = std::string(c.end) + " Fichier:case.c Ligne:" + std::to_string(c.line) + "\n";
  for (const char* level : {"", "-O3", "-O0"}) {
    const Outcome r = runScript(c.source, level);
    EXPECT_EQ(r.err.rfind(c.start, 0), 0u) << level << "\n" << c.source << r.err;
    EXPECT_TRUE(r.err.size() >= tail.size() && r.err.compare(r.err.size() - tail.size(), tail.size(), tail) == 0)
        << level << "\n" << c.source << r.err;
    EXPECT_EQ(r.out, "") << level;
    EXPECT_EQ(r.code, 1) << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MovedPointer, ::testing::ValuesIn(kMoved),
                         [](const ::testing::TestParamInfo<MovedCase>& info) { return std::string(info.param.what); });

// What courses do with pointers outside their block keeps working: a - 1 and one past the
// end as bounds, a 1-based view, a stride past the end; a pointer moved into another block
// compares and subtracts with its own value and, moved back, reaches its block again.
TEST(MovedPointer, BoundsAndComparisonsKeepWorking) {
  const char* source =
      "#include <stdio.h>\n"
      "int down(int *a, int n) { int s = 0, *p; for (p = a + n - 1; p >= a; p--) s += *p; return s; }\n"
      "int up(int *a, int *end) { int s = 0, *p = a - 1; while (++p < end) s += *p; return s; }\n"
      "int main() {\n"
      "  int a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8};\n"
      "  int *end = a + 4, *q, *v = a - 1;\n"
      "  int i, s = 0, same = 0;\n"
      "  for (i = 1; i <= 4; i++) s += v[i];\n"
      "  for (q = a; q < end; q += 3) s += *q;\n"
      "  for (i = 0; i < 3; i++) {\n"
      "    q = a + (b - a);\n"
      "    same += (q == b) + (q - b == 0) + (q - a == b - a) + ((long)q == (long)b) + (q != a);\n"
      "    q -= b - a;\n"
      "    *q += 10;\n"
      "  }\n"
      "  printf(\"%d %d %d %d %d %ld\\n\", s, down(a, 4), up(a, end), same, a[0], (long)(end - a));\n"
      "  return 0;\n"
      "}\n";
  for (const char* level : {"", "-O3", "-O0"}) {
    const Outcome r = runScript(source, level);
    EXPECT_EQ(r.out, "15 40 40 15 31 4\n") << level << r.err;
    EXPECT_EQ(r.err, "") << level;
    EXPECT_EQ(r.code, 0) << level;
  }
}

// Pointers moved out of their blocks by the hundred thousand, each naming its own block
// however many came before: the scripts ptr_tags_*.c, which the script table runs at the
// default level and -O0, print the same at the other levels.
TEST(MovedPointer, ManyOutsideTheirBlocksAtEveryLevel) {
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  for (const std::string name : {"ptr_tags_vectors_reclaimed", "ptr_tags_live_views", "ptr_tags_old_pointer_refused"}) {
    const std::string stem = std::string(SCRIPTS_DIR) + "/" + name;
    // Smaller in the sanitized build, as the script table runs them.
    const bool small = test_size::kSmall && std::ifstream(stem + ".small.out").good();
    const std::string source = read(stem + ".c"), out = read(stem + (small ? ".small.out" : ".out")), err = read(stem + ".err");
    const int code = std::ifstream(stem + ".code").good() ? std::stoi(read(stem + ".code")) : 0;
    for (const char* level : {"-O1", "-O3", "-O4"}) {
      std::vector<std::string> options{level};
      if (test_size::kSmall) options.push_back("-DSMALL_RUN");
      const Outcome r = runWith(source, options, name + ".c");
      EXPECT_EQ(r.out, out) << name << " " << level;
      EXPECT_EQ(r.err, err) << name << " " << level;
      EXPECT_EQ(r.code, code) << name << " " << level;
    }
  }
}

// Members read and written through one pointer in a statement or a straight run of them:
// a function called with good blocks first, then with the one its last call faults on.
// Each fault is refused at its access, with its message and line, at every level.
struct RunCase {
  const char* what;
  const char* body;  // of f, from line 3; the driver calls f(p, last) fifty times
  const char* message;
  int line;
};

const char* const kEveryLevel[] = {"", "-O0", "-O1", "-O2", "-O3", "-O4"};

const RunCase kRuns[] = {
    {"oneOutOfRange", "int f(struct S *p, int last) {\n return p->a + p->b;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 4 d'un bloc de 4 octets alloué par malloc", 4},
    {"writtenOutOfRange", "int f(struct S *p, int last) {\n p->b = p->a;\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 4 octets à la position 4 d'un bloc de 4 octets alloué par malloc", 4},
    {"pointerAssigned", "int f(struct S *p, int last) {\n int x = p->a; pick[0] = p; pick[1] = half; p = pick[last];\n"
     " return x + p->b;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 4 d'un bloc de 4 octets alloué par malloc", 5},
    {"freed", "int f(struct S *p, int last) {\n int x = p->a;\n if (last) free(p);\n return x + p->b;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 4 octets à la position 4 d'un bloc de 8 octets alloué par malloc", 6},
    {"freedByACall", "int f(struct S *p, int last) {\n int x = p->a; drop(p, last); return x + p->b;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 4 octets à la position 4 d'un bloc de 8 octets alloué par malloc", 4},
    {"moved", "int f(struct S *p, int last) {\n int x = p->a; struct S *q = realloc(p, 8 + last * 4000); int y = p->b;\n"
     " if (q != p) free(q);\n return x + y;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 4 octets à la position 4 d'un bloc de 8 octets alloué par malloc", 4},
};

std::string runSource(const RunCase& c) {
  const bool half = std::string(c.what).find("Range") != std::string::npos;
  return std::string("#include <stdlib.h>\n"
                     "struct S { int a; int b; }; struct S *half, *pick[2]; void drop(struct S *p, int last) { if (last) free(p); }\n") +
         c.body + "int main() {\n int i, s = 0;\n half = malloc(sizeof(int));\n half->a = 3;\n"
         " for (i = 0; i < 50; i++) {\n  struct S *p = malloc(sizeof *p);\n  p->a = i, p->b = 1;\n" +
         (half ? "  s += f(i == 49 ? half : p, i == 49);\n" : "  s += f(p, i == 49);\n") +
         "  if (i < 49) free(p);\n }\n return s;\n}\n";
}

class MergedChecks : public ::testing::TestWithParam<RunCase> {};

TEST_P(MergedChecks, EachAccessIsRefusedWhereItIsMade) {
  const RunCase& c = GetParam();
  const std::string source = runSource(c);
  for (const char* level : kEveryLevel) {
    const Outcome r = runScript(source, level);
    EXPECT_EQ(r.err, std::string(c.message) + " Fichier:case.c Ligne:" + std::to_string(c.line) + "\n")
        << level << "\n" << source;
    EXPECT_EQ(r.code, 1) << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedChecks, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.what); });

// A member a branch skips on a short block is never read: the run goes on as the program says.
TEST(MergedChecks, AnAccessSkippedOnAShortBlockIsNotRefused) {
  const char* source =
      "#include <stdio.h>\n#include <stdlib.h>\n"
      "struct S { int kind; int more; };\n"
      "int f(struct S *p) {\n  if (p->kind == 0 || p->more > 5) return p->kind;\n  return 7;\n}\n"
      "int main() {\n  struct S *small = malloc(sizeof(int)), *big = malloc(sizeof *big);\n  int i, s = 0;\n"
      "  small->kind = 0, big->kind = 1, big->more = 9;\n"
      "  for (i = 0; i < 100; i++) s += f(i % 2 ? small : big);\n"
      "  printf(\"%d\\n\", s);\n  return 0;\n}\n";
  for (const char* level : kEveryLevel) {
    const Outcome r = runScript(source, level);
    EXPECT_EQ(r.out, "50\n") << level << r.err;
    EXPECT_EQ(r.code, 0) << level;
  }
}

// A block native code found in a call is refused in a later call once it was freed.
TEST(MergedChecks, ABlockFreedBetweenCallsIsRefused) {
  const char* source =
      "#include <stdlib.h>\nstruct S { int a; int b; };\nint f(struct S *p) { return p->a + p->b; }\n"
      "int main() {\n  int i, s = 0;\n  struct S *p = 0;\n"
      "  for (i = 0; i < 50; i++) { p = malloc(sizeof *p); p->a = i, p->b = 1; s += f(p); if (i < 49) free(p); }\n"
      "  free(p);\n  return s + f(p);\n}\n";
  const std::string freed = "Erreur: bloc déjà libéré : lecture de 4 octets à la position ";
  const std::string tail = " d'un bloc de 8 octets alloué par malloc Fichier:case.c Ligne:3\n";
  for (const char* level : kEveryLevel) {
    const Outcome r = runScript(source, level);
    EXPECT_EQ(r.err, freed + "0" + tail) << level;  // the sum stops at its first operand's fault
    EXPECT_EQ(r.code, 1) << level;
  }
}

// Local arrays of called functions, at every level: a pointer to one returned, or kept in a
// global and used while another call's array is live, is refused as a variable that no
// longer exists; an index one past the end, in the callee it is passed to or down a
// recursion passing each level's array to the next, as an access outside it.
const Case kFrameCases[] = {
    {"returned", "int *f(int k) {\n int a[4];\n a[0] = k;\n return a;\n}\nint main() {\n int *p = f(1);\n return p[0];\n}\n",
     "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 16 octets", 8},
    {"kept", "int *kept;\nvoid keep(void) {\n int a[4];\n kept = a;\n}\nint use(void) {\n int b[4];\n b[0] = 1;\n"
     " return kept[0] + b[0];\n}\nint main() {\n keep();\n return use();\n}\n",
     "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 16 octets", 9},
    {"pastend", "int last(int *p, int n) { return p[n]; }\nint f(void) {\n int a[4] = {1, 2, 3, 4};\n"
     " return last(a, 3) + last(a, 4);\n}\nint main() {\n return f();\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 16 d'une variable de 16 octets", 1},
    {"recursion", "int down(int n, int m[3]) {\n int minor[3];\n int k;\n for (k = 0; k < 3; k++) minor[k] = m[k] + 1;\n"
     " if (n == 0) return m[3];\n return down(n - 1, minor);\n}\nint main() {\n int m[3] = {0, 0, 0};\n return down(40, m);\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 12 d'une variable de 12 octets", 5},
    // The copy of a structure passed by value, kept by the callee and read by the caller's
    // loop just after a call; a block the callee frees, read by the caller's loop just after.
    {"byvalue", "struct poly { int n; double c[4]; };\ndouble *kept;\ndouble eval(struct poly p, double x) {\n"
     " kept = p.c;\n return p.c[0] * x + p.c[p.n - 1];\n}\nint main() {\n struct poly p = {2, {1, 2, 3, 4}};\n"
     " double s = 0;\n for (int k = 0; k < 100; k++) {\n  s += eval(p, k);\n  if (k == 99) s += kept[1];\n }\n"
     " return s;\n}\n",
     "Erreur: variable qui n'existe plus : lecture de 8 octets à la position 16 d'une variable de 40 octets", 12},
    {"freedbycallee", "#include <stdlib.h>\nstruct vec { int *d; int len; };\nvoid drop(struct vec *v) {\n v->d[0] = 1;\n"
     " free(v->d);\n v->len = 0;\n}\nint main() {\n struct vec v;\n v.d = malloc(4 * sizeof(int));\n v.len = 4;\n"
     " int s = 0;\n for (int i = 0; i < 1000; i++) {\n  v.d[i % 4] = i;\n  s += v.d[(i + 1) % 4] + v.len;\n"
     "  if (i == 999) {\n   drop(&v);\n   s += v.d[1];\n  }\n }\n return s;\n}\n",
     "Erreur: bloc déjà libéré : lecture de 4 octets à la position 4 d'un bloc de 16 octets alloué par malloc", 18},
};

class FrameArrayCase : public ::testing::TestWithParam<Case> {};

TEST_P(FrameArrayCase, EndsWithItsMessageAtEveryLevel) {
  const Case& c = GetParam();
  for (const char* level : kEveryLevel) {
    const Outcome r = runScript(c.source, level);
    EXPECT_EQ(r.err, std::string(c.message) + " Fichier:case.c Ligne:" + std::to_string(c.line) + "\n") << level << c.source;
    EXPECT_EQ(r.code, 1) << level << c.source;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameArrayCase, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.group); });

// Shapes of course programs that compiled code takes: a library function passed as a
// pointer and called through it. An access outside its array next to such a call is
// refused at every level, with the interpreter's message.
const Case kShapeCases[] = {
    {"mathpointer", "#include <math.h>\nvoid tabulate(double (*f)(double), double *out, int n) {\n int k;\n"
     " for (k = 0; k <= n; k++) out[k] = f(k * 0.5);\n}\nint main() {\n double t[8];\n tabulate(sqrt, t, 4);\n"
     " tabulate(sin, t, 7);\n tabulate(cos, t, 8);\n return 0;\n}\n",
     "Erreur: accès hors de l'objet : écriture de 8 octets à la position 64 d'une variable de 64 octets", 4},
    {"mathpointer", "#include <math.h>\ndouble apply(double (*g)(double, double), const double *x, int n) {\n"
     " double s = 0;\n int k;\n for (k = 0; k < n; k++) s += g(x[k], x[k + 1]);\n return s;\n}\nint main() {\n"
     " double x[4] = {1, 2, 3, 4};\n return (int)(apply(pow, x, 3) + apply(atan2, x, 4));\n}\n",
     "Erreur: accès hors de l'objet : lecture de 8 octets à la position 32 d'une variable de 32 octets", 5},
    // A compound assignment whose value is used, on an element past the end, through a
    // pointer past a block, on a freed block; and a read past the end after such a store.
    {"compoundvalue", "int halve(int *a, int n) {\n int i, k = 0;\n for (i = 0; i <= n; i++)\n"
     "  while ((a[i] /= 2) > 0) k++;\n return k;\n}\nint main() {\n int a[4] = {9, 17, 33, 65};\n return halve(a, 4);\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 16 d'une variable de 16 octets", 4},
    {"compoundvalue", "#include <stdlib.h>\nint main() {\n unsigned *t = malloc(4 * sizeof(unsigned));\n unsigned *p;\n"
     " int k = 0;\n for (p = t; p < t + 4; p++) *p = 1000u;\n for (p = t; p <= t + 4; p++)\n  while ((*p >>= 1) != 0) k++;\n"
     " return k;\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 16 d'un bloc de 16 octets alloué par malloc", 8},
    {"compoundvalue", "#include <stdlib.h>\ndouble grow(double *v, int n) {\n double s = 0;\n int i;\n"
     " for (i = 0; i < n; i++) s += (v[i] *= 1.5);\n free(v);\n return s + (v[0] += 1.0);\n}\nint main() {\n"
     " double *v = malloc(3 * sizeof(double));\n v[0] = v[1] = v[2] = 2.0;\n return (int)grow(v, 3);\n}\n",
     "Erreur: bloc déjà libéré : lecture de 8 octets à la position 0 d'un bloc de 24 octets alloué par malloc", 7},
    {"compoundvalue", "int f(int *a, int n) {\n int i, s = 0;\n for (i = 0; i < n; i++)\n  s += (a[i] *= 2) + a[i + 1];\n"
     " return s;\n}\nint main() {\n int a[4] = {1, 2, 3, 4};\n return f(a, 3) + f(a, 4);\n}\n",
     "Erreur: accès hors de l'objet : lecture de 4 octets à la position 16 d'une variable de 16 octets", 4},
    // A member array of a structure named in parentheses, indexed past its end, in a
    // function and in a loop of main.
    {"parenmember", "#define AT(s, i) ((s).c[(i)])\nstruct rec { int n; int c[4]; };\nint fill(int k) {\n"
     " struct rec r = {0, {0, 0, 0, 0}};\n int i;\n for (i = 0; i <= k; i++) AT(r, i) += i;\n return AT(r, 1);\n}\n"
     "int main() {\n return fill(3) + fill(4);\n}\n",
     "Erreur: L'index sort du tableau c[(i)] -> [4]  autorisé jusqu'à c[3]", 6},
    {"parenmember", "#define AT(s, i) ((s).c[(i)])\nstruct rec { int n; int c[4]; };\nstruct rec g;\nint main() {\n"
     " int i, s = 0;\n for (i = 0; i < 8; i++)\n  s += AT(g, i);\n return s;\n}\n",
     "Erreur: L'index sort du tableau c[(i)] -> [4]  autorisé jusqu'à c[3]", 7},
    // A pointer to a function read from a member of a local array of structures past its end.
    {"functionmember", "struct op { char sym; int (*fn)(int, int); };\nint add(int a, int b) { return a + b; }\n"
     "int run(int n) {\n struct op ops[3];\n int (*f)(int, int);\n int i, r = 0;\n for (i = 0; i < 3; i++) ops[i].fn = add;\n"
     " for (i = 0; i <= n; i++) { f = ops[i].fn; r = f(r, i); }\n return r;\n}\nint main() {\n return run(2) + run(3);\n}\n",
     "Erreur: L'index sort du tableau ops[i].fn -> [3]  autorisé jusqu'à ops[2]", 8},
};

class ShapeCase : public ::testing::TestWithParam<Case> {};

TEST_P(ShapeCase, EndsWithItsMessageAtEveryLevel) {
  const Case& c = GetParam();
  for (const char* level : kEveryLevel) {
    const Outcome r = runScript(c.source, level);
    EXPECT_EQ(r.err, std::string(c.message) + " Fichier:case.c Ligne:" + std::to_string(c.line) + "\n") << level << c.source;
    EXPECT_EQ(r.code, 1) << level << c.source;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeCase, ::testing::ValuesIn(kShapeCases), caseName);

// Many megabytes of calls with a local array made while the arrays of deeper-nested callers
// (of another size) stay live: each call's array starts zeroed, the callers' arrays keep
// their values, and the first call's array, kept in a global, is still refused at the end.
TEST(FrameArrays, CallersArraysOutliveManyCalls) {
  const char* source =
      "#include <stdio.h>\n"
      "int *kept;\n"
      "int leaf(int k) {\n"
      "  int t[200];\n"
      "  if (k == 0) kept = t;\n"
      "  t[k % 200] = k;\n"
      "  return t[k % 200] + t[(k + 1) % 200];\n"
      "}\n"
      "int same(int *a, int depth) {\n"
      "  int i;\n"
      "  for (i = 0; i < 100; i++) if (a[i] != depth * 1000 + i) return 0;\n"
      "  return 1;\n"
      "}\n"
      "int outer(int depth) {\n"
      "  int keep[100];\n"
      "  int i, s = 0;\n"
      "  for (i = 0; i < 100; i++) keep[i] = depth * 1000 + i;\n"
      "  if (depth > 0) s = outer(depth - 1);\n"
      "  else for (i = 0; i < 10000; i++) s += leaf(i) - i;\n"
      "  return same(keep, depth) ? s + depth : -1;\n"
      "}\n"
      "int main() {\n"
      "  printf(\"%d\\n\", outer(20));\n"
      "  printf(\"%d\\n\", kept[0]);\n"
      "  return 0;\n"
      "}\n";
  for (const char* level : kEveryLevel) {
    const Outcome r = runScript(source, level);
    EXPECT_EQ(r.out, "210\n") << level;
    EXPECT_EQ(r.err,
              "Erreur: variable qui n'existe plus : lecture de 4 octets à la position 0 d'une variable de 800 octets"
              " Fichier:case.c Ligne:24\n")
        << level;
    EXPECT_EQ(r.code, 1) << level;
  }
}

// A local array of a function's body is made by its declaration: a call returning before it
// runs unchanged, and a jump back over the declaration keeps the same array, which a
// pointer taken on the first pass still reaches.
TEST(FrameArrays, DeclarationsMakeTheirArrays) {
  const char* source =
      "#include <stdio.h>\n"
      "int sum(int *p) { return p[0] + p[1]; }\n"
      "int again(int k) {\n"
      "  int *first = 0;\n"
      "back:;\n"
      "  int b[3];\n"
      "  b[0] = k;\n"
      "  b[1] = 1;\n"
      "  if (!first) first = b;\n"
      "  if (++k < 3) goto back;\n"
      "  return first[0] + sum(b);\n"
      "}\n"
      "int fib(int k) {\n"
      "  if (k < 2) return k;\n"
      "  int c[2];\n"
      "  c[0] = fib(k - 1);\n"
      "  c[1] = fib(k - 2);\n"
      "  return sum(c);\n"
      "}\n"
      "int main() {\n"
      "  printf(\"%d %d\\n\", again(0), fib(15));\n"
      "  return 0;\n"
      "}\n";
  for (const char* level : kEveryLevel) {
    const Outcome r = runScript(source, level);
    EXPECT_EQ(r.out, "5 610\n") << level << r.err;
    EXPECT_EQ(r.code, 0) << level;
  }
}

// The interpreter's own library defines the interpreter's globals again: loading it is
// refused before it is opened, where opening it ended in a double free.
TEST(LibraryLoad, TheInterpretersOwnLibraryIsRefused) {
  const std::string source = "#include <stdio.h>\nint main() {\n printf(\"ran\\n\");\n return 0;\n}\n";
  const Outcome r = runWith(source, {"-l", TAVRIN_LIB});
  EXPECT_EQ(r.err, std::string("Erreur: ") + TAVRIN_LIB + " contient l'interpréteur lui-même et ne peut pas être chargée\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.code, 1);
}

// ---- Releases: free, delete, delete[] and fclose on every kind of block --------------------

// A block of each kind in p; "freed" is a block of the release's own kind released before
// through a copy of p.
std::string makeBlock(const std::string& kind, const std::string& op) {
  if (kind == "malloc") return "int *p = (int *)malloc(16);";
  if (kind == "new") return "int *p = new int(3);";
  if (kind == "new[]") return "int *p = new int[4];";
  if (kind == "FILE") return "FILE *p = fopen(\"x.txt\", \"w\");";
  if (kind == "local") return "int loc[4]; int *p = loc;";
  if (kind == "static") return "static int st[4]; int *p = st;";
  if (kind == "literal") return "const char *p = \"abc\";";
  if (op == "free") return "int *p = (int *)malloc(16); int *q = p; free(q);";
  if (op == "delete") return "int *p = new int(3); int *q = p; delete q;";
  if (op == "delete[]") return "int *p = new int[4]; int *q = p; delete[] q;";
  return "FILE *p = fopen(\"x.txt\", \"w\"); FILE *q = p; fclose(q);";
}

// What releasing a kind of block gives: empty when the release is the kind's own.
std::string releaseMessage(const std::string& op, const std::string& kind) {
  if (op == "free") {
    if (kind == "malloc") return "";
    if (kind == "local" || kind == "static") return "Erreur: free() d'une variable, qui n'a pas été allouée par malloc";
    if (kind == "literal") return "Erreur: free() d'une chaîne constante, qui n'a pas été allouée par malloc";
    if (kind == "freed") return "Erreur: free() d'un bloc déjà libéré";
    return "Erreur: free() d'une adresse qui n'a pas été allouée par malloc";
  }
  if (op == "fclose") {
    if (kind == "FILE") return "";
    if (kind == "local" || kind == "static") return "Erreur: fclose() d'une variable, qui n'a pas été allouée par fopen";
    if (kind == "literal") return "Erreur: fclose() d'une chaîne constante, qui n'a pas été allouée par fopen";
    if (kind == "freed") return "Erreur: fclose() d'un fichier déjà fermé";
    return "Erreur: fclose() d'une adresse qui n'a pas été allouée par fopen";
  }
  if (op == "delete") {
    if (kind == "new") return "";
    if (kind == "new[]") return "Erreur: delete sur le tableau 0x? alloué par new[] (delete[] attendu)";
    return "Erreur: Impossible de libérer 0x?, pas alloué.";
  }
  if (kind == "new[]") return "";
  if (kind == "new") return "Erreur: delete[] sur mauvais objet 0x?";
  return "Erreur: Impossible de libérer 0x?, pas alloué.";
}

std::string maskAddresses(std::string text) {
  for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 3)) {
    size_t end = at + 2;
    while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
    text.replace(at, end - at, "0x?");
  }
  return text;
}

// Each release on each kind of block, in a loop that is compiled at the default level and
// at -O3 and interpreted at -O0: the block's kind is checked by compiled code as by the
// library call (a new[] block or a FILE record given to free is refused, not freed). One
// test per release, each a few dozen runs of the interpreter.
class Releases : public ::testing::TestWithParam<const char*> {};

TEST_P(Releases, OnEveryKindOfBlockAtEveryLevel) {
  const char* const op = GetParam();
  for (const char* kind : {"malloc", "new", "new[]", "FILE", "local", "static", "literal", "freed"}) {
    const std::string o = op;
    const std::string statement = o == "free" ? "free(p);" : o == "fclose" ? "fclose((FILE *)p);" : o + " p;";
    const std::string source = "#include <stdio.h>\n#include <stdlib.h>\nint main() {\n " + makeBlock(kind, op) +
                               "\n int i;\n for (i = 0; i < 3; i++)\n  if (i == 2) " + statement +
                               "\n printf(\"done\\n\");\n return 0;\n}\n";
    const std::string message = releaseMessage(op, kind);
    for (const char* level : {"", "-O3", "-O0"}) {
      const Outcome r = runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{}, "case.cxx");
      SCOPED_TRACE(std::string(op) + " on " + kind + " " + level + "\n" + source);
      if (message.empty()) {
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "done\n");
        EXPECT_EQ(r.code, 0);
      } else {
        EXPECT_EQ(maskAddresses(r.err), message + " Fichier:case.cxx Ligne:7\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.code, 1);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Release, Releases, ::testing::Values("free", "delete", "delete[]", "fclose"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string op = info.param;
                           return op == "delete[]" ? std::string("delete_array") : op;
                         });

// ---- Random programs -------------------------------------------------------------------

// One block of a random program: its name, element type and element count.
struct Block {
  std::string name;
  const char* type;
  int size;  // bytes of one element
  int count;
};

// Builds a program that fills random blocks, then makes random accesses p[i] through
// pointers set at random offsets; the last access may leave its block. The model computes
// what the program prints and where it must stop.
struct RandomProgram {
  std::string source;
  std::string expectedOut;
  int faultLine = 0;  // 0: every access is in range
  bool faultWrite = false;
};

RandomProgram makeProgram(std::mt19937& rng) {
  const struct {
    const char* type;
    int size;
  } types[] = {{"char", 1}, {"short", 2}, {"int", 4}, {"long", 8}, {"double", 8}};
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  RandomProgram p;
  std::vector<Block> blocks;
  std::vector<std::string> globals, locals;
  const int nblocks = pick(1, 4);
  for (int b = 0; b < nblocks; ++b) {
    const auto& t = types[pick(0, 4)];
    blocks.push_back({"b" + std::to_string(b), t.type, t.size, pick(1, 12)});
  }
  std::vector<std::string> lines = {"#include <stdio.h>", "#include <stdlib.h>"};
  std::vector<int> kinds;  // 0 global array, 1 local array, 2 malloc
  for (const Block& b : blocks) {
    kinds.push_back(pick(0, 2));
    if (kinds.back() == 0) lines.push_back(std::string(b.type) + " " + b.name + "[" + std::to_string(b.count) + "];");
  }
  lines.push_back("int main() {");
  lines.push_back("  long sum = 0;");
  lines.push_back("  int k;");
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (kinds[i] == 1) lines.push_back("  " + std::string(b.type) + " " + b.name + "[" + std::to_string(b.count) + "];");
    if (kinds[i] == 2)
      lines.push_back("  " + std::string(b.type) + " *" + b.name + " = malloc(" + std::to_string(b.count) + " * sizeof(" +
                      b.type + "));");
    lines.push_back("  for (k = 0; k < " + std::to_string(b.count) + "; ++k) " + b.name + "[k] = k + " +
                    std::to_string(i * 16 + 1) + ";");
  }
  // The model: values of every element.
  std::vector<std::vector<long>> values;
  for (size_t i = 0; i < blocks.size(); ++i) {
    std::vector<long> v;
    for (int k = 0; k < blocks[i].count; ++k) v.push_back(k + static_cast<long>(i) * 16 + 1);
    values.push_back(v);
  }
  long sum = 0;
  const int accesses = pick(1, 10);
  const bool endOutside = pick(0, 1) == 1;
  for (int a = 0; a < accesses; ++a) {
    const size_t bi = static_cast<size_t>(pick(0, static_cast<int>(blocks.size()) - 1));
    const Block& b = blocks[bi];
    // The pointer may sit anywhere from the start to one past the end: a valid value.
    const int offset = pick(0, b.count);
    const bool last = a == accesses - 1;
    int index;
    if (last && endOutside) {
      index = pick(0, 1) ? b.count - offset + pick(0, 3) : -offset - pick(1, 3);
    } else {
      if (offset == b.count) {
        index = -pick(1, b.count);
      } else {
        index = pick(-offset, b.count - offset - 1);
      }
    }
    const bool write = pick(0, 1) == 1;
    const std::string ptr = std::string(b.type) + " *p" + std::to_string(a) + " = " + b.name + " + " + std::to_string(offset) + ";";
    lines.push_back("  { " + ptr);
    const std::string element = "p" + std::to_string(a) + "[" + std::to_string(index) + "]";
    const long value = a * 3 + 2;
    if (write) lines.push_back("    " + element + " = " + std::to_string(value) + "; }");
    else lines.push_back("    sum += (long)" + element + "; }");
    const int at = offset + index;
    if (at < 0 || at >= b.count) {
      p.faultLine = static_cast<int>(lines.size());
      p.faultWrite = write;
      break;
    }
    if (write) values[bi][static_cast<size_t>(at)] = value;
    else sum += values[bi][static_cast<size_t>(at)];
  }
  lines.push_back("  printf(\"%ld\\n\", sum);");
  lines.push_back("  return 0;");
  lines.push_back("}");
  for (const std::string& l : lines) p.source += l + "\n";
  if (!p.faultLine) p.expectedOut = std::to_string(sum) + "\n";
  return p;
}

TEST(PointerRandom, OutOfRangeAccessesAreReportedAndOthersSucceed) {
  std::mt19937 rng(20261214);
  for (int n = 0; n < test_size::pick(60, 20); ++n) {
    const RandomProgram p = makeProgram(rng);
    const Outcome r = runScript(p.source);
    if (p.faultLine) {
      const std::string where = " Fichier:case.c Ligne:" + std::to_string(p.faultLine) + "\n";
      const std::string start = std::string("Erreur: accès hors de l'objet : ") + (p.faultWrite ? "écriture" : "lecture");
      EXPECT_EQ(r.err.rfind(start, 0), 0u) << p.source << r.err;
      EXPECT_TRUE(r.err.size() > where.size() && r.err.compare(r.err.size() - where.size(), where.size(), where) == 0)
          << p.source << r.err;
      EXPECT_EQ(r.code, 1) << p.source;
    } else {
      EXPECT_EQ(r.out, p.expectedOut) << p.source << r.err;
      EXPECT_EQ(r.err, "") << p.source;
      EXPECT_EQ(r.code, 0) << p.source;
    }
  }
}

}  // namespace
