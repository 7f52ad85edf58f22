/* getopt over the script's arguments: flags, an option argument in the same word or the
   next one, an unknown option, and the first operand. */
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
  int c;
  while ((c = getopt(argc, argv, "ab:v")) != -1) {
    if (c == 'b') printf("option b, argument %s\n", optarg);
    else if (c == 0) printf("unknown option\n");
    else printf("option %c\n", c);
  }
  printf("optind=%d first operand=%s\n", optind, optind < argc ? argv[optind] : "(none)");
  return 0;
}
