#include <stdio.h>
/* Array members of structures held in a function's frame (a parameter passed by value, a
   local, an element of a local array of them), indexed without their address taken. */
struct poly { int n; double c[6]; };
struct pair { struct poly a; short w[3]; };
static double eval(struct poly p, double x) {
    double y = 0;
    for (int i = p.n - 1; i >= 0; i--) y = y * x + p.c[i];
    p.c[0] = 99;  /* the caller's copy is not changed */
    return y;
}
static double twice(struct poly p) {
    struct pair q;
    q.a = p;
    for (int i = 0; i < 3; i++) q.w[i] = (short)(i * 1000);
    struct poly arr[2];
    arr[1] = p;
    arr[1].c[2] += q.w[2];
    q.a.c[q.a.n - 1] *= 2;
    return q.a.c[q.a.n - 1] + arr[1].c[2] + q.w[1];
}
static double past(struct poly p, int k) { return p.c[k]; }
int main(void) {
    struct poly p = {4, {1, -2, 0.5, 3, 7, 8}};
    double s = 0;
    for (int k = 0; k < 100; k++) s += eval(p, (k % 10) / 5.0) + twice(p);
    printf("%.3f %g\n", s, p.c[0]);
    for (int k = 4; k < 8; k++) printf("%g\n", past(p, k));
    return 0;
}
