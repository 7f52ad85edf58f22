/* Time functions on fixed instants (the output must not depend on the clock). */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main() {
  time_t* t = (time_t*)malloc(sizeof(time_t));
  char* text = (char*)malloc(64);
  time_t now = time(NULL);
  clock_t c = clock();
  *t = 86400L * 365 + 3600 * 5 + 61;
  printf("%g\n", difftime(*t, 0));
  strftime(text, 64, "%Y-%m-%d %H:%M:%S", gmtime(t));
  printf("%s\n", text);
  printf("%s", asctime(gmtime(t)));
  printf("%d %d\n", now > 1000000000L, c >= 0);
  free(t);
  free(text);
  return 0;
}
