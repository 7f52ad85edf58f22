/* Pointers one element before blocks that were freed, kept in a global, a heap cell, a
   structure, an array and (copied byte by byte) at an odd place of a buffer, while 70,000
   more such pointers are made and dropped. None of the new pointers may carry what an old
   one carries (the top bytes of a pointer outside its block name its block), and an old
   pointer is still refused once a new block lies at its own block's address. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Fewer pointers where the interpreter runs with its sanitizers (SMALL_RUN): it hands out
   fewer tags there. */
#ifdef SMALL_RUN
#define MADE 5000
#else
#define MADE 70000
#endif

struct holder { int id; float *view; };

float *global;

unsigned long tagbits(float *p) {
  unsigned long bits;
  memcpy(&bits, &p, sizeof bits);
  return bits >> 47;
}

float *view_of_freed(void) {
  float *v = (float *)malloc(4 * sizeof(float)) - 1;
  free(v + 1);
  return v;
}

int main(void) {
  float **cell = malloc(sizeof *cell);
  struct holder h;
  float *array[3];
  char buffer[32];
  float *odd = view_of_freed(), *v = 0;
  unsigned long held[5], top;
  long same = 0;
  int k;
  global = view_of_freed();
  *cell = view_of_freed();
  h.view = view_of_freed();
  array[1] = view_of_freed();
  memcpy(buffer + 3, &odd, sizeof odd);
  held[0] = tagbits(global), held[1] = tagbits(*cell), held[2] = tagbits(h.view), held[3] = tagbits(array[1]);
  held[4] = tagbits(odd);
  odd = 0;
  for (k = 0; k < MADE || v + 1 != global + 1; k++) {
    v = (float *)malloc(4 * sizeof(float)) - 1;
    memcpy(&top, &v, sizeof top);
    top >>= 47;
    same += top == held[0] || top == held[1] || top == held[2] || top == held[3] || top == held[4];
    if (k < MADE - 1 || v + 1 != global + 1) free(v + 1);
  }
  printf("%ld new pointers carried an old one's top bytes\n", same);
  v[1] = 3;
  global[1] = 2;
  printf("not refused\n");
  return 0;
}
