/* Logic digits with %b; a %s conversion reads only texts: any other value is refused
   instead of being taken for an address. */
#include <stdio.h>

int main() {
  char word[8] = "text";
  printf("%s %s %.2s|%5s|\n", word, "literal", "abc", "");
  printf("[%8b] [%4b] [%b]\n", 5, 10, 1);
  printf("%s\n", 42);
  printf("not reached\n");
  return 0;
}
