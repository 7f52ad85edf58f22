int main() {
  int a = 1;
  printf("%d\n", a);
