/* An array whose element count does not fit the bounds table (each bound alone is
   accepted) is refused as a limit instead of overflowing the size computation. */
int small[4][4];
int huge[2147483647][2147483647];
int main() {
  return 0;
}
