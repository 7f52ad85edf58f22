// Texts given by the reflection interface stay readable while a script holds several of
// them: two names in one call, names kept from a walk over the members.
#include <stdio.h>
#pragma setertti

class Shape {
 public:
  int width;
  double depth;
  int area() { return width; }
};
class Point { public: short x; };

int main() {
  G__ClassInfo a("Shape"), b("Point");
  printf("%s %s\n", a.Name(), b.Name());
  const char* first = a.Name();
  const char* second = b.Name();
  printf("%s then %s\n", first, second);
  const char* names[4];
  int n = 0;
  G__DataMemberInfo m(a);
  while (m.Next() && n < 4) names[n++] = m.Name();
  for (int i = 0; i < n; i++) printf("member %d: %s\n", i, names[i]);
  G__TypeInfo t("double"), u("short");
  printf("%s %s %s\n", t.Name(), u.Name(), t.TrueName());
  return 0;
}
