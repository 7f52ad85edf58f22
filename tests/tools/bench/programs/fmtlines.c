/* A report writer and a line reader: lines built with sprintf, parsed back with sscanf,
   written to a file with fprintf and fputs, a few printed with printf and puts. */
#include <stdio.h>
#include <string.h>

#define ROWS 64

static const char *names[8] = {"ada", "bruno", "chloe", "denis", "eve", "farid", "gina", "hugo"};

/* Lines "id name mark count" for the table, built with sprintf. */
static unsigned long build(char lines[][48], int rounds) {
  unsigned long sum = 0;
  int i;
  for (i = 0; i < rounds; i++) {
    char *line = lines[i % ROWS];
    double mark = (i % 2000) / 100.0;
    int n = sprintf(line, "%d %s %.2f %d", i, names[i % 8], mark, (i * 7) % 1000);
    sum = sum * 31 + (unsigned long)n + (unsigned char)line[n - 1];
  }
  return sum;
}

/* Numbers written alone, as a report writer labels its cells. */
static unsigned long numbers(int rounds) {
  char buf[32];
  unsigned long sum = 0;
  int k;
  for (k = 0; k < rounds; k++) {
    sprintf(buf, "%d", k * 37 - 5000);
    sum += (unsigned char)buf[0] + strlen(buf);
  }
  return sum;
}

/* Lines parsed back: two numbers of each. */
static long parse(char lines[][48], int rounds) {
  long sum = 0;
  int i;
  for (i = 0; i < rounds; i++) {
    int a = 0, b = 0;
    char word[16];
    double mark = 0;
    if (sscanf(lines[i % ROWS], "%d %s %lf %d", &a, word, &mark, &b) == 4)
      sum += a % 1000 + b + (long)(mark * 10) + word[0];
  }
  return sum;
}

/* A file of results written with fprintf and fputs, measured at its end. */
static long report(int rounds) {
  FILE *f = tmpfile();
  long size;
  int i;
  if (!f) return -1;
  for (i = 0; i < rounds; i++) {
    fprintf(f, "%4d|%-6s|%6.1f\n", i % 10000, names[i % 8], i * 0.5);
    fputs(names[(i * 3) % 8], f);
    fputs("\n", f);
  }
  size = ftell(f);
  fclose(f);
  return size;
}

int main(void) {
  static char lines[ROWS][48];
  unsigned long b = build(lines, 300000);
  unsigned long n = numbers(300000);
  long p = parse(lines, 200000);
  long r = report(100000);
  int i;
  for (i = 0; i < 4; i++) printf("%-6s %3d %s\n", names[i], i * 11, lines[i]);
  puts("--");
  printf("build %lu numbers %lu parse %ld report %ld\n", b, n, p, r);
  return 0;
}
