/* A macro's arguments are expanded before they are put in, except next to '#' or "##":
   the two-level forms of stringizing and pasting see the value of a macro argument. */
#include <stdio.h>
#define STR(x) #x
#define XSTR(x) STR(x)
#define CAT(a, b) a##b
#define XCAT(a, b) CAT(a, b)
#define V 3
#define PI 3.14159
#define VERSION 2
#define TAILLE 4
#define CARRE(x) ((x) * (x))
#define NOM(n) XCAT(valeur, n)

int main() {
  int var3 = 42, valeur2 = 7, varV = -1;
  int tableau[CARRE(TAILLE)];
  printf("%s %s %s %s\n", STR(V), XSTR(V), XSTR(PI), XSTR(CARRE(V)));
  printf("%d %d %d\n", XCAT(var, V), CAT(var, V), NOM(VERSION));
  printf("%d %d\n", (int)(sizeof tableau / sizeof tableau[0]), CARRE(V + 1));
  printf("version " XSTR(VERSION) "\n");
  return 0;
}
