// Allocation tracking with reference counts (security bit 0x80): an object goes when its
// last pointer lets it go; delete nulls every pointer to it; the end collects the rest.
#include <stdio.h>
#include <stdlib.h>
class T {
 public:
  int id;
  T* next;
  T(int i) { id = i; next = 0; printf("T%d ", id); }
  ~T() { printf("~T%d ", id); }
};
T* make(int i) {
  T* p = new T(i);
  return p;  // the local goes, the result keeps the object
}
void scope() {
  T* a = new T(1);
  printf("in ");
}
int main() {
  T* p = new T(0);
  p = 0;
  printf("after\n");
  scope();
  printf("out\n");
  T* b = make(2);
  printf("got %d\n", b->id);
  T* q = new T(3);
  T* r = q;
  delete q;
  printf("%d %d\n", q == 0, r == 0);
  T* head = new T(4);
  head->next = new T(5);
  head = 0;  // the member pointer goes with its object
  printf("\n");
  T** rows = (T**)malloc(sizeof(T*));
  rows[0] = new T(6);
  rows = (T**)realloc(rows, 4 * sizeof(T*));
  printf("moved %d\n", rows[0]->id);
  free(rows);
  printf("\n");
  // Resized where it lies: the block keeps its pointer, the slot cut off lets T9 go.
  T** pair = (T**)malloc(sizeof(T*));
  pair[0] = new T(8);
  pair = (T**)realloc(pair, 2 * sizeof(T*));
  pair[1] = new T(9);
  pair = (T**)realloc(pair, sizeof(T*));
  printf("kept %d\n", pair[0]->id);
  pair = 0;
  printf("\n");
  new T(7);
  printf("end\n");
  return 0;
}
