/* Script functions as the interpreter's hooks: G__set_ignoreinclude is asked about every
   file before it is read and may skip it; G__set_errmsgcallback receives the error
   messages instead of the error stream, until it is set back to 0. */
#include <stdio.h>
#include <string.h>

int vus = 0;

void messages(char* m)
{
  vus++;
  printf("[crochet] %s\n", m);
}

int sauter(char* nom, char* chemin)
{
  printf("include %s\n", nom);
  return strcmp(nom, "saute.h") == 0;
}

int main()
{
  FILE* f = fopen("saute.h", "w");
  fputs("struct Saute { int x; };\n", f);
  fclose(f);
  f = fopen("garde.h", "w");
  fputs("struct Garde { int x; };\nint garde = 2;\n", f);
  fclose(f);
  G__set_ignoreinclude(sauter);
  printf("%d %d\n", G__loadfile("saute.h"), G__loadfile("garde.h"));
  G__set_ignoreinclude(0);
  printf("%d %d %d\n", G__defined("Saute"), G__defined("Garde"), G__exec_text("garde * 3"));
  G__set_errmsgcallback(messages);
  G__exec_text("garde = garde +");
  G__set_errmsgcallback(0);
  printf("vus %d\n", vus);
  G__exec_text("garde +");
  return 0;
}
