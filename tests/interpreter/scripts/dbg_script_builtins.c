/* Built-ins that reach the debugger and the settings: locking a variable, a break point set
   by the script, a debugger command run by the script, the history size, the working folder
   and the build settings. */
#include <stdio.h>

int compteur = 1;

int suite(int n)
{
  return n + 1;
}

int main()
{
  int r;
  r = G__lock_variable("compteur");
  printf("lock %d\n", r);
  r = G__unlock_variable("compteur");
  printf("unlock %d\n", r);
  r = G__lock_variable("inconnue");
  printf("lock inconnue %d\n", r);
  r = G__setbreakpoint("9", "absent.c");
  printf("break %d\n", r);
  G__set_history_size(0);
  G__set_history_size(50);
  G__process_cmd("p compteur + 41", 0, 0, 0, 0);
  G__chdir("/nulle/part");
  printf("makeinfo [%s]\n", G__getmakeinfo("CLE_ABSENTE"));
  printf("%d\n", suite(compteur));
  return 0;
}
