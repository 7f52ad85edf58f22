/*
 * Mixes constants whose type follows from size, base and suffix with int operands, printing sums,
 * comparisons and hashes that depend on that type.
 */
#include <stdio.h>
/* integer constants of every size and suffix, in a compiled function and a loop */
static long long lcg(long long s) { return s * 6364136223846793005LL + 1442695040888963407LL; }
static unsigned long long fnv(const char *s) {
    unsigned long long h = 14695981039346656037ULL;
    /* The cast stops bytes above 127 from sign-extending into h; the product wraps modulo 2^64. */
    while (*s) { h ^= (unsigned char)*s++; h *= 1099511628211ULL; }
    return h;
}
static void table(int k) {
    printf("%d: %lld %llu %ld %lu\n", k, 2147483648 + k, 4294967295u + k, 0x7fffffffffffffff - k, 0xffffffffffffffff - k);
    printf("   %u %d %lld %llu\n", 0xffffffff + k, 0x7fffffff + k, -2147483648 + k, 18446744073709551615ull / (k + 2));
    /* The first two comparisons are unsigned: with k = 1 the sum wraps to 0, and -1 converts to
       4294967295, so both give 0. */
    printf("   %d %d %d %d\n", 0xffffffff + k > 0, -1 < 0xffffffff + k, 1000000000000 > k, 0x80000000 > k);
    printf("   %lld %llu\n", 5LL * k, 5llu << k);
}
int main(void) {
    long long s = 1;
    unsigned long long acc = 0;
    for (int i = 0; i < 1000; i++) { s = lcg(s); acc += (unsigned long long)s >> 40; acc ^= fnv("abc") * i; }
    printf("%lld %llu\n", s, acc);
    for (int k = 0; k < 3; k++) table(k);
    long long t = 0;
    for (int i = 0; i < 5; i++) t += 4000000000 * i - 07777777777777 + 0xFFFFFFFFF;
    printf("%lld\n", t);
    return 0;
}
