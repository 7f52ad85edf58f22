#include <stdio.h>
#include <string.h>
/* Structures given a brace initial value whose members are an expression and a string
   literal, in functions compiled whole and in a loop of main: the text fills its array
   member, the bytes after it stay zero, a pointer member takes the literal itself. */
struct item {
  int key;
  char name[8];
  double weight;
};
struct person {
  const char *name;
  int age;
};

/* Every byte of the array member, so that one left over from an earlier text shows. */
int bytes(const struct item *it) {
  int s = 0, i;
  for (i = 0; i < 8; i++) s = s * 3 + it->name[i];
  return s;
}

int probe(int n) {
  int s = 0, k;
  for (k = 0; k < n; k++) {
    struct item p = {k % 50, ""};
    s += p.key + (int)strlen(p.name) + bytes(&p) + (int)p.weight;
  }
  return s;
}

int named(int k) {
  struct item p = {k * 2, "a\tb\"c", k / 2.0};
  return bytes(&p) + p.key + (int)(p.weight * 10);
}

/* The same local given a long text, then a short one, in blocks that follow each other. */
int alternate(int n) {
  int s = 0, k;
  for (k = 0; k < n; k++) {
    if (k % 2) {
      struct item p = {k, "longer!"};
      s += bytes(&p);
    } else {
      struct item p = {k, "ab"};
      s += bytes(&p);
    }
  }
  return s;
}

int age(int k) {
  struct person p = {"Bob", k};
  return p.age * 100 + (int)strlen(p.name) + p.name[0];
}

int main(void) {
  int s = 0, k;
  printf("%d %d %d %d\n", probe(200), named(3), alternate(6), age(4));
  for (k = 0; k < 6; k++) {
    if (k % 2) {
      struct item it = {k, "xyzzy12", k * 0.5};
      s += bytes(&it);
    } else {
      struct item it = {k, "q\\r", 1.0};
      s += bytes(&it) + it.key + (int)it.weight;
    }
    struct person q = {"Al", k};
    s += q.age + (int)strlen(q.name);
  }
  printf("%d\n", s);
  return 0;
}
