int main() {
  int a = 1;
  printf("never closed
    , a);
  return 0;
}
