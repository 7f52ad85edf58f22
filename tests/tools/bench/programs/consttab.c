#include <stdio.h>
/* Const tables and local arrays given an initial value: Roman numerals written from two
   const tables, the most frequent letter counted in a local array started at {0}, a check
   digit from a local const table of doubled digits. */
const int N = 120000;
const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
const char *symbols[] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};

int roman(int n, char *out) {
  int len = 0;
  for (int i = 0; i < 13; i++)
    while (n >= values[i]) {
      for (int k = 0; symbols[i][k]; k++) out[len++] = symbols[i][k];
      n -= values[i];
    }
  out[len] = 0;
  return len;
}

int mostFrequent(const char *s) {
  int counts[26] = {0};
  int best = 0;
  for (int i = 0; s[i]; i++) counts[s[i] - 'A']++;
  for (int c = 1; c < 26; c++)
    if (counts[c] > counts[best]) best = c;
  return best;
}

int checkDigit(long number) {
  const int doubled[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
  int sum = 0, odd = 0;
  while (number > 0) {
    int d = number % 10;
    sum += odd ? doubled[d] : d;
    odd = !odd;
    number /= 10;
  }
  return sum % 10;
}

int main() {
  char text[32];
  long total = 0;
  for (int n = 1; n < N; n++) {
    int len = roman(n % 3999 + 1, text);
    total += len + mostFrequent(text) + checkDigit(n * 7919L);
  }
  printf("%ld\n", total);
  return 0;
}
