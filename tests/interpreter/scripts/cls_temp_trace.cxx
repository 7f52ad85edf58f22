#include <stdio.h>
// Traced run: a temporary returned by value ends with its statement, and the trace says so.
struct T { int v; T(int a) { v = a; } T(const T& o) { v = o.v; } ~T() { printf("~T %d\n", v); } };
T mk() { return T(3); }
int main() { printf("v=%d\n", mk().v); printf("end\n"); return 0; }
