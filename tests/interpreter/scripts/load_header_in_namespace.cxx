// A header included at file scope and again inside a namespace body is read both times:
// the namespace gets its own variable and function, and Inner::shared_v is not the global.
// The directives of a namespace body run there (#define, #ifdef). The header is written by
// the script itself while it loads.
#include <stdio.h>

int writeHeader(const char* name, const char* text) {
  FILE* f = fopen(name, "w");
  fputs(text, f);
  fclose(f);
  return 1;
}
int written = writeHeader("shared_part.h", "int shared_v = 9;\nint which() { return shared_v; }\n");

#include "shared_part.h"
namespace Inner {
#include "shared_part.h"
#define TWELVE 12
#ifdef TWELVE
int k = TWELVE;
#else
int k = 0;
#endif
}

int main() {
  Inner::shared_v = 5;
  printf("%d %d %d %d %d\n", Inner::shared_v, shared_v, Inner::which(), which(), Inner::k);
  return 0;
}
