/* A cast to a pointer to a typedef'd structure keeps the structure: members are read
   through ->, * and [] on the cast (the qsort comparator idiom), also for a typedef of a
   pointer, and a cast to a typedef'd enumeration gives the value. */
#include <stdio.h>
#include <stdlib.h>

typedef struct { char name[8]; int age; } T;
typedef T* TP;
typedef enum { LOW = 1, MID, HIGH } Level;

int byAge(const void* a, const void* b) { return ((const T*)a)->age - ((const T*)b)->age; }

int main(void) {
  T t[3] = {{"bob", 42}, {"al", 7}, {"cy", 19}};
  void* p = t;
  int i;
  printf("%d %d %d %d\n", ((T*)p)->age, (*(T*)p).age, ((T*)p)[1].age, ((TP)p)[2].age);
  qsort(t, 3, sizeof(T), byAge);
  for (i = 0; i < 3; ++i) printf("%s ", ((T*)p)[i].name);
  printf("%d %d\n", (int)(Level)3, (int)sizeof(T));
  return 0;
}
