/* The string and memory functions of the C library. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main() {
  char* a = (char*)malloc(64);
  char* b = (char*)malloc(64);
  char* tok;
  int* nums = (int*)malloc(4 * sizeof(int));
  int* copy = (int*)malloc(4 * sizeof(int));
  strcpy(a, "Hello");
  strcat(a, ", world");
  printf("%s %lu\n", a, (unsigned long)strlen(a));
  printf("%s|%s|%s\n", strchr(a, 'o'), strrchr(a, 'o'), strstr(a, "wor"));
  printf("%d %d %d %d\n", strcmp("abc", "abd") < 0, strcmp("b", "a") > 0, strncmp("abcx", "abcy", 3), strcmp(a, a));
  /* Copies exactly five characters and no terminator, because the source is longer; the next line
     adds it. */
  strncpy(b, "truncated", 5);
  b[5] = 0;
  /* strncat does add a terminator, giving trunc-tail. */
  strncat(b, "-tail-more", 5);
  printf("%s\n", b);
  printf("%lu %lu %s\n", (unsigned long)strspn("aabbcx", "ab"), (unsigned long)strcspn("hello;x", ";"), strpbrk("key=value", "=:"));
  strcpy(b, "one,two;;three");
  /* strtok writes terminators into b, so the text had to be copied from the literal first.
     Adjacent separators count as one, so ";;" yields no empty token. */
  for (tok = strtok(b, ",;"); tok; tok = strtok(NULL, ",;")) printf("[%s]", tok);
  printf("\n");
  nums[0] = 10; nums[1] = 20; nums[2] = 30; nums[3] = 40;
  memcpy(copy, nums, 4 * sizeof(int));
  printf("%d %d %d\n", copy[3], memcmp(copy, nums, 16), memcmp("ab", "ac", 2) < 0);
  /* Source and destination overlap, which memcpy does not permit; the result is 10 10 20 30. */
  memmove(copy + 1, copy, 3 * sizeof(int));
  printf("%d %d %d %d\n", copy[0], copy[1], copy[2], copy[3]);
  /* Overwrites only the first five characters, so a[5] must be zeroed to end the string there. */
  memset(a, '*', 5);
  a[5] = 0;
  printf("%s %s\n", a, (char*)memchr("abcdef", 'd', 6));
  printf("%s\n", strerror(0) ? "strerror ok" : "none");
  free(a);
  free(b);
  free(nums);
  free(copy);
  return 0;
}
