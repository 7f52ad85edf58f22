/* Compiled loops are kept and reused: by each call of their function (other locals), by
   recursive calls that reach them while they run (from nested loops, from a loop a macro
   expands), after a function they call is defined anew, and after the file holding them
   is unloaded and loaded again changed. Each prints what the interpreter prints. */
#include <stdio.h>

#define EACH(v, lo, hi) for (v = lo; v < hi; v++)

struct pt { int x, y; };

/* locals of every kind the loop reaches: scalars, an array, a structure, a pointer */
long mix(int n, int step) {
  int i, arr[6];
  struct pt p;
  long s = 0;
  int *q = &arr[2];
  p.x = n;
  p.y = step;
  for (i = 0; i < 6; i++) arr[i] = i * step;
  for (i = 0; i < n; i++) {
    int w = arr[i % 6] + p.x;
    s += w * p.y + *q;
  }
  return s;
}

/* The searches take optional arguments (never given): they run interpreted, and their
   loops compiled, so that each recursive call takes a copy of the running loop's code. */

/* recursion from inside two nested loops, a scalar declared in the inner one */
long paths(int r, int c, int n, ...) {
  int dr, dc;
  long s = 0;
  if (r == n && c == n) return 1;
  for (dr = 0; dr <= 1; dr++)
    for (dc = 0; dc <= 1; dc++) {
      int w = dr + dc;
      if (w == 1 && r + dr <= n && c + dc <= n) s += paths(r + dr, c + dc, n);
    }
  return s;
}

/* recursion from a loop a macro expands */
int perms(int depth, int n, int used, ...) {
  int v, total = 0;
  if (depth == n) return 1;
  EACH(v, 0, n) if (!(used & (1 << v))) total += perms(depth + 1, n, used | (1 << v));
  return total;
}

/* backtracking over a global board, the search called from a loop in a loop */
int board[8];
int queens(int r, int n) {
  int c, k, ok, total = 0;
  if (r == n) return 1;
  for (c = 0; c < n; c++) {
    ok = 1;
    for (k = 0; k < r; k++)
      if (board[k] == c || board[k] - c == r - k || c - board[k] == r - k) ok = 0;
    if (ok) {
      board[r] = c;
      total += queens(r + 1, n);
    }
  }
  return total;
}

int tw(int x) { return 2 * x; }
long total(int n) {
  long s = 0;
  int i;
  for (i = 0; i < n; i++) s += tw(i);
  return s;
}

int write_file(const char* name, const char* text) {
  FILE* f = fopen(name, "w");
  fputs(text, f);
  fclose(f);
  return 1;
}

int main() {
  long s = 0;
  int n, step, k;
  for (n = 0; n < 9; n++)
    for (step = 1; step < 4; step++) s = s * 3 % 1000003 + mix(n, step);
  printf("mix %ld\n", s);
  printf("paths %ld %ld %ld\n", paths(0, 0, 2), paths(0, 0, 4), paths(0, 0, 6));
  printf("perms %d %d\n", perms(0, 4, 0), perms(0, 5, 0));
  for (n = 4; n <= 6; n++) printf("queens %d: %d\n", n, queens(0, n));

  /* a function the loop calls is defined anew */
  printf("total %ld %ld\n", total(10), total(10));
  G__load_text("int tw(int x) { return 3 * x; }");
  printf("total %ld %ld\n", total(10), total(10));

  /* the same loop at the same place of a file loaded again, its variable of another type */
  for (k = 0; k < 2; k++) {
    write_file("part.c", k == 0 ? "int      K = 3;\nlong part(int n) { long s = 0; int i; for (i = 0; i < n; i++) s += i * K; return s; }\n"
                                : "double K = 2.5;\nlong part(int n) { long s = 0; int i; for (i = 0; i < n; i++) s += i * K; return s; }\n");
    G__loadfile("part.c");
    printf("part %d %d\n", G__exec_text("part(10)"), G__exec_text("part(10)"));
    printf("text %d\n", G__exec_text("{ long s = 0; int i; for (i = 0; i < 10; i++) s += i * K; return s; }"));
    G__unloadfile("part.c");
  }
  return 0;
}
