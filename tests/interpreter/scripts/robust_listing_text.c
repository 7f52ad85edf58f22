/* The debugger's listing shows a char array's text only within the array, even when the
   array holds no terminating zero. */
char exact[3] = "xyz";
char after[8] = "tail";
char none[1] = "";

int main() {
  return 0;
}
