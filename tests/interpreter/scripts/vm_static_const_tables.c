/*
 * Searches a noughts and crosses position to its end and counts letter grades, both reading static
 * tables that keep their contents between calls. The search recurses on one shared board, testing
 * for a finished line before it tries a move.
 */
#include <stdio.h>
/* Static tables of a function: made once, the first time the function runs, whether it
   runs compiled or not. */
static int winner(const char b[9]) {
    static const int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                    {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (int k = 0; k < 8; k++)
        if (b[lines[k][0]] != ' ' && b[lines[k][0]] == b[lines[k][1]] && b[lines[k][1]] == b[lines[k][2]])
            return b[lines[k][0]];
    return 0;
}
static int minimax(char b[9], int player, int depth) {
    int w = winner(b);
    /* Depth favours quick wins and late losses: X winning at depth 3 scores 7, O winning at depth
       4 scores -6. */
    if (w) return w == 'X' ? 10 - depth : depth - 10;
    int best = player == 'X' ? -100 : 100, moved = 0;
    for (int i = 0; i < 9; i++) {
        if (b[i] != ' ') continue;
        b[i] = (char)player;
        moved = 1;
        int s = minimax(b, player == 'X' ? 'O' : 'X', depth + 1);
        /* Every level uses the same array, so the square must be emptied before the next move is
           tried. */
        b[i] = ' ';
        if (player == 'X' ? s > best : s < best) best = s;
    }
    return moved ? best : 0;
}
static char grade(int mark) {
    const static char letters[] = {'F', 'E', 'D', 'C', 'B', 'A',};
    static const char *names[3] = {"faible", "moyen", "bon"};
    static const double weights[2][2] = {{0.5, 1.5}, {2.0, 2.5}};
    static int seen[6];
    int k = mark / 20 > 5 ? 5 : mark / 20;
    seen[k]++;
    /* The terms multiplied by 0 read the other two tables without changing the letter. */
    return (char)(letters[k] + names[k % 3][0] * 0 + (int)weights[k % 2][k % 2] * 0);
}
int main(void) {
    char board[10] = "X   O    ";
    printf("minimax %d\n", minimax(board, 'X', 0));
    int counts[128] = {0};
    for (int m = 0; m < 120; m += 3) counts[(int)grade(m)]++;
    for (char c = 'A'; c <= 'F'; c++) printf("%c:%d ", c, counts[(int)c]);
    printf("\n");
    return 0;
}
