/* A string builder: a structure holding a buffer grown by realloc, appended to by
   strcat and memcpy, written into by strncpy, opened for insertions by memmove and
   closed again for deletions, searched by strstr for a word replaced in place. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>

/* len leaves out the closing zero while cap counts every byte allocated, so len + 1 must fit in
   cap. An empty builder has a NULL s and a cap of 0. */
struct sbuf {
    char *s;
    size_t len;
    size_t cap;
};

/* Makes room for more characters and the closing zero by doubling: with len 30 and more 5, 36
   bytes are needed and 32 becomes 64. The buffer may move, so pointers into it do not survive the
   call. */
static void sb_reserve(struct sbuf *b, size_t more)
{
    if (b->len + more + 1 > b->cap) {
        size_t cap = b->cap ? b->cap : 32;
        while (b->len + more + 1 > cap)
            cap *= 2;
        b->s = realloc(b->s, cap);
        /* A first block from realloc holds no set contents, and strcat needs a zero to start from. */
        if (b->cap == 0)
            b->s[0] = '\0';
        b->cap = cap;
    }
}

static void sb_append(struct sbuf *b, const char *t)
{
    size_t n = strlen(t);
    sb_reserve(b, n);
    strcat(b->s + b->len, t);
    b->len += n;
}

static void sb_appendn(struct sbuf *b, const char *t, size_t n)
{
    sb_reserve(b, n);
    memcpy(b->s + b->len, t, n);
    b->len += n;
    b->s[b->len] = '\0';
}

static void sb_insert(struct sbuf *b, size_t at, const char *t)
{
    size_t n = strlen(t);
    sb_reserve(b, n);
    /* The tail shifts right together with its zero, hence the + 1; the two ranges can overlap, so
       memcpy would not do. */
    memmove(b->s + at + n, b->s + at, b->len - at + 1);
    /* With n equal to the length of t, strncpy writes no zero, so the text after the gap stays
       joined. */
    strncpy(b->s + at, t, n);
    b->len += n;
}

/* Needs at + n to be no more than len, or the size of the move would wrap around. */
static void sb_erase(struct sbuf *b, size_t at, size_t n)
{
    memmove(b->s + at, b->s + at + n, b->len - at - n + 1);
    b->len -= n;
}

/* Keeps the match as an offset because sb_insert may move the buffer. The search resumes after the
   inserted text, so a replacement is not searched again: "puppy" put in at 4 resumes at 9. */
static int sb_replace(struct sbuf *b, const char *from, const char *to)
{
    int count = 0;
    size_t nf = strlen(from), nt = strlen(to);
    char *p = strstr(b->s, from);
    while (p != NULL) {
        size_t at = (size_t)(p - b->s);
        sb_erase(b, at, nf);
        sb_insert(b, at, to);
        count++;
        p = strstr(b->s + at + nt, from);
    }
    return count;
}

static unsigned long sb_hash(const struct sbuf *b)
{
    unsigned long h = 5381;
    const char *p;
    for (p = b->s; *p; p++)
        h = h * 33 + (unsigned char)*p;
    return h;
}

static const char *words[] = {"cat", "dog", "bird", "fish", "lion", "tiger", "bear", "wolf"};

int main(void)
{
    struct sbuf b = {NULL, 0, 0};
    unsigned long total = 0;
    int round, i, upper = 0, replaced = 0;
    unsigned seed = 7;
    char num[16];
    for (round = 0; round < 20000; round++) {
        /* The length and the first byte are reset together, since sb_append relies on both; the
           capacity is kept for the next round. */
        b.len = 0;
        if (b.s)
            b.s[0] = '\0';
        for (i = 0; i < 60; i++) {
            seed = seed * 1664525u + 1013904223u;
            sb_append(&b, words[(seed >> 24) % 8]);
            if (i % 5 == 4) {
                sprintf(num, "%d", i * round);
                sb_appendn(&b, "#", 1);
                sb_appendn(&b, num, strlen(num));
            }
            sb_append(&b, " ");
        }
        sb_insert(&b, 0, "[");
        sb_append(&b, "]");
        replaced += sb_replace(&b, "dog", "puppy");
        replaced += sb_replace(&b, "tiger", "cat");
        for (i = 0; b.s[i]; i++)
            if (b.s[i] == ' ' && islower((unsigned char)b.s[i + 1]) && i % 3 == 0) {
                b.s[i + 1] = (char)toupper((unsigned char)b.s[i + 1]);
                upper++;
            }
        total = total * 131 + sb_hash(&b) + b.len;
    }
    printf("length %lu, capacity %lu\n", (unsigned long)b.len, (unsigned long)b.cap);
    printf("%.60s\n", b.s);
    printf("replaced %d upper %d checksum %lu\n", replaced, upper, total % 1000000007ul);
    free(b.s);
    return 0;
}
