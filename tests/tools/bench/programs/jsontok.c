/*
 * Builds 8000 small records in buf through put, which moves len forward, then scans the finished
 * text three times from its start. Each pass tells tokens apart by their first characters and
 * tallies them by kind in counts. String characters and number values are added to sum.
 */
#include <stdio.h>
#include <string.h>
/* A JSON-like text written one character at a time, then read back as tokens. */
char buf[400000];
int len;
void put(char c) { buf[len++] = c; }
void emit(const char *s) {
  while (*s) put(*s++);
}
/* Writes the low 16 bits as four digits, highest first. */
void hex(unsigned v) {
  int k;
  for (k = 12; k >= 0; k -= 4) put("0123456789abcdef"[(v >> k) & 15]);
}
/* Digits come out lowest first, so d holds them until they are written backwards: 305 is stored as
   5, 0, 3. Zero needs its own case, since the loop would write nothing. */
void number(int v) {
  char d[12];
  int n = 0;
  if (v == 0) put('0');
  while (v > 0) {
    d[n++] = '0' + v % 10;
    v /= 10;
  }
  while (n > 0) put(d[--n]);
}
int main() {
  unsigned seed = 7;
  int counts[6] = {0, 0, 0, 0, 0, 0};
  int i, p = 0, n, round;
  long sum = 0;
  for (i = 0; i < 8000; i++) {
    seed = seed * 1103515245u + 12345u;
    put('{');
    emit("\"key\": ");
    switch ((seed >> 16) % 4) {
      case 0: emit("true"); break;
      case 1: emit("false"); break;
      case 2: emit("null"); break;
      default: put('"'); hex(seed >> 8); put('"');
    }
    put(',');
    put(' ');
    number((int)(seed >> 12) % 100000);
    put('}');
    put('\n');
  }
  for (round = 0; round < 3; round++) {
    p = 0;
    while (p < len) {
      char c = buf[p];
      if (c == ' ' || c == '\n') {
        p++;
      } else if (strncmp(buf + p, "true", 4) == 0) {
        counts[0]++;
        p += 4;
      } else if (strncmp(buf + p, "false", 5) == 0) {
        counts[1]++;
        p += 5;
      } else if (strncmp(buf + p, "null", 4) == 0) {
        counts[2]++;
        p += 4;
      } else if (c == '"') {
        p++;
        while (buf[p] != '"') sum += buf[p++];
        p++;
        counts[3]++;
      } else if (c >= '0' && c <= '9') {
        n = 0;
        while (buf[p] >= '0' && buf[p] <= '9') n = n * 10 + (buf[p++] - '0');
        sum += n;
        counts[4]++;
      } else {
        /* Braces, the colon and the comma land here, four for each record. */
        counts[5]++;
        p++;
      }
    }
  }
  printf("%d %d %d %d %d %d %ld\n", counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], sum);
  return 0;
}
