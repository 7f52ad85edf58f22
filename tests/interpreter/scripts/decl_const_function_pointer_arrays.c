#include <stdio.h>
/* Arrays of pointers to functions declared with the pointers const, their bound left to
   the initialiser or written, global and local, and arrays of plain pointers whose
   declarator stands in parentheses. */
static long add(long a, long b) { return a + b; }
static long sub(long a, long b) { return a - b; }
static long mul(long a, long b) { return a * b; }

static long (*const ops[])(long, long) = {add, sub, mul};
long (*const pair[2])(long, long) = {sub, add};
static long (*open_ops[])(long, long) = {mul, add};

static long fold(long x, int n) {
    for (int i = 0; i < n; i++) x = ops[i % 3](x, i + 1) % 1000003;
    return x;
}

int main(void) {
    static int (*const mods[])(int) = {0};
    long (*const local[])(long, long) = {mul, sub, add, add};
    int (*cells[])[2] = {0, 0};
    int values[] = {4, 5, 6};
    int *(ptrs[]) = {&values[2], &values[0], &values[1]};
    long t = 0;
    for (int i = 0; i < 40; i++) t += local[i % 4](i, 3) + pair[i % 2](t % 7, i) + open_ops[i % 2](i, 2);
    printf("%ld %ld\n", fold(1, 50), t);
    printf("%zu %zu %zu %zu\n", sizeof ops / sizeof ops[0], sizeof pair / sizeof pair[0],
           sizeof local / sizeof local[0], sizeof open_ops / sizeof open_ops[0]);
    printf("%d %d %d\n", mods[0] == 0, cells[1] == 0, *ptrs[0] + *ptrs[1] * 10 + *ptrs[2] * 100);
    return 0;
}
