#include <stdio.h>
/* Functions entered again while one of their loops runs (recursion from the loop's body),
   and macros that stand for statements inside loops: compiled or not, each prints what
   the interpreter prints. */
#define SWAP(a, b) {int t = a; a = b; b = t;}
#define CLAMP(v) if ((v) > 5) (v) = 5
#define TWICE(s) s; s
#define EACH(k, n) for (k = 0; k < n; k++)

int used[8];
int perm[8];
int count, firstsum;

/* backtracking: the loop calls the function between t[x]++ and t[x]-- */
void go(int n, int k) {
  int x;
  if (n == k) {
    count++;
    if (count == 1) for (x = 0; x < k; x++) firstsum = firstsum * 10 + perm[x];
    return;
  }
  for (x = 0; x < k; x++) {
    if (used[x]) continue;
    used[x]++;
    perm[n] = x;
    go(n + 1, k);
    used[x]--;
  }
}

/* recursion from inside nested loops, with a scalar declared in the inner loop */
long grid(int depth) {
  int i, j;
  long s = 0;
  if (depth == 0) return 1;
  for (i = 0; i < 3; i++)
    for (j = 0; j < 2; j++) {
      int w = i * 2 + j;
      s += grid(depth - 1) * (w + 1);
      s += w;
    }
  return s;
}

/* loops in mutually recursive functions */
int odd(int n);
int even(int n) {
  int i, s = 0;
  if (n == 0) return 1;
  for (i = 0; i < 2; i++) s += odd(n - 1) + i;
  return s;
}
int odd(int n) {
  int i, s = 0;
  if (n == 0) return 0;
  for (i = 0; i < 2; i++) s += even(n - 1) * (i + 1);
  return s;
}

/* goto out of a loop that recursion entered */
int found;
int search(int depth, int target) {
  int i;
  if (depth == 3) return 0;
  for (i = 0; i < 4; i++) {
    if (depth * 4 + i == target) goto hit;
    if (search(depth + 1, target)) goto hit;
  }
  return 0;
hit:
  found = found * 100 + depth * 10 + i;
  return 1;
}

/* a frame of its own for each call: the loop's variable keeps its value across the call */
int sumdown(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) s += sumdown(i) + i;
  return s;
}

int main() {
  int a[8] = {5, 3, 9, 1, 7, 2, 8, 6};
  int i, j, k, n = 0;
  go(0, 5);
  printf("go %d %d\n", count, firstsum);
  printf("grid %ld %ld\n", grid(1), grid(3));
  printf("even %d %d odd %d\n", even(4), even(7), odd(6));
  printf("search %d ", search(0, 9));
  printf("%d\n", found);
  printf("sumdown %d %d\n", sumdown(5), sumdown(8));
  /* macros standing for statements */
  for (i = 0; i < 8; i++)
    for (j = 0; j + 1 < 8 - i; j++)
      if (a[j] > a[j + 1]) SWAP(a[j], a[j + 1]);
  for (i = 0; i < 8; i++) printf("%d ", a[i]);
  printf("\n");
  for (i = 0; i < 8; i++) { CLAMP(a[i]); printf("%d ", a[i]); }
  printf("\n");
  for (i = 0; i < 3; i++) { TWICE(n++); }
  EACH(k, 4) n += k;
  for (i = 0; i < 2; i++) EACH(k, 3) n += 10;
  printf("n %d\n", n);
  return 0;
}
