/* An error hook written in the script runs at each reported error (security mask 0: the
   run goes on); an address that is no function of the script is refused as a hook. */
#include <stdio.h>
int errors = 0;
void on_error() { errors++; printf("hook: error %d seen\n", errors); }
int main() {
  G__set_aterror(on_error);
  int x = 1 / 0;
  printf("after: %d\n", errors);
  G__set_aterror((void*)4096);
  return 0;
}
