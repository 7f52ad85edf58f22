#include <stdio.h>
#include <string.h>
/* A scanner driven by an enum state machine: each character's class (an enum returned by a
   function) and the state pick the next state from a table of transitions; a switch on the
   state left counts words, numbers, comments and strings. */
enum cls { C_SPACE, C_ALPHA, C_DIGIT, C_QUOTE, C_SLASH, C_STAR, C_OTHER, NCLS };
enum state { S_START, S_WORD, S_NUMBER, S_STRING, S_SLASH, S_COMMENT, S_STAR, NSTATES };

static const enum state next[NSTATES][NCLS] = {
    /*            space     alpha     digit     quote     slash      star       other */
    /* START */ {S_START, S_WORD, S_NUMBER, S_STRING, S_SLASH, S_START, S_START},
    /* WORD  */ {S_START, S_WORD, S_WORD, S_STRING, S_SLASH, S_START, S_START},
    /* NUMBER*/ {S_START, S_WORD, S_NUMBER, S_STRING, S_SLASH, S_START, S_START},
    /* STRING*/ {S_STRING, S_STRING, S_STRING, S_START, S_STRING, S_STRING, S_STRING},
    /* SLASH */ {S_START, S_WORD, S_NUMBER, S_STRING, S_SLASH, S_COMMENT, S_START},
    /* COMMENT*/ {S_COMMENT, S_COMMENT, S_COMMENT, S_COMMENT, S_COMMENT, S_STAR, S_COMMENT},
    /* STAR  */ {S_COMMENT, S_COMMENT, S_COMMENT, S_COMMENT, S_START, S_STAR, S_COMMENT},
};

struct counts {
  int words, numbers, strings, comments;
  long letters;
};

enum cls classify(char c) {
  if (c == ' ' || c == '\n' || c == '\t') return C_SPACE;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') return C_ALPHA;
  if (c >= '0' && c <= '9') return C_DIGIT;
  if (c == '"') return C_QUOTE;
  if (c == '/') return C_SLASH;
  if (c == '*') return C_STAR;
  return C_OTHER;
}

/* Counts what the text holds: a token is counted when its state is entered. */
void scan(const char *text, struct counts *k) {
  enum state s = S_START;
  int i;
  for (i = 0; text[i] != '\0'; i++) {
    enum state t = next[s][classify(text[i])];
    if (t != s) {
      switch (t) {
        case S_WORD:
          if (s != S_NUMBER) k->words++;
          break;
        case S_NUMBER:
          k->numbers++;
          break;
        case S_STRING:
          k->strings++;
          break;
        case S_COMMENT:
          if (s == S_SLASH) k->comments++;
          break;
        default:
          break;
      }
    }
    if (t == S_WORD) k->letters++;
    s = t;
  }
}

unsigned seed = 7;
int rnd(int n) {
  seed = seed * 1103515245u + 12345u;
  return (int)((seed >> 16) % n);
}

static const char *pieces[] = {"int", " ", "x1", "42", "\"a b\"", "/* note */", "+", "\n", "count", "7", "/", "*", "y"};

int main(void) {
  static char text[6000];
  struct counts k = {0, 0, 0, 0, 0};
  int round, len = 0, n = (int)(sizeof pieces / sizeof pieces[0]);
  while (len < 5900) {
    const char *p = pieces[rnd(n)];
    strcpy(text + len, p);
    len += (int)strlen(p);
  }
  for (round = 0; round < 3000; round++) {
    text[round % 5000] = round % 3 ? ' ' : 'q';
    scan(text, &k);
  }
  printf("%d words, %d numbers, %d strings, %d comments, %ld letters\n", k.words, k.numbers, k.strings,
         k.comments, k.letters);
  return 0;
}
