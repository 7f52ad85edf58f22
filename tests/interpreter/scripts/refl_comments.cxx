// Titles of members, functions and typedefs are the comments after their declarations
// (kept with +V): the rest of the line, cut at 254 characters; a typedef's ends at its
// first ';'; a global variable's source comment is not read.
#pragma setertti
#include <stdio.h>
#include <string.h>

class Point {
 public:
  int x;   // abscisse en pixels
  int y, z; /* ordonnée */
  double w;
  char longone;  // 012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789
  int norm() const;  // longueur au carré
  void move(int dx) { x += dx; }  // déplace
  typedef int coord;
};
typedef long Distance;  // une distance; en mètres
int global = 3;  // pas lu pour un global

int main() {
  G__ClassInfo c("Point");
  G__DataMemberInfo m(c);
  while (m.Next()) {
    const char* t = m.Title();
    if (strlen(t) > 60) printf("%s [%d caractères]\n", m.Name(), (int)strlen(t));
    else printf("%s [%s]\n", m.Name(), t);
  }
  G__MethodInfo f(c);
  while (f.Next()) printf("%s() [%s]\n", f.Name(), f.Title());
  G__ClassInfo g;
  long off;
  printf("global [%s]\n", g.GetDataMember("global", &off).Title());
  G__TypedefInfo t("Distance");
  printf("Distance [%s]\n", t.Title());
  return 0;
}
