/* The second file of the debugger's file-static test. */
static int cnt = 7;
static int helper(void) { return 2; }

int othercnt(void)
{
  return cnt + helper();
}
