/* Formatted input from the standard input and from texts, each conversion checked against
   its destination. */
#include <stdio.h>
#include <stdlib.h>

int main() {
  int a = 0, b = 0, got;
  long big = 0;
  short s = 0;
  double d = 0;
  float f = 0;
  char* word = (char*)malloc(16);
  char c = 0;
  got = scanf("%d %d", &a, &b);
  printf("scanf: %d -> %d %d\n", got, a, b);
  got = scanf("%15s %lf", word, &d);
  printf("scanf: %d -> %s %.3f\n", got, word, d);
  got = sscanf("12345678901 7 2.5 z", "%ld %hd %f %c", &big, &s, &f, &c);
  printf("sscanf: %d -> %ld %d %.1f %c\n", got, big, s, f, c);
  got = sscanf("key=42", "key=%d", &a);
  printf("sscanf: %d -> %d\n", got, a);
  got = sscanf("abc", "%d", &a);
  printf("sscanf no match: %d\n", got);
  free(word);
  return 0;
}
