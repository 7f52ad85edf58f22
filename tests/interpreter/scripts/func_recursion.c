/* Recursion: plain, mutual (with a prototype first), through pointer arguments, and a
   result converted to the declared return type. */
#include <stdio.h>

int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

int is_odd(int n);
/* The two functions count n down to 0 in turns, so n must not be negative. */
int is_even(int n) { return n == 0 ? 1 : is_odd(n - 1); }
int is_odd(int n) { return n == 0 ? 0 : is_even(n - 1); }

/* The recursive result is a long, so the product is computed as long; fact(20) would not fit a
   32-bit int. */
long fact(int n) { return n <= 1 ? 1L : n * fact(n - 1); }

/* The pair (1071, 462) goes to (462, 147), (147, 21) and (21, 0), giving 21. */
int gcd(int a, int b) { return b == 0 ? a : gcd(b, a % b); }

/* Counts 2^n - 1 moves, 31 for five disks. Disk 3 is moved once in each of the four calls with n
   == 3, so its line is printed four times. */
void hanoi(int n, char from, char to, char via, int* moves) {
  if (n == 0) return;
  hanoi(n - 1, from, via, to, moves);
  *moves = *moves + 1;
  if (n == 3) printf("disk 3 %c->%c\n", from, to);
  hanoi(n - 1, via, to, from, moves);
}

int ackermann(int m, int n) {
  if (m == 0) return n + 1;
  if (n == 0) return ackermann(m - 1, 1);
  return ackermann(m - 1, ackermann(m, n - 1));
}

/* Only the last decimal digit is kept: 7 + 256 = 263 gives '3'. */
char digit(int v) { return '0' + v % 10; }
double half(int v) { return v / 2.0; }

int main() {
  int moves = 0;
  printf("fib: %d %d %d\n", fib(0), fib(10), fib(20));
  printf("even/odd: %d %d %d %d\n", is_even(10), is_odd(10), is_even(7), is_odd(7));
  printf("fact: %ld %ld\n", fact(10), fact(20));
  printf("gcd: %d %d\n", gcd(1071, 462), gcd(17, 5));
  hanoi(5, 'A', 'C', 'B', &moves);
  printf("hanoi moves: %d\n", moves);
  printf("ackermann(2,3)=%d\n", ackermann(2, 3));
  printf("%c %c %g\n", digit(1234), digit(7 + 256), half(7));
  return 0;
}
