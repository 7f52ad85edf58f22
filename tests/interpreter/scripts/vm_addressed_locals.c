#include <stdio.h>
#include <string.h>
/* Locals and parameters whose address is taken, and arrays passed on, in functions compiled
   whole: each case prints what it computes. */
struct pair {
  int a;
  double b;
};
struct node {
  int key;
  struct node *next;
};
int counter[3];
static char banner[8] = "abc";

void bump(int *n) { (*n)++; }
void scale(double *d, int k) { *d *= k; }
void setpair(struct pair *p, int a) {
  p->a = a;
  p->b = a / 4.0;
}
int sum(const int *v, int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) s += v[i];
  return s;
}
void fill(char *s, int n, char c) {
  int i;
  for (i = 0; i < n; i++) s[i] = c + i;
  s[n] = 0;
}
long text(const char *s) {
  long h = 0;
  while (*s) h = h * 31 + *s++;
  return h;
}
/* &parameter, kept in a pointer to pointer that walks a list */
int append(struct node *head, struct node *fresh) {
  struct node **p = &head;
  int steps = 0;
  while (*p) {
    p = &(*p)->next;
    steps++;
  }
  *p = fresh;
  return steps;
}
int scalars(int x) {
  int y = 5, *py = &y;
  char c = 'a';
  short s = -3;
  unsigned u = 7;
  double d = 1.5;
  bump(&x);
  bump(&y);
  *py += 10;
  bump((int *)&u);
  scale(&d, 3);
  *&c = 'z';
  { short *ps = &s; *ps *= 2; }
  return x * 1000 + y * 10 + (c == 'z') + s + (int)u + (int)d;
}
int members(int k) {
  struct pair q = {1, 2.0};
  int arr[4];
  int i;
  setpair(&q, k);
  bump(&q.a);
  for (i = 0; i < 4; i++) arr[i] = i * k;
  bump(&arr[2]);
  scale(&q.b, 2);
  return q.a * 100 + (int)q.b + arr[2] + sum(arr, 4);
}
long arrays(int n) {
  char line[9];
  int nums[3][2];
  static int kept[4] = {1, 2, 3, 4};
  int i, j;
  long total;
  fill(line, n, 'a');
  for (i = 0; i < 3; i++)
    for (j = 0; j < 2; j++) nums[i][j] = i + j;
  fill(banner, 3, 'x');
  counter[n % 3] += n;
  total = text(line) + strlen(line);
  total += sum(nums[1], 2);
  total += sum(&nums[2][0], 2);
  total += sum(kept, 4) + text(banner);
  return total + sum(counter, 3);
}
/* a loop whose body takes the address of a variable of its function */
int looped(int n) {
  int total = 0, k;
  for (k = 0; k < n; k++) {
    int v = k;
    bump(&v);
    bump(&total);
    total += v;
  }
  return total;
}
/* a structure parameter and a local structure copied whole, their addresses taken */
struct pair moved(struct pair p) {
  struct pair r;
  setpair(&p, p.a + 10);
  r = p;
  bump(&r.a);
  scale(&r.b, 3);
  return r;
}
/* the array members of a local structure passed on */
struct rec {
  int n;
  char name[8];
  int vals[3];
};
long record(int k) {
  struct rec r;
  int i;
  r.n = k;
  for (i = 0; i < 3; i++) r.vals[i] = i * k;
  fill(r.name, k, 'p');
  return sum(r.vals, 3) * 1000 + text(r.name) + r.n;
}
/* increments of such locals inside expressions, at their own widths */
long steps(char c, unsigned u) {
  static int table[6] = {1, 2, 3, 4, 5, 6};
  int k = 0, t = 0;
  double d = 1.5;
  char *pc = &c;
  bump(&k);
  bump((int *)&u);
  t = table[k++];
  t += table[++k];
  t += table[k--] * 10;
  t += table[--k] * 100;
  t += c++;
  t += ++c + *pc;
  t += (int)d++;
  t += (int)++d;
  t += u--;
  t += --u;
  return t * 10 + k + (long)*&d;
}
int recurse(int depth, int *seen) {
  int mine = depth;
  bump(seen);
  if (depth > 0) {
    int below = recurse(depth - 1, &mine);
    mine += below;
  }
  return mine;
}
int main() {
  struct node a = {1, NULL}, b = {2, NULL}, c = {3, NULL};
  int i, seen = 0, r;
  r = append(&a, &b);
  printf("append %d", r);
  r = append(&a, &c);
  printf(" %d %d %d %d\n", r, a.next->key, a.next->next->key, a.next->next->next == NULL);
  for (i = 0; i < 3; i++) {
    printf("scalars %d", scalars(i));
    printf(" members %d", members(i + 2));
    printf(" arrays %ld", arrays(i + 3));
    printf(" looped %d\n", looped(i + 4));
  }
  printf("steps %ld %ld\n", steps(120, 0), steps(-3, 4294967295u));
  for (i = 0; i < 2; i++) {
    struct pair m, q = {i, 0.5};
    m = moved(q);
    printf("moved %d %g %d record %ld\n", m.a, m.b, q.a, record(i + 2));
  }
  r = recurse(6, &seen);
  printf("recurse %d %d\n", r, seen);
  return 0;
}
