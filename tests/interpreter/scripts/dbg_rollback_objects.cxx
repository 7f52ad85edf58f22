// Unloading a file destroys its global objects (last element first), and the debugger's
// "undo" removes what a statement block defined, after asking; "n" keeps it.
#include <stdio.h>

int main()
{
  int i = 0;
  i = i + 1;
  return 0;
}
