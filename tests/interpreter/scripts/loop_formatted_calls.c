/* Formatted calls in compiled loops and functions: sprintf, printf, fprintf, puts, fputs
   and sscanf with literal formats of every conversion the machine makes itself, and a few
   it leaves to the library (a computed format, a '*' width). */
#include <stdio.h>
#include <string.h>

struct rec {
  char name[12];
  int id;
  double mark;
};

static const char *words[5] = {"", "a", "bruno", "chloe-anne", "x y"};

/* Every integer, character and floating conversion into one line per value. */
static unsigned long ints(void) {
  static const int values[6] = {0, 7, -42, 1000000, -2147483647, 255};
  char line[160];
  unsigned long sum = 0;
  int k;
  for (k = 0; k < 6; k++) {
    int v = values[k];
    long big = (long)v * 100000L;
    unsigned char uc = (unsigned char)v;
    short sh = (short)v;
    int n = sprintf(line, "[%d|%5d|%-5d|%05d|%+d|% d|%x|%X|%#o|%u|%ld|%lu|%d|%d|%c]", v, v, v, v, v, v, v, v, v,
                    v, big, (unsigned long)big, uc, sh, 'A' + k);
    printf("%2d %s\n", n, line);
    n = sprintf(line, "%6x|%-6X|%08o|%3c|%-3c|%12ld|%-12lu|%06ld|%1d|%-1d|", v, v, v, 'a' + k, 'z' - k, big,
                (unsigned long)big, big, v, v);
    printf("%2d %s\n", n, line);
    sum = sum * 7 + (unsigned long)n;
  }
  return sum;
}

/* Texts and doubles, widths and precisions. */
static void texts(void) {
  char line[200];
  int k;
  float f = 2.5f;
  for (k = 0; k < 5; k++) {
    double d = (k - 2) * 1234.5678;
    sprintf(line, "<%s|%8s|%-8s|%.2s|%.3f|%10.4e|%g|%G|%f|%5.1f%%|%lf>", words[k], words[k], words[k], words[k], d,
            d, d, d * 1e-9, f * k, d, d / 7);
    puts(line);
    fputs(words[k], stdout);
    fputs("/", stdout);
    fprintf(stdout, "%d:%-6s|%7.2f\n", k, words[k], d);
  }
}

/* Records written to a file and read back with sscanf. */
static double records(void) {
  struct rec r[4] = {{"ada", 1, 12.5}, {"bruno", 22, 8.25}, {"chloe", 333, 19.0}, {"denis", 4444, 0.5}};
  char line[64], name[12];
  FILE *f = tmpfile();
  double total = 0;
  int k;
  for (k = 0; k < 4; k++) fprintf(f, "%s %d %.2f\n", r[k].name, r[k].id, r[k].mark);
  rewind(f);
  while (fgets(line, sizeof line, f)) {
    int id = -1;
    double mark = -1;
    int got = sscanf(line, "%s %d %lf", name, &id, &mark);
    printf("%d [%s] %d %.2f\n", got, name, id, mark);
    total += id * mark;
  }
  fclose(f);
  return total;
}

/* sscanf's counts: partial matches, nothing read, suppressed and literal parts. */
static void scans(void) {
  static const char *inputs[6] = {"12 34", "12 abc", "", "  -7   8  ", "x=3,y=4", "ff 0x1f 9"};
  int k;
  for (k = 0; k < 6; k++) {
    int a = -1, b = -1, x = -1, y = -1, hx = -1;
    long l = -1;
    float g = -1;
    short s = -1;
    char c = '?', w[4] = "??";
    int n1 = sscanf(inputs[k], "%d %d", &a, &b);
    int n2 = sscanf(inputs[k], "x=%d,y=%d", &x, &y);
    int n3 = sscanf(inputs[k], "%*d %ld", &l);
    int n4 = sscanf(inputs[k], "%x %c%3s", &hx, &c, w);
    int n5 = sscanf(inputs[k], "%f %hd", &g, &s);
    printf("%d: %d %d %d | %d %d %d | %d %ld | %d %d %c %s | %d %.2f %d\n", k, n1, a, b, n2, x, y, n3, l, n4, hx, c, w,
           n5, g, s);
  }
}

/* Words read into blocks of different rooms in turn; one not read leaves its block be. */
static void rooms(void) {
  char small[6], large[20];
  char *to[4] = {small, large, small, large};
  static const char *in[4] = {"1 abc", "2 abcdefghij", "3", "4 xyz"};
  int k, v = 0;
  strcpy(small, "-");
  strcpy(large, "=");
  for (k = 0; k < 4; k++) {
    int n = sscanf(in[k], "%d %s", &v, to[k]);
    printf("%d %d [%s] [%s]\n", n, v, small, large);
  }
}

/* Formats the machine leaves to the library call: computed, with a '*' width. */
static int others(void) {
  const char *fmt = "%d-%d";
  char buf[32];
  int k, n = 0;
  for (k = 0; k < 3; k++) {
    n += sprintf(buf, fmt, k, k * k);
    n += sprintf(buf + 8, "%*d|", k + 2, k);
    printf("%s %s\n", buf, buf + 8);
  }
  return n;
}

int main(void) {
  char cell[16];
  unsigned long sum = ints();
  int i;
  texts();
  printf("%.3f\n", records());
  scans();
  rooms();
  printf("%d\n", others());
  for (i = 0; i < 2000; i++) {
    sprintf(cell, "%d", i * 13);
    sum = sum * 31 + strlen(cell) + (unsigned char)cell[0];
  }
  printf("%lu\n", sum);
  return 0;
}
