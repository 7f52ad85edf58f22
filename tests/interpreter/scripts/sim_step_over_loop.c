/* "S" on the last statement of a loop body stops at the body again: the call in the loop's
   condition, tested between the two, runs without a pause. */
int k;
int g(int v) { return v + 1; }
int main()
{
  while (g(k) < 100) {
    k = g(k);
  }
  return 0;
}
