/* With the smart-unload switch on, "L" on a loaded file of functions reads that file alone
   again: the file loaded after it keeps its variable and calls the new definition. */
#include <stdio.h>

int ecrit(const char* nom, const char* texte)
{
  FILE* f = fopen(nom, "w");
  fputs(texte, f);
  fclose(f);
  return 1;
}

int main()
{
  ecrit("f.c", "int f() { return 1; }\n");
  ecrit("g.c", "int gval = 5;\nint g() { return f() * 10 + gval; }\n");
  G__set_smartunload(1);
  G__loadfile("f.c");
  G__loadfile("g.c");
  G__pause();
  return 0;
}
