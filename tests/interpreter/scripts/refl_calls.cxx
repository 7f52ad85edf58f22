// Prepared calls, methods with defaults and the walk of a script's own classes through the
// reflection interface.
#include <stdio.h>
#pragma setertti

int add(int a, int b = 2, int c = 3) { return a + b + c; }
double mix(int a, double b) { return a + b; }
double mix(double a, double b) { return a * b; }
class Account {
 public:
  Account(int start = 0) { balance = start; }
  ~Account() {}
  int deposit(int amount) { balance += amount; return balance; }
  int balance;
};
class A {};
class B : public A {};
class D : public B {};

int main() {
  G__ClassInfo g;
  long off;
  G__MethodInfo m = g.GetMethod("add", "int,int,int", &off);
  printf("%s %d %d\n", m.GetPrototype(), m.NArg(), m.NDefaultArg());
  G__CallFunc f;
  f.SetFunc(&g, "mix", "1,2.5", &off);
  printf("%g\n", f.ExecDouble(0));
  f.SetFunc(&g, "mix", "1.5,2.0", &off);
  printf("%g\n", f.ExecDouble(0));
  Account acc(10);
  G__ClassInfo ac("Account");
  G__CallFunc dep;
  dep.SetFunc(&ac, "deposit", "5", &off);
  printf("%ld %d\n", dep.ExecInt(&acc), acc.balance);
  printf("%ld %ld\n", ac.ClassProperty(), G__ClassInfo("A").ClassProperty());
  G__MethodInfo walk(ac);
  while (walk.Next()) printf("  %s\n", walk.GetPrototype());
  printf("%ld %ld %ld\n", G__ClassInfo("D").IsBase("A"), G__ClassInfo("D").IsBase("B"), G__ClassInfo("A").IsBase("D"));
  G__TypeInfo t("int");
  printf("%d %ld %d\n", t.IsValid(), t.Property(), t.Size());
  printf("%d %d %d\n", G__CLS_HASDTOR, G__BIT_ISNAMESPACE, G__DataMemberInfo::NOT_DEF);
  G__ClassInfo c;
  while (c.Next()) {
  }
  printf("%d\n", c.IsValid());
  return 0;
}
