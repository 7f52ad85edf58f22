/*
 * Cuts one fixed line into words 56000 times and prints the number of words, their letters and the
 * hits for each keyword.
 */
#include <stdio.h>
#include <string.h>
/* A tokenizer: strtok splits lines into words, strcmp counts keywords. */
const char *keywords[] = { "if", "while", "for", "return", "int", "else" };
int main() {
  char line[128];
  int counts[6] = { 0 };
  long words = 0, letters = 0;
  for (int round = 0; round < 56000; round++) {
    /* strtok overwrites delimiters in line with terminators, so the text is copied afresh each
       round. */
    strcpy(line, "int x = 0; while (x < n) { if (x) x++; else return x; } for int");
    for (char *w = strtok(line, " ;(){}"); w; w = strtok(0, " ;(){}")) {
      words++;
      letters += strlen(w);
      for (int k = 0; k < 6; k++)
        if (strcmp(w, keywords[k]) == 0) { counts[k]++; break; }
    }
  }
  printf("%ld %ld", words, letters);
  for (int k = 0; k < 6; k++) printf(" %s=%d", keywords[k], counts[k]);
  printf("\n");
  return 0;
}
