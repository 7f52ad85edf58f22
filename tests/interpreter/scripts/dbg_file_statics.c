/* The debugger sees the file statics of the file where the program stands: the listing
   names their file, and a name at the prompt is the one of that file. */
static int cnt = 100;
static int helper(void) { return 1; }
int othercnt(void);

int main()
{
  int k = cnt;
  k = othercnt();
  return k - 9;
}
