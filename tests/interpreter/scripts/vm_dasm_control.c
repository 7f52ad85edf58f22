/* Listing of a loop holding a switch, a label, a goto inside it and a goto out of it. */
int s, i, j;
int main() {
  for (i = 0; i < 6; i++) {
    switch (i % 3) {
      case 0: s += 1;
      case 1: s += 10; break;
      default: continue;
    }
    j = 0;
  again:
    if (++j < 3) goto again;
    if (s > 50) goto out;
  }
out:
  printf("%d %d\n", s, j);
  G__pause();
  return 0;
}
