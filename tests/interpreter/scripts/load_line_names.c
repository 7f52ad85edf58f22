/* A line directive with a file name: later messages name that file and count from there. */
int zero = 0;
#line 40 "autre.c"
int divise(int a)
{
  return a / zero;
}
int main()
{
  printf("avant\n");
  printf("%d\n", divise(3));
  return 0;
}
