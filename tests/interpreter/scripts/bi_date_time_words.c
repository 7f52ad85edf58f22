/* "$"(-4) and "$"(-5) give the time of day and the date as texts that stay whole: each
   keeps its own text when the other is asked for. */
#include <stdio.h>
#include <string.h>

int main() {
  char* date = $(-5);
  char* time = $(-4);
  char copy[32];
  printf("time: %d characters, colons at 2 and 5: %d\n", (int)strlen(time), time[2] == ':' && time[5] == ':');
  strcpy(copy, date);
  printf("date: no colon %d, at least 10 characters %d\n", strchr(copy, ':') == 0, (int)strlen(date) >= 10);
  printf("same date again: %d\n", strcmp(copy, $(-5)) == 0);
  printf("time again: %d\n", (int)strlen($(-4)));
  printf("date after the time: %d\n", (int)strlen($(-5)) >= 10);
  return 0;
}
