// A type reached through a typedef is named by the typedef: a typedef of a pointer keeps
// its own stars inside its name, and only the levels written after it follow the name.
#include <stdio.h>
#include <string.h>
#pragma setertti

class A { public: int x; };
typedef A* AP;
typedef int* IP;
typedef int** IPP;
typedef int Entier;
AP make() { return 0; }
IPP rows;

int main() {
  const char* texts[] = {"AP", "AP*", "IP", "IP*", "IPP", "Entier", "Entier*"};
  for (int i = 0; i < 7; i++) {
    G__TypeInfo t(texts[i]);
    printf("%-8s name %-8s true %-8s pointer %d size %d\n", texts[i], t.Name(), t.TrueName(),
           (t.Property() & G__BIT_ISPOINTER) != 0, t.Size());
  }
  G__MethodInfo m = G__ClassInfo().GetMethod("make", "", 0);
  printf("make returns %s\n", m.Type()->Name());
  G__DataMemberInfo v;
  while (v.Next())
    if (strcmp(v.Name(), "rows") == 0) printf("rows is %s (%s)\n", v.Type()->Name(), v.Type()->TrueName());
  return 0;
}
