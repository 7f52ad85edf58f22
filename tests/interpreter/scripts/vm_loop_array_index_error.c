#include <stdio.h>
/* An array declared in a compiled loop's body is indexed past its bound: the same report,
   line and exit code as interpreted. */
int main() {
  long sum = 0;
  for (int i = 0; i < 6; i++) {
    int grid[2][3] = {{i, 1, 2}, {3}};
    grid[1][2] = i;
    sum += grid[i / 2][i % 3];
    printf("%d %ld\n", i, sum);
  }
  printf("end %ld\n", sum);
  return 0;
}
