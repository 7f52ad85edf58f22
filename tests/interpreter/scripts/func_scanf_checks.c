/* Conversions whose destination does not fit are refused before anything is read; a %s
   without width into a block of known size takes a word that fits and refuses a longer one
   (never cut silently). The security mask is 0 (see the .args file), so each refusal is
   reported and the run goes on. */
#include <stdio.h>
#include <stdlib.h>

int main() {
  int i = 0;
  double d = 0;
  char* word = (char*)malloc(8);
  char* text = "literal";
  char name[6] = "none";
  printf("%d\n", sscanf("2.5", "%lf", &i));
  printf("%d\n", sscanf("7", "%d", &d));
  printf("%d\n", sscanf("7", "%d%n", &i, &i));
  printf("%d\n", sscanf("abc", "%s", text));
  printf("%d\n", sscanf("abcdefghijkl", "%20s", word));
  printf("%d\n", sscanf("1 2", "%d", &i, &i));
  printf("%d %s\n", sscanf("abcdefghijkl", "%s", word), word);
  printf("%d %d\n", sscanf("2.5", "%d", &i), i);
  printf("%d %s\n", sscanf("abcdefghij", "%s", name), name);
  printf("%d %s\n", sscanf("abcde", "%s", name), name);
  free(word);
  return 0;
}
