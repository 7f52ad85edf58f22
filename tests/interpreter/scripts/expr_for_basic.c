/* Prints 0, 1 and 2; the test fails at i = 3. */
int main() {
  int i;
  for (i = 0; i < 3; i++) printf("%d\n", i);
  return 0;
}
