/* Exercises name lookup in an expression where a is declared locally and b is not. */
int main() {
  int a = 2;
  printf("%d\n", a + b);
  return 0;
}
