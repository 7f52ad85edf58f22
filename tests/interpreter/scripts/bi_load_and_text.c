#include <stdio.h>

int counter = 0;

int main() {
  FILE* fp;
  char shown[64];
  char tiny[4];
  const char* name;
  int r;

  /* A file of definitions, loaded while the script runs. */
  fp = fopen("extra.c", "w");
  fprintf(fp, "int triple(int x) { return 3 * x; }\n");
  fclose(fp);
  r = G__loadfile("extra.c");
  printf("load: %d triple: %d\n", r, triple(7));

  /* A file of statements: one block, its value is the file's. */
  fp = fopen("block.c", "w");
  fprintf(fp, "{ counter += 10; return counter * 2; }\n");
  fclose(fp);
  r = G__exec_tempfile("block.c");
  printf("tempfile: %d counter: %d\n", r, counter);

  /* Texts: a bare statement, a block with a return. */
  G__exec_text("counter = counter + 5");
  printf("text: %d\n", counter);
  printf("text value: %d\n", G__exec_text("{ return counter - 1; }"));
  printf("unbalanced: %d\n", G__exec_text("counter = (1"));

  /* The display text of a value, cut to the buffer's room. */
  G__exec_text_str("return 6 * 7;", shown);
  printf("str: %s\n", shown);
  G__exec_text_str("return 123456;", tiny);
  printf("tiny: %s\n", tiny);

  /* A text of definitions. */
  name = G__load_text("int square(int v) { return v * v; }");
  printf("load_text: %s square: %d\n", name ? "ok" : "null", square(9));
  return 0;
}
