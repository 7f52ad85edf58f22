#include <stdio.h>
#include <string.h>

/* getchar in compiled loops and functions: the classic counter, a line reader that stops
   at a mark and leaves the rest to the next reader, characters dropped, and reads past the
   end of the input, which give EOF again. */

static int readline(char *line, int max) {
    int c, n = 0;
    while ((c = getchar()) != EOF && c != '\n')
        if (n < max - 1) line[n++] = (char)c;
    line[n] = 0;
    return c == EOF && n == 0 ? -1 : n;
}

int main(void) {
    char line[32];
    int n;
    printf("first: ");
    n = readline(line, sizeof line);
    printf("[%s] %d\n", line, n);

    /* Skip up to the '#' of the next line, without using the values. */
    for (int k = 0; k < 3; k++) getchar();
    int c;
    while ((c = getchar()) != '#' && c != EOF) putchar(c);
    putchar('\n');

    long chars = 0, lines = 0, words = 0, digits = 0;
    int in = 0;
    while ((c = getchar()) != EOF) {
        chars++;
        if (c == '\n') lines++;
        if (c >= '0' && c <= '9') digits += c - '0';
        if (c == ' ' || c == '\n' || c == '\t') in = 0;
        else if (!in) { in = 1; words++; }
    }
    printf("%ld %ld %ld %ld\n", lines, words, chars, digits);
    int after = 0;
    for (int k = 0; k < 4; k++) after += getchar() == EOF;
    printf("%d %d\n", after, readline(line, sizeof line));
    return 0;
}
