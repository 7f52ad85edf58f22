/* sizeof of an element, a row or an array member (sizeof a / sizeof a[0]) in a loop of main:
   constants the loop compiles, as the interpreter gives them. */
#include <stdio.h>
const char *names[] = {"jan", "feb", "mar", "apr"};
int lst[] = {1, 2, 3};
double m[3][5];
char cube[2][3][4];
struct p { int x; char tag[6]; } ps[4], *pp = ps;
int main(void) {
  long t = 0;
  for (int k = 0; k < 3; k++) {
    t += sizeof names / sizeof names[0];
    t += sizeof lst / sizeof(lst[0]) + sizeof lst[k];
    t += sizeof m[0] + sizeof m[k][1] + sizeof(m[1]) / sizeof (m[1][0]) + sizeof ( m [2] );
    t += sizeof ps[0] + sizeof ps[k].tag + sizeof(ps[1].x) + sizeof pp->tag;
    t += sizeof cube[1] + sizeof cube[0][2] + sizeof cube[1][1][1];
    printf("%ld\n", t);
  }
  return 0;
}
