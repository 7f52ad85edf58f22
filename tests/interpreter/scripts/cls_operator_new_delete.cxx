// Allocation operators of the script: a class's own operator new and delete (also for its
// derived classes), and global ones for everything else, called by new and delete.
#include <stdio.h>
#include <stdlib.h>

int globalNews = 0, globalDeletes = 0;
// Counts single-object allocations that have no class-specific operator; Pooled and Bigger objects
// do not pass through here.
void* operator new(size_t n) { globalNews++; return malloc(n); }
void operator delete(void* p) { globalDeletes++; free(p); }
void* operator new[](size_t n) { printf("global new[] %d\n", (int)n); return malloc(n); }
void operator delete[](void* p) { printf("global delete[]\n"); free(p); }

class Pooled {
 public:
  int v;
  Pooled(int x) : v(x) { printf("build %d\n", v); }
  virtual ~Pooled() { printf("drop %d\n", v); }
  void* operator new(size_t n);
  // Only lowers the index, so slots work as a stack: objects must be deleted in the reverse order
  // of their creation.
  void operator delete(void* p) { printf("back to the pool\n"); used--; }
  static char pool[4][64];
  static int used;
};
char Pooled::pool[4][64];
int Pooled::used = 0;
// Runs before the constructor, with n as the size of the class being created, so a Bigger asks for
// its own larger size. At most four objects can live at once.
void* Pooled::operator new(size_t n) {
  printf("from the pool, %s\n", n <= 64 ? "fits" : "too big");
  return pool[used++];
}

class Bigger : public Pooled {
 public:
  double extra;
  Bigger(int x) : Pooled(x), extra(0.5) {}
  ~Bigger() { printf("drop bigger\n"); }
};

int main() {
  Pooled* a = new Pooled(1);
  Pooled* b = new Bigger(2);
  printf("in the pool: %d %d, used %d\n", (char*)a == Pooled::pool[0], (char*)b == Pooled::pool[1], Pooled::used);
  // The virtual destructor makes this print drop bigger, then drop 2, and only then return the
  // slot.
  delete b;
  delete a;
  printf("used %d\n", Pooled::used);
  int* n = new int(7);
  double* d = new double;
  *d = 1.5;
  printf("%d %g, global news %d\n", *n, *d, globalNews);
  delete n;
  delete d;
  printf("global deletes %d\n", globalDeletes);
  int* row = new int[4];
  for (int i = 0; i < 4; i++) row[i] = i * i;
  printf("%d\n", row[3]);
  delete[] row;
  int* none = 0;
  // Destroys nothing; the standard leaves unspecified whether operator delete is called for a null
  // pointer.
  delete none;
  printf("global deletes %d\n", globalDeletes);
  return 0;
}
