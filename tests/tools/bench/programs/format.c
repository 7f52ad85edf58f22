/*
 * Formats 500 records in each of 40 rounds, adding up text lengths and counting prefix matches,
 * lookups that succeed and ids within limit.
 */
#include <stdio.h>
#include <string.h>
/* Records formatted into texts, searched by prefix; a lookup returns a pointer or NULL. */
struct rec {
  int id;
  double score;
};
struct rec recs[500];
struct rec *find(int id) {
  int i;
  for (i = 0; i < 500; i++)
    if (recs[i].id == id) return &recs[i];
  return NULL;
}
int limit = 250;
int *capped(int *v) { return *v > limit ? NULL : v; }
int main() {
  char text[64];
  int i, round, width = 0, prefixed = 0, found = 0, small = 0;
  for (i = 0; i < 500; i++) {
    /* 7 shares no factor with 1000, so the 500 ids are distinct and find has at most one match. */
    recs[i].id = i * 7 % 1000;
    recs[i].score = i * 1.5;
  }
  for (round = 0; round < 40; round++)
    for (i = 0; i < 500; i++) {
      int n = sprintf(text, "rec-%d:%.2f", recs[i].id, recs[i].score);
      width += n;
      if (strncmp(text, "rec-1", 5) == 0) prefixed++;
      if (find((i * 13 + round) % 1000)) found++;
      if (capped(&recs[i].id)) small++;
    }
  printf("%d %d %d %d\n", width, prefixed, found, small);
  return 0;
}
