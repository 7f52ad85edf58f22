// Bytecode queries of method reflection: whole-function compilation on request, the
// record's parameters and locals, and what is said when no record can be had.
#pragma setertti
#include <stdio.h>

int sum(int n) {
  int s = 0;
  int k;
  for (k = 0; k < n; k++) s += k;
  return s;
}
int twice(int v) { return v * 2; }
int later(int v) { return v + 1; }
class A {
 public:
  int f(int x) { int y = x; return y; }
};

void locals(G__MethodInfo& m) {
  G__DataMemberInfo v = m.GetLocalVariable();
  printf("%s:", m.Name());
  while (v.Next()) printf(" %s", v.Name());
  printf("\n");
}

int main() {
  G__optimizemode(4);
  G__ClassInfo g;
  long off;
  G__MethodInfo s = g.GetMethod("sum", "int", &off);
  printf("avant %d\n", (s.Property() & G__BIT_ISBYTECODE) != 0);
  void* p = s.PointerToFunc();
  printf("compilé %d %d\n", p != 0, (s.Property() & G__BIT_ISBYTECODE) != 0);
  locals(s);
  printf("%d\n", sum(5));

  // At level 3 nothing is compiled on request; forcing compiles anyway.
  G__optimizemode(3);
  G__MethodInfo t = g.GetMethod("twice", "int", &off);
  t.PointerToFunc();
  printf("niveau 3 %d\n", (t.Property() & G__BIT_ISBYTECODE) != 0);
  printf("force %d %d\n", G__ForceBytecodecompilation("twice", "int"), (t.Property() & G__BIT_ISBYTECODE) != 0);
  printf("inconnue %d\n", G__ForceBytecodecompilation("nosuch", "int"));
  G__optimizemode(4);

  G__ClassInfo a("A");
  G__MethodInfo f = a.GetMethod("f", "int", &off);
  locals(f);
  G__MethodInfo n = G__ClassInfo("G__ClassInfo").GetMethod("Name", "", &off);
  locals(n);
  return 0;
}
