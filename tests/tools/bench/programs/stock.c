/*
 * Runs random text commands against a small inventory and reports its cash, refusals and best
 * seller. Each line is cut into typed tokens, whose number, words and kinds decide whether it adds
 * stock, sells it or is refused. Both actions look the item up by name and change it in place.
 * Items are never removed, so pointers to them stay good.
 */
#include <ctype.h>
#include <stdio.h>
#include <string.h>
/* An inventory of items kept in a structure: commands such as "add bolt 12 0.25" are split
   by hand into an array of tokens (isspace, isalpha, isdigit), items are found by name by
   a function returning a pointer (NULL when absent) and updated through it. */
#define MAXITEMS 64
#define MAXTOK 8

enum kind { T_WORD, T_INT, T_REAL, T_END };
struct token {
  enum kind kind;
  char text[16];
  int ival;
  double rval;
};
struct item {
  char name[16];
  int qty;
  double price;
  int sales;
};
struct store {
  struct item items[MAXITEMS];
  int count;
  double cash;
  int refused;
};

/* Returns the number of tokens, at most 7, which leaves room for the T_END after them. A number
   gets an empty text, so it matches no command, and a word over 15 characters goes on as another
   token. */
int tokenize(const char *line, struct token *toks) {
  int n = 0;
  const char *p = line;
  while (*p && n < MAXTOK - 1) {
    while (isspace((unsigned char)*p)) p++;
    if (!*p) break;
    struct token *t = &toks[n];
    int len = 0;
    if (isalpha((unsigned char)*p)) {
      t->kind = T_WORD;
      while (isalnum((unsigned char)*p) && len < 15) t->text[len++] = *p++;
    } else if (isdigit((unsigned char)*p)) {
      int v = 0, scale = 0;
      double frac = 0.0;
      while (isdigit((unsigned char)*p)) v = v * 10 + (*p++ - '0');
      t->kind = T_INT;
      if (*p == '.') {
        p++;
        t->kind = T_REAL;
        double f = 0.1;
        while (isdigit((unsigned char)*p)) {
          frac += (*p++ - '0') * f;
          f /= 10;
          scale++;
        }
      }
      t->ival = v;
      /* For 2.75, v is 2 and frac is 0.7 + 0.05; ival keeps just the 2. Whole numbers set rval
         too, so a price may be written without a point. */
      t->rval = v + frac;
    } else {
      /* Other characters are stepped over without using up a token. */
      p++;
      continue;
    }
    t->text[len] = '\0';
    n++;
  }
  toks[n].kind = T_END;
  return n;
}

struct item *find(struct store *s, const char *name) {
  int i;
  for (i = 0; i < s->count; i++)
    if (strcmp(s->items[i].name, name) == 0) return &s->items[i];
  return NULL;
}

/* Adds to the quantity of a known item but replaces its price; gives NULL when a new name finds
   the store full. */
struct item *add(struct store *s, const char *name, int qty, double price) {
  struct item *it = find(s, name);
  if (it == NULL) {
    if (s->count == MAXITEMS) return NULL;
    it = &s->items[s->count++];
    strcpy(it->name, name);
    it->qty = 0;
    it->sales = 0;
  }
  it->qty += qty;
  it->price = price;
  return it;
}

/* All or nothing: an unknown name or too little stock changes only the refusal count. */
int sell(struct store *s, const char *name, int qty) {
  struct item *it = find(s, name);
  if (!it || it->qty < qty) {
    s->refused++;
    return 0;
  }
  it->qty -= qty;
  it->sales += qty;
  s->cash += qty * it->price;
  return 1;
}

void run(struct store *s, const char *line) {
  struct token toks[MAXTOK];
  int n = tokenize(line, toks);
  /* The count is tested first because tokens past n are not filled in. */
  if (n == 4 && strcmp(toks[0].text, "add") == 0 && toks[1].kind == T_WORD && toks[2].kind == T_INT)
    add(s, toks[1].text, toks[2].ival, toks[3].rval);
  else if (n == 3 && strcmp(toks[0].text, "sell") == 0 && toks[2].kind == T_INT)
    sell(s, toks[1].text, toks[2].ival);
  else
    s->refused++;
}

unsigned seed = 5;
int rnd(int n) {
  seed = seed * 1103515245u + 12345u;
  return (int)((seed >> 16) % n);
}

static const char *names[] = {"bolt", "nut", "washer", "screw", "hinge", "nail", "rivet", "clamp",
                              "spring", "gear", "pulley", "chain"};

int main(void) {
  /* Being static, the store starts with every count and the cash at zero. */
  static struct store s;
  char line[64];
  int i, k, best = 0;
  for (i = 0; i < 250000; i++) {
    const char *name = names[rnd(12)];
    if (rnd(3) == 0) {
      int qty = 1 + rnd(20), units = rnd(10), cents = rnd(100);
      sprintf(line, "add %s %d %d.%02d", name, qty, units, cents);
    } else if (rnd(50))
      sprintf(line, "  sell   %s %d", name, 1 + rnd(6));
    else
      sprintf(line, "count %s", name);
    run(&s, line);
  }
  for (k = 1; k < s.count; k++)
    if (s.items[k].sales > s.items[best].sales) best = k;
  printf("%d items, cash %.2f, refused %d, best %s (%d sold, %d left)\n", s.count, s.cash, s.refused,
         s.items[best].name, s.items[best].sales, s.items[best].qty);
  return 0;
}
