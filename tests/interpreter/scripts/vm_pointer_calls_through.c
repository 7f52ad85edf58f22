/*
 * Integrates, sorts and compares through function pointers handed to small helpers, adding up the
 * results for printing. The helpers receive both functions defined here and library ones such as
 * sin, sqrt, abs and strcmp, so the call inside simpson or order meets different targets from one
 * run to the next. The null op is passed last, once apply has run thirty times with real
 * functions.
 */
#include <stdio.h>
#include <math.h>
#include <stdlib.h>
/* Calls through pointers to functions, with parameters that point to scalars or to void:
   compiled functions, library functions that compiled code cannot call itself, and a
   pointer that designates no function, after other calls. */
#include <string.h>
typedef double (*fn)(double);
typedef int (*op)(int);
static double sq(double x) { return x * x; }
static double simpson(fn f, double a, double b, int n) {
    double h = (b - a) / n, s = f(a) + f(b);
    /* Interior weights must start and end with 4, which needs an even n; the callers pass 40, 10
       and 20. */
    for (int i = 1; i < n; i++) s += f(a + i * h) * (i % 2 ? 4 : 2);
    return s * h / 3;
}
static int twice(int x) { return 2 * x; }
typedef int (*scmp)(const char *, const char *);
typedef int (*vcmp)(const void *, const void *);
static int shorter(const char *a, const char *b) { return (int)strlen(a) - (int)strlen(b); }
static int ints(const void *a, const void *b) { return *(const int *)a - *(const int *)b; }
static void gsort(void *base, size_t n, size_t size, vcmp cmp) {
    /* Elements are swapped through tmp, so size must not exceed 16. */
    char *b = base, tmp[16];
    for (size_t i = 0; i + 1 < n; i++)
        for (size_t j = 0; j + 1 < n - i; j++)
            if (cmp(b + j * size, b + (j + 1) * size) > 0) {
                memcpy(tmp, b + j * size, size);
                memcpy(b + j * size, b + (j + 1) * size, size);
                memcpy(b + (j + 1) * size, tmp, size);
            }
}
static long order(scmp f, int k) {
    static const char *w[] = {"pomme", "kiwi", "banane"};
    const int c = f(w[k % 3], w[(k + 1) % 3]); return (c > 0) - (c < 0);  /* strcmp gives only a sign */
}
static int apply(op f, op g, int x) { return f(x) + g(x); }
int main(void) {
    double area = 0;
    for (int r = 0; r < 30; r++) area += simpson(sin, 0, 1 + r % 4, 40) + simpson(sq, 0, 1, 10) * simpson(sqrt, 1, 4, 20);
    printf("%.6f\n", area);
    long t = 0;
    /* x runs from -15 to 14: the doubled values add -30 and the absolute ones 225, leaving t at
       195. */
    for (int r = 0; r < 30; r++) t += apply(twice, abs, r - 15);
    printf("%ld\n", t);
    int v[20];
    /* 7 and 20 share no factor, so v holds 0 to 19 once each and sorting puts 0 first and 19 last. */
    for (int i = 0; i < 20; i++) v[i] = (i * 7) % 20;
    gsort(v, 20, sizeof v[0], ints);
    for (int r = 0; r < 30; r++) t += order(r % 2 ? strcmp : shorter, r) * 100 + v[r % 20];
    printf("%d %d %ld\n", v[0], v[19], t);
    op none = 0;
    printf("%d\n", apply(twice, none, 4));
    return 0;
}
