/*
 * Changes callers' pointers through reference parameters and returned references, then prints
 * values that would differ if only a copy had changed. main builds and frees a matrix, exchanges
 * name lists and redirects pointers of one to three levels. Later steps reuse earlier results: ip
 * feeds holder, and the swapped a ends up in n.list.
 */
#include <stdio.h>
#include <string.h>
// References to pointers of one, two and three levels, of scalars and of classes: the
// function changes the caller's pointer; a function returning one gives the pointer itself.
void alloc2(int**& m, int rows, int cols) {
  m = new int*[rows];
  for (int i = 0; i < rows; i++) {
    m[i] = new int[cols];
    for (int j = 0; j < cols; j++) m[i][j] = i * 10 + j;
  }
}
// Rows go before the array that holds their addresses, and rows must match the count given to
// alloc2. The caller's pointer is then cleared, but other copies, such as keep in main, still hold
// the old address and must not be dereferenced.
void free2(int**& m, int rows) {
  for (int i = 0; i < rows; i++) delete[] m[i];
  delete[] m;
  m = 0;
}
void swapnames(char**& a, char**& b) {
  char** t = a;
  a = b;
  b = t;
}
void advance(double*& p) { p++; }
// After the rebinding, **p is the caller's px, so px becomes null while x keeps its 5.
void third(int***& p, int*** to) { p = to; **p = 0; }
struct Pt { int x, y; };
// list is redirected before the store, so p2.x becomes 99 and p1.x stays 1.
void pick(Pt**& list, Pt** other) { list = other; list[0]->x = 99; }
typedef int* IP;
void viaTypedef(IP*& p, IP* to) { p = to; }
// take hands the pointer over and leaves d null, so only the receiver still has it.
struct M { int** d; void take(int**& out) { out = d; d = 0; } };
template <class T> void reset(T*& p) { p = 0; }
int** shared = 0;
int**& sharedSlot() { return shared; }
int* single = 0;
int*& singleSlot() { return single; }
struct Names { char** list; char**& ref() { return list; } };
void grow(Pt*& p) { p = new Pt; p->x = 7; p->y = 8; }
// The overload is chosen by pointer depth: r0 comes here and prints 1, while r goes to the
// two-level version and prints 4.
void which(int*& p) { printf("one level %d\n", *p); p = 0; }
void which(int**& m) { printf("two levels %d\n", m[1][1]); m = 0; }
int main() {
  int** m = 0;
  alloc2(m, 3, 4);
  printf("%d %d %d\n", m[0][0], m[1][2], m[2][3]);
  int** keep = m;
  free2(m, 3);
  printf("%s %s\n", m == 0 ? "null" : "set", keep != 0 ? "kept" : "lost");

  char* one[] = {(char*)"un", (char*)"deux"};
  char* two[] = {(char*)"trois", (char*)"quatre"};
  char** a = one;
  char** b = two;
  swapnames(a, b);
  printf("%s %s %s %s\n", a[0], a[1], b[0], b[1]);

  double d[3] = {1.5, 2.5, 3.5};
  double* pd = d;
  advance(pd);
  advance(pd);
  printf("%g\n", *pd);

  int x = 5;
  int* px = &x;
  int** ppx = &px;
  int*** q = 0;
  third(q, &ppx);
  printf("%d %d\n", x, q == &ppx);

  Pt p1 = {1, 2}, p2 = {3, 4};
  Pt* l1[1] = {&p1};
  Pt* l2[1] = {&p2};
  Pt** list = l1;
  pick(list, l2);
  printf("%d %d %d\n", list[0]->x, p1.x, p2.x);

  Pt* np = 0;
  grow(np);
  printf("%d %d\n", np->x, np->y);
  // grow allocated this object, and the caller has to release it.
  delete np;

  int row0[2] = {1, 2}, row1[2] = {3, 4};
  int* rows[2] = {row0, row1};
  int** r = rows;
  int* r0 = row0;
  which(r);
  which(r0);
  printf("%s %s\n", r == 0 ? "null" : "set", r0 == 0 ? "null" : "set");

  int y = 4;
  IP ips[1] = {&y};
  IP* ip = 0;
  viaTypedef(ip, ips);
  M holder;
  holder.d = ip;
  int** got = 0;
  holder.take(got);
  printf("%d %d\n", *got[0], holder.d == 0);
  reset(got);
  printf("%s\n", got == 0 ? "null" : "set");

  sharedSlot() = ips;
  singleSlot() = &y;
  int**& alias = sharedSlot();
  printf("%d %d %d\n", shared[0][0], *single, alias == ips);
  // alias refers to shared itself, so this clears the global.
  alias = 0;
  Names n;
  n.list = 0;
  n.ref() = a;
  printf("%s %s %s\n", shared == 0 ? "null" : "set", n.list[0], n.ref()[1]);
  return 0;
}
