// The debugger's listings of the dictionary: prototypes of one name ("proto", also within a
// class), the constant strings, the types one file declared ("newtypes"), the search of
// every listing ("/"), and "reset" refused while functions run.
#include <stdio.h>

typedef double reel;
struct Point {
  int x, y;
  int somme() const { return x + y; }
};

int aire(int l, int h = 2) { return l * h; }
int aire(reel r) { return (int)(r * r * 3); }

int main()
{
  Point p;
  p.x = 1;
  p.y = 2;
  printf("%s %d\n", "bonjour", aire(3));
  return 0;
}
