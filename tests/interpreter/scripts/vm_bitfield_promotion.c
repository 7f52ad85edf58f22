/* The value of a bit field has the type integer promotion gives it: an int when an int holds
   every value of the field (an unsigned field narrower than 32 bits, one of an unsigned long
   of 31 bits), an unsigned int for 32 bits without sign, else the type declared. Read in
   functions compiled whole, in a loop, and in main. */
#include <stdio.h>

struct fields {
  unsigned u4 : 4;
  unsigned u31 : 31;
  unsigned u32 : 32;
  unsigned long ul31 : 31;
  unsigned long ul32 : 32;
  unsigned long ul33 : 33;
  unsigned long long ull40 : 40;
  unsigned short us9 : 9;
  unsigned char uc3 : 3;
  long l40 : 40;
};

/* Each field, 1 to 5 in it, less 6: negative when its value is an int or a long. */
void differences(struct fields *p) {
  printf("%d %d %d %d %d %d %d %d %d %d\n", p->u4 - 6 < 0, p->u31 - 6 < 0, p->u32 - 6 < 0, p->ul31 - 6 < 0,
         p->ul32 - 6 < 0, p->ul33 - 6 < 0, p->ull40 - 6 < 0, p->us9 - 6 < 0, p->uc3 - 6 < 0, p->l40 - 6 < 0);
}

/* Divisions and comparisons of such values, which an unsigned type would change. */
long mixed(struct fields *p, int k) {
  long r = (p->u4 - 20) / 3 + (p->u31 - 100) / 7 + (p->ul31 - 50) % 9;
  if (p->us9 - k > -3) r += 1000;
  if (p->u32 - k > 0) r += 100000;
  return r + (p->uc3 - 8) * 2;
}

int main(void) {
  struct fields f = {0};
  long sum = 0;
  int k;
  f.u4 = 1; f.u31 = 2; f.u32 = 3; f.ul31 = 4; f.ul32 = 5; f.ul33 = 1; f.ull40 = 2; f.us9 = 3; f.uc3 = 4; f.l40 = 5;
  differences(&f);
  printf("%d %d %d %d %d %d %d %d\n", (int)sizeof(f.u4 + 0), (int)sizeof(f.u32 + 0), (int)sizeof(f.ul31 + 0),
         (int)sizeof(f.ul32 + 0), (int)sizeof(f.ul33 + 0), (int)sizeof(f.ull40 + 0), (int)sizeof(f.uc3 + 0),
         (int)sizeof(f.l40 + 0));
  for (k = 0; k < 6; k++) printf("mixed %d: %ld\n", k, mixed(&f, k));
  for (k = 0; k < 8; k++) sum += (f.u4 - k) / 2 + (f.uc3 - k) * 3;
  printf("loop %ld\n", sum);
  printf("%d %d\n", f.u4 - 2 < 0, (f.uc3 - 9) / 2);
  return 0;
}
