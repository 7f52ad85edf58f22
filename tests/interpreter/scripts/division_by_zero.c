/* Prints start, then divides 5 by a global holding zero. */
int zero = 0;
int main() {
  printf("start\n");
  printf("%d\n", 5 / zero);
  return 0;
}
