/* A structure initialised from one in a freed block: the read is refused, as an
   assignment's is, instead of copying memory that is no longer the script's. */
#include <stdio.h>
#include <stdlib.h>
typedef struct { char name[16]; int grade; } Student;
int main(void) {
  Student *p = malloc(sizeof *p);
  Student kept;
  p->grade = 5;
  kept = *p;
  printf("%d\n", kept.grade);
  fflush(stdout);
  free(p);
  Student t = *p;
  printf("%d\n", t.grade);
  return 0;
}
