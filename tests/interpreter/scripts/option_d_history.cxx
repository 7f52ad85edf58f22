#include <stdio.h>
#include <stdlib.h>
#include <string.h>
// Option -d writes the call history: each call with its arguments and the line it was made
// from, indented by the calls it is nested in, then its result and how it ran: (inp)
// interpreted, (bc) compiled, (cmp) the C library, (lib) built-in. The history read back
// here is the part written so far.
class Box {
 public:
  int v;
  int get(int k) { return v + k; }
};
int sq(int n) { return n * n; }
int sum(int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) s = s + sq(i);
  return s;
}
int main() {
  Box b;
  int i, t = 0;
  char line[200];
  FILE *fp;
  long size;
  b.v = 4;
  t = b.get(sq(2)) + abs(-3);
  for (i = 0; i < 3; i++) t = t + sum(i);
  printf("%d\n", t);
  fp = fopen("h.txt", "r");
  fseek(fp, 0, SEEK_END);
  size = ftell(fp);
  rewind(fp);
  // The calls made while reading add to the file: only what was there is shown.
  while (ftell(fp) < size && fgets(line, sizeof line, fp)) {
    // The object a member function runs on lies at an address that changes between runs.
    char *object = strstr(line, "get((int)4);/*");
    if (object) strcpy(object + 14, "...*/\n");
    if (strncmp(line, "main(", 5) != 0) printf("%s", line);
  }
  fclose(fp);
  return 0;
}
