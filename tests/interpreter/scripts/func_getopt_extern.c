/* getopt's state named by extern declarations before its first call: in main, in another
   function and at file scope, all of them the same variables. */
#include <stdio.h>
#include <unistd.h>

extern int optind;

static void show(int c) {
  extern char* optarg;
  printf("option %c, argument %s, next %d\n", c, c == 'b' ? optarg : "-", optind);
}

int main(int argc, char** argv) {
  extern char* optarg;
  extern int optind;
  int c;
  printf("before: optind=%d optarg=%s\n", optind, optarg ? optarg : "(null)");
  while ((c = getopt(argc, argv, "ab:")) != -1) {
    show(c);
    if (c == 'b') printf("main sees %s\n", optarg);
  }
  printf("first operand %s\n", argv[optind]);
  return 0;
}
