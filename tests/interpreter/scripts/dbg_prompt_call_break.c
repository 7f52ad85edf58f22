/* A function called from a block typed at the prompt stops at its break point; once it
   returns, the prompt works in the frame it paused in, and the run goes on. */
int f(int a) {
  int b = a * 2;
  return b;
}
int main() {
  int x = 1;
  x = f(x);
  printf("%d\n", x);
  return 0;
}
