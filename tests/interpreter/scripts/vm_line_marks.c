#include <stdio.h>
/* Lines run by compiled code are marked as run, as interpreted ones are. */
int hits[4];
int pick(int v) {
  int r;
  /* a comment line */
  if (v > 2)
    r = v * 2;
  else {
    r = -v;
  }
  switch (v % 3) {
    case 0:
      r++;
      break;
    default:
      r--;
  }
  return r;
}
int main() {
  int i, s = 0;
  for (i = 0; i < 6; i++) {
    if (i < 1)
      s += 1;
    else
      s += pick(i);

    do {
      hits[i % 4]++;
    } while (hits[i % 4] < 2);
    if (s > 100) goto out;
  }
out:
  printf("%d %d\n", s, hits[1]);
  G__pause();
  return 0;
}
