/* Macros measured and indexed as what they stand for; integer promotions under sizeof. */
#include <stdio.h>
#define STR "hello"
#define JOINED "ab" "cd"
#define EMPTY ""
#define NUM 42
#define NEG -7
#define LNUM 5L
#define BIG 5000000000
#define HEX 0xffffffff
#define UNS 3u
#define FL 2.5
#define FLF 2.5f
#define CH 'x'
#define SUM (NUM + 1)
#define PSTR (STR)
int main(void) {
  int i, total = 0;
  char c = 'a';
  short s = 2;
  const char *p = STR;
  /* Six passes take in the terminating zero: 104+101+108+108+111+0 = 532, and i is left at 6. */
  for (i = 0; i < 6; i++) total += STR[i];
  printf("%d %d %d %c %c %c %d\n", total, STR[0], STR[5], *STR, JOINED[3], PSTR[1], EMPTY[0]);
  printf("%d %d %d %d %d\n", (int)sizeof(STR), (int)sizeof STR, (int)sizeof(JOINED), (int)sizeof(EMPTY), (int)sizeof(PSTR));
  /* Adding 1 or taking an address gives a pointer, so sizeof no longer sees the array of 6. */
  printf("%d %d %d %d %d %d\n", (int)sizeof(STR[0]), (int)sizeof(*STR), (int)sizeof(STR + 1), (int)sizeof(&STR[1]), p == STR, STR[i - 1]);
  /* 5000000000 is too large for int and becomes long, 0xffffffff fits unsigned int, and 'x' is an
     int in C. */
  printf("%d %d %d %d %d %d %d %d %d %d\n", (int)sizeof(NUM), (int)sizeof(NEG), (int)sizeof(LNUM), (int)sizeof(BIG), (int)sizeof(HEX),
         (int)sizeof(UNS), (int)sizeof(FL), (int)sizeof(FLF), (int)sizeof(CH), (int)sizeof(SUM));
  /* Arithmetic and ?: promote char and short to int even when both arms share a type; a bare c
     stays 1. */
  printf("%d %d %d %d %d %d %d %d %d\n", (int)sizeof(+c), (int)sizeof(-c), (int)sizeof(~c), (int)sizeof(!c), (int)sizeof(c + c),
         (int)sizeof(1 ? c : c), (int)sizeof(0 ? s : s), (int)sizeof(+s), (int)sizeof(c));
  printf("%d %d %d\n", (int)sizeof(c ? c : s), (int)sizeof(1 ? c : 1.0f), (int)sizeof(0 ? (char)1 : c));
  /* Three passes add 8 each plus h, e and l: 532 + 24 + 313 = 869. */
  for (i = 0; i < 3; i++) total += sizeof(+c) + sizeof(1 ? c : c) + STR[i];
  printf("%d\n", total);
  return 0;
}
