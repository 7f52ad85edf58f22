/*
 * Runs a series of small workloads one after another: a sudoku solver, a longest common
 * subsequence, permutations, 4 by 4 matrix products and word splitting. The solver works in grid
 * and lcs in dp, both shared tables that are filled again on each use. One line of results at the
 * end covers them all.
 */
#include <stdio.h>
#include <string.h>
#define N 9
#define MAX(a, b) ((a) > (b) ? (a) : (b))
/* The do-while makes the block a single statement, so a semicolon can follow it anywhere. */
#define SWAP(x, y) do { char t_ = (x); (x) = (y); (y) = t_; } while (0)
static int grid[N][N];
static int dp[101][101];
static int ok(int r, int c, int v) {
  for (int i = 0; i < N; i++) if (grid[r][i] == v || grid[i][c] == v) return 0;
  /* Rounds down to the corner of the 3 by 3 box: row 7 gives 7 / 3 * 3 = 6. */
  int br = r / 3 * 3, bc = c / 3 * 3;
  for (int i = br; i < br + 3; i++) for (int j = bc; j < bc + 3; j++) if (grid[i][j] == v) return 0;
  return 1;
}
static int solve(int pos) {
  if (pos == N * N) return 1;
  int r = pos / N, c = pos % N;
  if (grid[r][c]) return solve(pos + 1);
  for (int v = 1; v <= 9; v++)
    if (ok(r, c, v)) { grid[r][c] = v; if (solve(pos + 1)) return 1; grid[r][c] = 0; }
  return 0;
}
/* dp has 101 rows and columns, so each text may have at most 100 characters. */
static int lcs(const char *a, const char *b) {
  int n = strlen(a), m = strlen(b);
  for (int i = 0; i <= n; i++) for (int j = 0; j <= m; j++)
    dp[i][j] = i == 0 || j == 0 ? 0 : a[i - 1] == b[j - 1] ? dp[i - 1][j - 1] + 1 : MAX(dp[i - 1][j], dp[i][j - 1]);
  return dp[n][m];
}
static long perms;
static void permute(char *s, int k, int n) {
  if (k == n) { perms += s[0]; return; }
  /* The second swap restores s, so each turn of the loop starts from the same order. */
  for (int i = k; i < n; i++) { SWAP(s[k], s[i]); permute(s, k + 1, n); SWAP(s[k], s[i]); }
}
static void mul(double a[4][4], double b[4][4], double c[4][4]) {
  for (int i = 0; i < 4; i++) for (int j = 0; j < 4; j++) { double s = 0; for (int k = 0; k < 4; k++) s += a[i][k] * b[k][j]; c[i][j] = s; }
}
int main(void) {
  const char *puzzle = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
  int solved = 0;
  for (int r = 0; r < 40; r++) {
    /* The puzzle is loaded again because solve leaves the grid filled. */
    for (int i = 0; i < N * N; i++) grid[i / N][i % N] = puzzle[i] - '0';
    solved += solve(0);
  }
  int l = 0;
  for (int r = 0; r < 500; r++) l += lcs("ACCGGTCGAGTGCGCGGAAGCCGGCCGAAACCGGTCGAGTGCGCGGAAGCCGGCCGAA", "GTCGTTCGGAATGCCGTTGCTCTGTAAAGTCGTTCGGAATGCCGTTGCTCTGTAAA");
  char s[] = "abcdefgh";
  for (int r = 0; r < 4; r++) permute(s, 0, 8);
  double a[4][4], b[4][4], c[4][4];
  for (int i = 0; i < 4; i++) for (int j = 0; j < 4; j++) { a[i][j] = i + j; b[i][j] = i == j; }
  /* b is the identity, so c equals a; the write back makes each product depend on earlier ones. */
  for (int r = 0; r < 800000; r++) { mul(a, b, c); a[r % 4][(r / 4) % 4] = c[0][0] / 8 + 1; }
  char text[] = "un deux trois quatre cinq six sept";
  int words = 0;
  /* strtok writes into the text, which is why it is an array and not a literal. */
  for (char *w = strtok(text, " "); w; w = strtok(NULL, " ")) words++;
  printf("%d %d %d %d %ld %.3f %d\n", solved, grid[0][2], l, grid[8][8], perms, c[1][1], words);
  return 0;
}
