#include <stdio.h>
#include <string.h>
/* Streams held in locals, parameters and results of functions compiled whole: a scratch
   file from tmpfile written by fprintf, read back by fgets, closed; a stream passed as an
   argument (stdout among them), one returned, an opening that fails tested against NULL.
   Last, a write to a stream already closed, reported as the interpreter reports it. */
void report(FILE *out, const char *label, int v) { fprintf(out, "%s=%d\n", label, v); }

FILE *scratch(void) {
  FILE *f = tmpfile();
  return f;
}

int total(FILE *in) {
  char line[32];
  int t = 0;
  rewind(in);
  while (fgets(line, sizeof line, in) != NULL) t += line[0] - '0' + (int)strlen(line);
  return t;
}

int roundtrip(int n) {
  FILE *f = tmpfile();
  char line[64];
  int t = 0, i;
  if (!f) return -1;
  for (i = 0; i < n; i++) fprintf(f, "%d %s\n", i * 3, i % 2 ? "odd" : "even");
  rewind(f);
  while (fgets(line, sizeof line, f)) t += line[0] - '0';
  fclose(f);
  return t;
}

int missing(void) {
  FILE *f = fopen("no/such/folder/file.txt", "r");
  if (f == NULL) return -1;
  fclose(f);
  return 0;
}

int late(int k) {
  FILE *f = scratch();
  fprintf(f, "%d\n", k);
  fclose(f);
  fprintf(f, "%d\n", k + 1);
  return k;
}

int main(void) {
  FILE *s = scratch();
  int i;
  for (i = 0; i < 5; i++) report(s, "v", i);
  report(stdout, "total", total(s));
  fclose(s);
  report(stdout, "roundtrip", roundtrip(40));
  report(stdout, "missing", missing());
  report(stdout, "late", late(7));
  return 0;
}
