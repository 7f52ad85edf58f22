/* A function called from the debugger's prompt and stepped into ends before the next
   command: the debugger then views the caller's frame, not the released one. */
int f(int a) {
  return a;
}
int main() {
  int x;
  x = 1;
  return 0;
}
