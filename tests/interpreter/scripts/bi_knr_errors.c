/*
 * Old-style function f declares c, which its parameter list lacks.
 */
#include <stdio.h>
int f(a, b) int a; int c; { return a; }
int main() { printf("%d\n", f(1,2)); return 0; }
