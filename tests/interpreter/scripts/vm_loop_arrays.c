// Arrays declared in the body of a loop of main: the loop compiles, each array is zeroed
// or given its initial values on every pass, and is passed, indexed and sized by name.
#include <stdio.h>
#include <string.h>

struct P { int x; double y; };

long sum(const int *a, int n) {
  long s = 0;
  for (int i = 0; i < n; i++) s += a[i];
  return s;
}

void copy(char *d, const char *s) { while ((*d++ = *s++)); }

// Refused whole (a declaration it does not compile): called through the interpreter.
int shout(char *s) {
  int **unused[1] = {0};
  s[0] = (char)(s[0] + (unused[0] != 0));
  s[0] = (char)(s[0] - 32);
  return s[0];
}

// Refused whole too: its loop is compiled alone, and a recursive call from it reaches the
// loop again, which then runs a copy with arrays of its own.
long walk(int n) {
  int **unused[1] = {0};
  long t = unused[0] != 0;
  for (int i = 0; i < 2; i++) {
    int a[3] = {n, i, 7};
    if (n > 0) t += walk(n - 1);
    t += a[0] * 100 + a[1] * 10 + a[2];
  }
  return t;
}

int main(void) {
  const char *words[] = {"un", "deux", "trois"};
  long t = 0;
  for (int r = 0; r < 3000; r++) {
    int m[4] = {r, 1, 2, 3};
    t += sum(m, 4);
  }
  printf("%ld\n", t);
  for (int r = 0; r < 30; r++) {
    char buf[16];
    copy(buf, words[r % 3]);
    t += buf[0] + buf[5] + (long)strlen(buf) + shout(buf) + buf[0];
  }
  printf("%ld\n", t);
  for (int r = 0; r < 30; r++) {
    int m[4];
    t += m[0] + m[3];  // zero on every pass
    m[0] = r;
    m[3] = 5;
    t += m[0] + m[3];
  }
  printf("%ld\n", t);
  for (int r = 0; r < 4; r++) {
    double g[2][3] = {{r, 0.5}, {2}};
    char s[] = "abc";
    const int k[3] = {4, 5, 6};
    struct P ps[2];
    int *ptrs[2] = {&ps[1].x, 0};
    ps[1].x = r;
    ps[1].y = r / 2.0;
    t += (long)(g[0][0] + g[0][1] * 2 + g[1][0] + g[1][2]) + s[r % 3] + k[r % 3] + ps[0].x + ps[1].x;
    t += (long)ps[1].y + *ptrs[0] + (ptrs[1] == 0);
    t += sizeof g + sizeof s + sizeof k + sizeof ps + sizeof ptrs;
    // The same name in blocks one after the other shares its storage, zeroed each time.
    if (r % 2) {
      int q[4];
      t += q[2];
      q[2] = 9;
    } else {
      int q[4];
      t += q[2] + 1;
    }
  }
  printf("%ld %ld\n", t, walk(3));
  return 0;
}
