/* Locales: the categories of setlocale (Linux values). setlocale and localeconv are built
   into the interpreter. */
#define LC_CTYPE 0
#define LC_NUMERIC 1
#define LC_TIME 2
#define LC_COLLATE 3
#define LC_MONETARY 4
#define LC_MESSAGES 5
#define LC_ALL 6
