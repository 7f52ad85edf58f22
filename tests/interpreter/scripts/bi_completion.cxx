// G__search_next_member completes a name: library functions, functions, variables, classes
// and typedefs that begin with the text; after "." or "::" the members of that class. Each
// match is a new text the script frees; the end of the list is a null text.
#include <stdio.h>
#include <stdlib.h>
class Forme {
 public:
  int cote;
  int couleur;
  int calcule(int k) { return k; }
  typedef int coord;
};
typedef Forme Carre;
int compteur = 0;
int compte(int a) { return a; }
Forme forme;
void liste(const char* texte)
{
  char* s = G__search_next_member(texte, 0);
  printf("%s:", texte);
  while (s) {
    printf(" %s", s);
    free(s);
    s = G__search_next_member(texte, 1);
  }
  printf("\n");
}
int main()
{
  liste("str");
  liste("co");
  liste("forme.c");
  liste("Forme::");
  liste("Car");
  liste("");
  return 0;
}
