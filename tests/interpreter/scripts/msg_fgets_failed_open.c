/* fgets on a file that did not open: the argument is named as the user counts it, and
   nothing more is reported. */
#include <stdio.h>
int main() {
  char ligne[80];
  int n = 0;
  FILE* f = fopen("absent.txt", "r");
  printf("ouvert: %d\n", f != NULL);
  while (fgets(ligne, 80, f) != NULL) n++;
  printf("%d lignes\n", n);
  return 0;
}
