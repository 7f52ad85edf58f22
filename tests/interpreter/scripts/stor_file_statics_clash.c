/* Names defined twice across files, each way: a file's static is its own, and the
   program's variable or function is the one of the file that defines it globally. */
#include <stdio.h>
extern int x;
extern int y;
int f(void);
int g(void);
int first_x(void), first_y(void), first_f(void), first_g(void), first_z(void);
int second_x(void), second_y(void), second_f(void), second_g(void), second_z(void);

int main(void) {
  printf("main  %d %d %d %d\n", x, y, f(), g());
  printf("first %d %d %d %d %d\n", first_x(), first_y(), first_f(), first_g(), first_z());
  printf("second %d %d %d %d %d\n", second_x(), second_y(), second_f(), second_g(), second_z());
  x = 11;
  y = 601;
  printf("after %d %d %d %d\n", first_x(), second_x(), first_y(), second_y());
  return 0;
}
