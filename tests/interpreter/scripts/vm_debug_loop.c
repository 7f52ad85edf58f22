/* The first call runs its loop compiled, and square compiled whole. The second call stops
   at a line inside the loop on each pass ("c 9"), steps into square and back, and shows
   the current values: the same at every optimisation level. */
int square(int v) { return v * v; }
int run(int n)
{
  int i, sum = 0;
  for (i = 0; i < n; i++) {
    sum += square(i);
    sum -= i;
  }
  return sum;
}
int main()
{
  int first = run(50);
  int second = run(4);
  return first + second > 0 ? 0 : 1;
}
