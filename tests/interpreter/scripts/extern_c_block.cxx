// The usual header pattern for C linkage read in C++: the block opened after a taken
// "#ifdef __cplusplus" is closed by the one that follows its declarations.
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif
int triple(int x);
extern int counter;
#ifdef __cplusplus
}
#endif

#if defined(__cplusplus)
int cplusplus = 1;
#else
int cplusplus = 0;
#endif

int counter = 2;
int triple(int x) { return 3 * x + counter; }

int main() {
  printf("%d %d\n", triple(4), cplusplus);
  return 0;
}
