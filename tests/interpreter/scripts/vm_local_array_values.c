#include <stdio.h>
#include <string.h>
/* Local arrays with initial values in functions compiled whole: lists, {0}, texts into
   arrays of characters (sized or not), rows of a two-dimensional array with elements left
   out, bounds written with macro constants and enumerators, a const array, values that
   are not constants, an array passed on after its initial text, arrays of pointers. With
   -v, a function left to the interpreter is named. */
#define N 4
enum { SIZE = 3 };
int len(const char *s) {
  int n = 0;
  while (s[n]) n++;
  return n;
}
int lists(int i) {
  int v[3] = {1, 2, 3};
  int counts[26] = {0};
  for (int k = 0; k <= i; k++) counts[k]++;
  return v[i] + counts[i] + counts[25];
}
int texts(int i) {
  char word[16] = "bonjour";
  char tab[] = "abc\n";
  return word[i] + tab[i % 4] + (int)sizeof(tab);
}
int rows(int i) {
  int m[2][3] = {{1, 2, 3}, {4, 5}};
  int t[N + 1] = {9, 8, 7, 6, 5};
  const int w[] = {10, 20, 30};
  int u[SIZE * 2];
  u[5] = i;
  return m[i % 2][i % 3] + m[1][2] + t[N] + w[i % 3] + u[5];
}
double values(int i) {
  double d[3] = {0.5, 1.5, i * 2.0};
  int x = i;
  int e[3] = {x, x + 1, x * x};
  return d[i % 3] + e[2];
}
int passed(int i) {
  char buf[8] = "abc";
  buf[3] = 'a' + i;
  return len(buf) * 100 + (int)strlen(buf);
}
struct node { int v; struct node *next; };
const char *day(int j) {
  const char *names[] = {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"};
  return names[j % 7];
}
int chain(int i) {
  struct node a = {1, 0}, b = {2, 0};
  struct node *order[2] = {&a, &b};
  int *cells[3];
  int x = i;
  cells[i % 3] = &x;
  order[0]->next = order[1];
  return order[0]->next->v + order[i % 2]->v + *cells[i % 3] + day(i)[1];
}
int main() {
  long s = 0;
  double d = 0;
  for (int k = 0; k < 30; k++) {
    int i = k % 3;
    s += lists(i) + texts(i) + rows(i) + passed(i) + chain(i);
    d += values(i);
  }
  printf("%ld %.1f\n", s, d);
  return 0;
}
