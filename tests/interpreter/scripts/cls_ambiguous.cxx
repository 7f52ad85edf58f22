/*
 * A double converts equally well to float and char, so the call is ambiguous.
 */
#include <stdio.h>
void h(float x) { printf("float\n"); }
void h(char x) { printf("char\n"); }
int main() { h(1.5); printf("never\n"); return 0; }
