/*
 * Strips C comments from three sample texts with a character-by-character state machine. main
 * feeds each character to step, which appends what is kept to out and returns the next state.
 * State and output length restart each round, while the counts and the checksum of semicolon
 * positions accumulate.
 */
#include <stdio.h>
#include <string.h>

enum state { CODE, SLASH, LINE, BLOCK, STAR, STRING, ESCAPE };

struct counts {
  /* Unsigned bit-fields wrap at their width: lines holds its total modulo 4096, the two below
     modulo 1024. */
  unsigned lines : 12;
  unsigned comments : 10;
  unsigned strings : 10;
  int kept;
};

static const char *sources[] = {
    "int x = 1; // one\n/* two\n three */ char *s = \"a // b\";\n",
    "a = b / c; /* d */ e = \"\\\"quoted\\\"\"; // tail\nf();\n",
    "/**/x/***/y//z\n\"/*\"w\"*/\"\n",
};

static enum state step(enum state st, char c, struct counts *n, char *out, int *k) {
  switch (st) {
    case CODE:
      if (c == '/') return SLASH;
      if (c == '"') {
        n->strings++;
        out[(*k)++] = c;
        return STRING;
      }
      out[(*k)++] = c;
      return CODE;
    case SLASH:
      if (c == '/') {
        n->comments++;
        return LINE;
      }
      if (c == '*') {
        n->comments++;
        return BLOCK;
      }
      /* The held slash opened no comment, so it is written now, before the character that settled
         it. */
      out[(*k)++] = '/';
      out[(*k)++] = c;
      return c == '"' ? STRING : CODE;
    case LINE:
      if (c == '\n') {
        out[(*k)++] = c;
        return CODE;
      }
      return LINE;
    case BLOCK: return c == '*' ? STAR : BLOCK;
    case STAR: return c == '/' ? CODE : c == '*' ? STAR : BLOCK;
    case STRING:
      out[(*k)++] = c;
      return c == '\\' ? ESCAPE : c == '"' ? CODE : STRING;
    case ESCAPE:
      out[(*k)++] = c;
      return STRING;
  }
  return st;
}

int main(void) {
  char out[256];
  struct counts n = {0, 0, 0, 0};
  long check = 0;
  for (int round = 0; round < 20000; round++) {
    const char *src = sources[round % 3];
    enum state st = CODE;
    int k = 0;
    for (const char *p = src; *p; p++) {
      if (*p == '\n') n.lines++;
      st = step(st, *p, &n, out, &k);
    }
    out[k] = '\0';
    n.kept += k;
    const char *q = out;
    while ((q = strchr(q, ';')) != NULL) {
      check += q - out;
      q++;
    }
    if (round < 3) printf("[%s]\n", out);
  }
  printf("lines %u comments %u strings %u kept %d check %ld\n", n.lines, n.comments, n.strings, n.kept, check);
  return 0;
}
