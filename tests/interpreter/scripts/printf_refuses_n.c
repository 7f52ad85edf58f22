/* In standard C, %n stores the count printed so far, here 3. */
int main() {
  int n = 0;
  printf("abc%n\n", &n);
  return 0;
}
