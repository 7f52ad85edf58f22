/* The reserved symbols of the line, the file, the date and the time. */
#include <stdio.h>
#include <string.h>

int main() {
  printf("%d %s\n", __LINE__, __FILE__);
  printf("%d %d\n", (int)strlen(__DATE__), (int)strlen(__TIME__));
  printf("%d\n", __LINE__);
  return 0;
}
