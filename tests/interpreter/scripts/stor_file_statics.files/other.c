/* The second file of the file-static test: a cnt and a helper of its own. */
static int cnt;
static int helper(void) { return 2; }
int othercnt(void) { return cnt; }
int otherhelper(void) { return helper(); }
void otherset(int v) { cnt = v; }
int (*otherhelperp(void))(void) { return helper; }
