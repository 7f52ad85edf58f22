/* The loops of main declare their arrays in their bodies, as courses write them: a row
   given its values and passed to a function, a text buffer filled by a copy, a small
   matrix and an array of structures, each declared again on every pass. */
#include <stdio.h>

struct item { int id; int weight; };

long rowsum(int n, const int *row) {
  long s = 0;
  for (int i = 0; i < n; i++) s += row[i] * (i + 1);
  return s;
}

void copy(char *d, const char *s) { while ((*d++ = *s++)); }

int length(const char *s) {
  int n = 0;
  while (s[n]) n++;
  return n;
}

int main(void) {
  static const char *names[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
  long total = 0;
  for (int r = 0; r < 200000; r++) {
    int row[6] = {r % 7, 1, 2, r % 3, 4, 5};
    total += rowsum(6, row);
    char buf[16];
    copy(buf, names[r % 6]);
    total += buf[0] + length(buf);
  }
  printf("%ld\n", total);
  for (int r = 0; r < 100000; r++) {
    int m[3][3] = {{r % 5, 1, 0}, {0, 1, r % 3}, {2, 0, 1}};
    long det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    struct item items[4];
    for (int i = 0; i < 4; i++) {
      items[i].id = i;
      items[i].weight = (r + i * 5) % 11;
    }
    int best = 0;
    for (int i = 1; i < 4; i++)
      if (items[i].weight > items[best].weight) best = i;
    total += det + items[best].id + sizeof m / sizeof(int);
  }
  printf("%ld\n", total);
  return 0;
}
