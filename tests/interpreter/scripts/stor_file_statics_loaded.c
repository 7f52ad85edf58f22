/* A file loaded while the program runs has its own statics; the loader keeps its own
   variables, and neither sees the other's statics. */
#include <stdio.h>

int v = 1;           /* the loaded file has a static v */
static int w = 5;    /* the loaded file has a global w */
static int s = 9;    /* a static in both files */

int main(void) {
  FILE* fp = fopen("extra.c", "w");
  fprintf(fp, "static int v = 77;\nint w = 88;\nstatic int s = 99;\n");
  fprintf(fp, "int extra_v(void) { return v; }\nint extra_w(void) { return w; }\n");
  fprintf(fp, "int extra_s(void) { return s; }\nint extra_set(void) { v = 70; s = 90; return 0; }\n");
  fclose(fp);
  G__loadfile("extra.c");
  printf("main  %d %d %d\n", v, w, s);
  printf("extra %d %d %d\n", extra_v(), extra_w(), extra_s());
  extra_set();
  v = 2;
  s = 10;
  printf("main  %d %d %d\n", v, w, s);
  printf("extra %d %d %d\n", extra_v(), extra_w(), extra_s());
  remove("extra.c");
  return 0;
}
