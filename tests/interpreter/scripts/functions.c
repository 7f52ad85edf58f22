/* Globals, locals, parameters, calls, recursion through ?:, return values converted to
   the declared type. */
int counter = 10;
double half(int n) { return n / 2.0; }
int fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }
int bump(int by) {
  int before = counter;
  counter += by;
  return before;
}
char letter(int code) { return code; }
long big() { return 2147483647L + 1; }
int main() {
  int a = 6, b = 7;
  int product = a * b;
  printf("%d %g %d\n", product, half(5), fact(10));
  int before = bump(5);  /* the order in which arguments are evaluated is unspecified */
  printf("%d %d\n", before, counter);
  printf("%c %ld %d\n", letter(66 + 256), big(), (int)3.9);
  unsigned int u = 0;
  u = u - 1;
  printf("%u %d %d\n", u, 7 / 2, -7 % 3);
  return fact(4) - 20;
}
