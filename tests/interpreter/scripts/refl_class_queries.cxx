// Questions a host asks about a class through the reflection interface: where a class is
// nested, whether it is defined, which methods it has, the constructor bits it takes from
// its bases and members, what a host records, objects made by count, no name, and
// globals whose names hash alike.
#include <stdio.h>
#pragma setertti

namespace Outer {
  class In { public: class Deep { public: int d; }; int i; };
}
class Declared;
class WithCtor { public: WithCtor() { n = 1; } ~WithCtor() {} int n; };
class Plain { public: int p; };
class Explicit : public WithCtor { public: Explicit(int k) { e = k; } int e; };
class Implicit : public WithCtor { public: int m; };
class HasMember { public: WithCtor w; };
class OwnDtor : public WithCtor { public: ~OwnDtor() {} };
class Count { public: Count() { ++made; } static int made; };
int Count::made = 0;
int ab = 1, ba = 2;

int main() {
  G__ClassInfo deep("Outer::In::Deep");
  printf("%s %s\n", deep.EnclosingClass().Name(), deep.EnclosingSpace().Name());
  printf("%d\n", G__ClassInfo("Outer::In").EnclosingSpace().IsValid());
  printf("%d\n", G__ClassInfo("Plain").EnclosingSpace().IsValid());
  printf("%d %d\n", G__ClassInfo("Plain").IsLoaded(), G__ClassInfo("Declared").IsLoaded());
  G__ClassInfo w("WithCtor");
  w.IncInstanceCount();
  w.IncInstanceCount();
  printf("%d\n", w.InstanceCount());
  w.SetDefFile((char*)"with.h");
  printf("%s %d\n", w.DefFile(), G__ClassInfo("Plain").DefFile() == 0);
  printf("%d %d %d\n", w.HasMethod("WithCtor"), w.HasMethod("n"), w.HasMethod("nosuch"));
  const char* names[] = {"WithCtor", "Plain", "Explicit", "Implicit", "HasMember", "OwnDtor"};
  for (int i = 0; i < 6; i++) printf("%-10s %ld\n", names[i], G__ClassInfo(names[i]).ClassProperty());
  G__ClassInfo count("Count");
  void* one = count.New(1);
  void* three = count.New(3);
  printf("%d %d %d\n", one != 0, three != 0, Count::made);
  printf("%d %d\n", count.New(0) == 0, G__ClassInfo("Declared").New() == 0);
  const char* none = 0;
  printf("%d %d\n", G__ClassInfo(none).IsValid(), G__ClassInfo("").IsValid());
  G__ClassInfo global;
  long offset;
  printf("%s %s\n", global.GetDataMember("ab", &offset).Name(), global.GetDataMember("ba", &offset).Name());
  return 0;
}
