// Prepared calls refuse arguments that do not fit (a pointer of another type, a number for
// a pointer), split argument texts only at commas outside quotes, and take an argument array
// that holds exactly the required arguments. Methods found through a class know their class.
#include <stdio.h>
#include <string.h>
#pragma setertti

int add(int a, int b = 2, int c = 3) { return a + b + c; }
int first(int* p) { return *p; }
int size(const char* s, int n) { return (int)strlen(s) * 10 + n; }
int named(G__ClassInfo& c) { return c.IsValid() ? (int)strlen(c.Name()) : -1; }
class Account {
 public:
  Account(int start = 0) { balance = start; }
  ~Account() {}
  int deposit(int amount) { balance += amount; return balance; }
  static int twice(int x) { return 2 * x; }
  int balance;
};
int bal(Account& a) { return a.balance; }

int main() {
  G__ClassInfo g;
  long off;
  // Exactly the required arguments in the array: the defaults fill the rest, no complaint.
  // One too many is refused (the last result stays).
  G__CallFunc a;
  a.SetFuncProto(&g, "add", "int,int,int", &off);
  long one[1] = {1};
  a.SetArgArray(one, 1);
  printf("add %ld\n", a.ExecInt(0));
  a.SetArgs("1, 2, 3, 4");
  printf("add %ld\n", a.ExecInt(0));
  // A double* for an int* and a double for an int* are refused; an int* runs.
  int n = 7;
  double d = 2.5;
  G__CallFunc f;
  f.SetFuncProto(&g, "first", "int*", &off);
  f.SetArgs("&n");
  printf("first %ld\n", f.ExecInt(0));
  f.SetFuncProto(&g, "first", "int*", &off);
  f.SetArgs("&d");
  printf("first %ld\n", f.ExecInt(0));
  f.SetFuncProto(&g, "first", "int*", &off);
  f.SetArg(d);
  printf("first %ld\n", f.ExecInt(0));
  // A comma inside a quoted text belongs to the text.
  G__CallFunc s;
  s.SetFunc(&g, "size", "\"a,b\", 4", &off);
  printf("size %ld\n", s.ExecInt(0));
  s.SetFunc(&g, "add", "(1, 5), 10", &off);
  printf("add %ld\n", s.ExecInt(0));
  s.SetFunc(&g, "size", "\"x\\\"y\", 5", &off);
  printf("size %ld\n", s.ExecInt(0));
  // An object of a compiled class passes by reference.
  G__ClassInfo ac("Account");
  G__CallFunc c;
  c.SetFuncProto(&g, "named", "G__ClassInfo&", &off);
  c.SetArgs("ac");
  printf("named %ld\n", c.ExecInt(0));
  // An object goes to a class parameter; its address does not.
  Account acc(9);
  G__CallFunc b;
  b.SetFunc(&g, "bal", "acc", &off);
  printf("bal %ld\n", b.ExecInt(0));
  b.SetFuncProto(&g, "bal", "Account&", &off);
  b.SetArgs("&acc");
  printf("bal %ld\n", b.ExecInt(0));
  // A static method needs no object; a plain one refuses to run without one.
  G__CallFunc st;
  st.SetFunc(&ac, "twice", "21", &off);
  printf("twice %ld\n", st.ExecInt(0));
  st.SetFunc(&ac, "deposit", "1", &off);
  printf("deposit %ld\n", st.ExecInt(0));
  // A method reached through its class, by lookup or by position, belongs to it.
  G__MethodInfo dm = ac.GetMethod("deposit", "int", &off);
  printf("%s %s\n", dm.GetPrototype(), dm.MemberOf() ? dm.MemberOf()->Name() : "-");
  G__MethodInfo at;
  at.Init(&ac, 0L, 2L);
  printf("%s %s\n", at.GetPrototype(), at.MemberOf() ? at.MemberOf()->Name() : "-");
  at.Init((G__ClassInfo*)0, 0L, 0L);
  printf("%s\n", at.MemberOf() ? "member" : "global");
  G__MethodInfo m = g.GetMethod("add", "int,int,int", &off);
  printf("%s\n", m.GetMangledName());
  return 0;
}
