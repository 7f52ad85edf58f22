/* Each conditional leaves a global that records the branch taken, and main prints them all on one
   line. */
#define TEN 10
#define TWENTY (TEN * 2)
#define GREETING "bonjour"
#define RATIO 0.5
#ifdef TEN
int ten_seen = 1;
#else
int ten_seen = 0;
#endif
#ifndef MISSING
int missing_absent = 1;
#endif
#if defined(TWENTY) && TWENTY > 15
int big = 1;
#elif TEN
int big = 2;
#else
int big = 3;
#endif
#undef TEN
#ifdef TEN
int after_undef = 1;
#else
int after_undef = 0;
#endif
#if UNKNOWN_NAME
int unknown = 1;
#else
/* In #if a name that is no macro counts as 0, so this branch is taken. */
int unknown = 0;
#endif
#ifdef __VESK__
int vesk = 1;
#endif
int main() {
  printf("%d %s %g %d %d %d %d %d %d\n", TWENTY, GREETING, RATIO, ten_seen, missing_absent, big, after_undef,
         unknown, vesk);
  return 0;
}
