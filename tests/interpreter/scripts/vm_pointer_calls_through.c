#include <stdio.h>
#include <math.h>
#include <stdlib.h>
/* Calls through pointers to functions that compiled code cannot call itself: library
   functions, and a pointer that designates no function, after other calls. */
typedef double (*fn)(double);
typedef int (*op)(int);
static double sq(double x) { return x * x; }
static double simpson(fn f, double a, double b, int n) {
    double h = (b - a) / n, s = f(a) + f(b);
    for (int i = 1; i < n; i++) s += f(a + i * h) * (i % 2 ? 4 : 2);
    return s * h / 3;
}
static int twice(int x) { return 2 * x; }
static int apply(op f, op g, int x) { return f(x) + g(x); }
int main(void) {
    double area = 0;
    for (int r = 0; r < 30; r++) area += simpson(sin, 0, 1 + r % 4, 40) + simpson(sq, 0, 1, 10) * simpson(sqrt, 1, 4, 20);
    printf("%.6f\n", area);
    long t = 0;
    for (int r = 0; r < 30; r++) t += apply(twice, abs, r - 15);
    printf("%ld\n", t);
    op none = 0;
    printf("%d\n", apply(twice, none, 4));
    return 0;
}
