/* Pragmas that read files and steer includes: "include" reads a file through the loader,
   "include_noerr" passes over a missing file, "includepath" adds a folder to the search,
   "do_not_include" makes a later include of that name a no-op. The files are written by
   the script itself while it loads. */
#include <stdio.h>
#include <stdlib.h>

int ecrit(const char* nom, const char* texte)
{
  FILE* f = fopen(nom, "w");
  fputs(texte, f);
  fclose(f);
  return 1;
}

int fait0 = system("mkdir -p sous");
int fait1 = ecrit("inclus.h", "int valeur_incluse = 42;\n");
int fait2 = ecrit("jamais.h", "#define JAMAIS 1\n");
int fait3 = ecrit("sous/cherche.h", "int trouve_par_chemin = 7;\n");

#pragma include "inclus.h"
#pragma include_noerr "absent_partout.h"
#pragma do_not_include "jamais.h"
#include "jamais.h"
#pragma includepath sous
#include "cherche.h"

int main()
{
  printf("%d %d\n", valeur_incluse, trouve_par_chemin);
#ifdef JAMAIS
  printf("jamais.h lu\n");
#endif
  return 0;
}
