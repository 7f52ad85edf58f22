/* The partial unload: with G__set_smartunload(1) a file that added only functions and
   macros is taken out alone, while a file loaded after it (its variable, its function
   calling the unloaded one, the macro it uses) stays; reloading the changed file gives the
   new definition. Without the switch the unload rolls back everything loaded after the
   file. A pointer kept to the unloaded function reaches nothing. */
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
  int (*pf)();
  ecrit("f.c", "#define FACTEUR 10\nint f() { return 1; }\n");
  ecrit("g.c", "int gval = 5;\nint g() { return f() * FACTEUR + gval; }\n");
  G__set_smartunload(1);
  G__loadfile("f.c");
  G__loadfile("g.c");
  printf("%d\n", G__exec_text("g()"));
  pf = (int (*)())G__exec_text("f");
  printf("unload %d\n", G__unloadfile("f.c"));
  printf("%d\n", G__exec_text("gval"));
  ecrit("f.c", "int f() { return 2; }\n");
  G__loadfile("f.c");
  printf("%d\n", G__exec_text("g()"));

  // g.c goes with the files loaded after it (the new f.c); loaded again, then f.c is
  // unloaded without the switch: g.c goes too, so loading it reads it anew (0, not 1).
  G__set_smartunload(0);
  printf("unload %d\n", G__unloadfile("g.c"));
  printf("load %d %d %d\n", G__loadfile("f.c"), G__loadfile("g.c"), G__loadfile("g.c"));
  printf("unload %d\n", G__unloadfile("f.c"));
  printf("load %d\n", G__loadfile("g.c"));
  printf("%d\n", pf());
  return 0;
}
