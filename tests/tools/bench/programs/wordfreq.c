/*
 * Counts the words of five sentences in a table kept sorted by strcmp, rebuilt 3000 times. split
 * cuts and recases each word, and add looks it up with find, then raises its count or opens a
 * slot. The caller must carry the returned n forward, as it is the table's only length.
 */
#include <stdio.h>
#include <string.h>
#include <ctype.h>

#define MAXW 256

struct entry {
  char word[24];
  int count;
  int first;
};

static const char *text[] = {
    "the quick brown fox jumps over the lazy dog; the dog sleeps.",
    "a bird in the hand is worth two in the bush, or so they say!",
    "to be or not to be: that is the question (asked by the prince).",
    "all that glitters is not gold -- all that wander are not lost.",
    "the rain in spain stays mainly in the plain, said the professor.",
};

/* A miss returns -(insertion index + 1), so a word belonging at 0 gives -1 and cannot be confused
   with a hit at 0. */
static int find(struct entry *tab, int n, const char *w) {
  int lo = 0, hi = n - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = strcmp(tab[mid].word, w);
    if (c == 0) return mid;
    if (c < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  return -(lo + 1);
}

static int add(struct entry *tab, int n, const char *w, int pos) {
  int at = find(tab, n, w);
  if (at >= 0) {
    tab[at].count++;
    return n;
  }
  /* A full table still counts known words but drops new ones. */
  if (n == MAXW) return n;
  at = -at - 1;
  memmove(&tab[at + 1], &tab[at], (size_t)(n - at) * sizeof tab[0]);
  strncpy(tab[at].word, w, sizeof tab[at].word - 1);
  /* strncpy adds no terminator when the word fills all 23 characters. */
  tab[at].word[sizeof tab[at].word - 1] = '\0';
  tab[at].count = 1;
  tab[at].first = pos;
  return n + 1;
}

static int split(char *line, struct entry *tab, int n, int *pos) {
  const char *delims = " \t.,;:!?()-";
  for (char *w = strtok(line, delims); w; w = strtok(NULL, delims)) {
    for (char *p = w; *p; p++) *p = (char)tolower((unsigned char)*p);
    /* Longer words starting with a vowel get a capital: "over" becomes "Over", "a" stays. */
    if (strchr("aeiou", w[0]) && strlen(w) > 1) w[0] = (char)toupper((unsigned char)w[0]);
    n = add(tab, n, w, (*pos)++);
  }
  return n;
}

int main(void) {
  static struct entry tab[MAXW];
  char line[128];
  int n = 0, pos = 0;
  long check = 0;
  for (int round = 0; round < 3000; round++) {
    n = 0;
    pos = 0;
    for (int t = 0; t < 5; t++) {
      strcpy(line, text[(t + round) % 5]);
      n = split(line, tab, n, &pos);
    }
    for (int i = 0; i < n; i++) check += tab[i].count * (i + 1) + tab[i].first;
  }
  for (int i = 0; i < n; i++)
    if (tab[i].count > 1) printf("%-10s %d (first at %d)\n", tab[i].word, tab[i].count, tab[i].first);
  printf("%d words, check %ld\n", n, check);
  return 0;
}
