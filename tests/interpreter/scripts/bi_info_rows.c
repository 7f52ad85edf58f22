/* Built-ins of scripts, one row each: G__charformatter formats the running function's own
   arguments, G__defined knows typedefs and structures, the bytecode debug mode is set and
   read back, the console calls answer, the symbol underscore setting is kept,
   G__deletevariable removes a global once, G__deleteglobal forgets the globals at an
   address and the pointers to it (the listing at the pause shows what is left), and
   G__display_tempobject without argument has an empty heading. */
#include <stdio.h>

typedef int entier;
struct point { int x, y; };
int gv = 3;
int autre = 4;
int* pa = &autre;
int reste = 5;

char* trace(char* out, const char* format, ...)
{
  return G__charformatter(1, out);
}

int main()
{
  char buf[64];
  printf("[%s]\n", trace(buf, "%d-%s-%5.2f|%c", 7, "mot", 2.5, 'z'));
  printf("defined %d %d %d\n", G__defined("entier"), G__defined("point"), G__defined("absent"));
  printf("asm %d %d %d\n", G__bytecodedebugmode(1), G__getbytecodedebugmode(), G__bytecodedebugmode(0));
  printf("console %d %d\n", G__AllocConsole(), G__FreeConsole());
  G__setautoconsole(0);
  G__va_arg_setalign(8);
  G__set_sym_underscore(1);
  printf("underscore %d\n", G__get_sym_underscore());
  G__set_sym_underscore(0);
  printf("delete %d %d\n", G__deletevariable("gv"), G__deletevariable("gv"));
  printf("global %d\n", G__deleteglobal(&autre));
  G__display_tempobject();
  G__pause();
  return 0;
}
