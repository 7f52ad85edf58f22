// Every property bit the reflection classes report, one row per reflected item: the
// names of the bits set, so that a bit read from the wrong flag shows as a wrong name.
#include <stdio.h>
#pragma setertti
#pragma setstdstruct

struct Bit { const char* name; long value; };
const Bit bits[] = {
  {"class", G__BIT_ISCLASS}, {"struct", G__BIT_ISSTRUCT}, {"union", G__BIT_ISUNION},
  {"enum", G__BIT_ISENUM}, {"typedef", G__BIT_ISTYPEDEF}, {"fundamental", G__BIT_ISFUNDAMENTAL},
  {"abstract", G__BIT_ISABSTRACT}, {"virtual", G__BIT_ISVIRTUAL}, {"purevirtual", G__BIT_ISPUREVIRTUAL},
  {"public", G__BIT_ISPUBLIC}, {"protected", G__BIT_ISPROTECTED}, {"private", G__BIT_ISPRIVATE},
  {"pointer", G__BIT_ISPOINTER}, {"array", G__BIT_ISARRAY}, {"static", G__BIT_ISSTATIC},
  {"default", G__BIT_ISDEFAULT}, {"reference", G__BIT_ISREFERENCE}, {"direct", G__BIT_ISDIRECTINHERIT},
  {"ccompiled", G__BIT_ISCCOMPILED}, {"cppcompiled", G__BIT_ISCPPCOMPILED}, {"bytecode", G__BIT_ISBYTECODE},
  {"constant", G__BIT_ISCONSTANT}, {"virtualbase", G__BIT_ISVIRTUALBASE}, {"pconstant", G__BIT_ISPCONSTANT},
  {"explicit", G__BIT_ISEXPLICIT}, {"namespace", G__BIT_ISNAMESPACE},
};

void row(const char* what, long p) {
  printf("%-22s", what);
  for (int i = 0; i < (int)(sizeof bits / sizeof bits[0]); i++)
    if (p & bits[i].value) printf(" %s", bits[i].name);
  printf("\n");
}

namespace Space { int n; }
enum Colour { red, green };
typedef struct { int a; } Plain;
typedef unsigned long Count;
union Cell { char c; int n; };
class Shape {
 public:
  explicit Shape(int sides = 3) : sides(sides), label(0) {}
  virtual ~Shape() {}
  virtual double area() const = 0;
  static int count;
 protected:
  int sides;
 private:
  const char* const label;
};
int Shape::count = 0;
class Base { public: int b; };
class Mid : public virtual Base { public: int m; };
class Part : protected Shape {
 public:
  Part() : Shape(4) {}
  double area() const { return 1; }
};
class Leaf : public Mid, private Part {
 public:
  int& ref;
  int table[3];
  Colour colour;
  Cell cell;
  Plain plain;
  Leaf(int& r) : ref(r) {}
  const char* name(const int* const p, int& r, long n = 2) { return 0; }
  static int total();
  int* values() { return table; }
};
int Leaf::total() { return 0; }
int twice(int x) { int s = 0; for (int i = 0; i < 3; i++) s += x; return s; }

void members(const char* cls) {
  G__ClassInfo c(cls);
  G__DataMemberInfo m(c);
  char buf[80];
  while (m.Next()) {
    sprintf(buf, "%s::%s", cls, m.Name());
    row(buf, m.Property());
  }
}

void methods(const char* cls) {
  G__ClassInfo c(cls);
  G__MethodInfo m(c);
  char buf[80];
  while (m.Next()) {
    if (m.Name()[0] == '~' || !strcmp(m.Name(), "operator=")) continue;
    sprintf(buf, "%s::%s()", cls, m.Name());
    row(buf, m.Property());
    G__MethodArgInfo a(m);
    while (a.Next()) {
      sprintf(buf, "  %s", a.Name());
      row(buf, a.Property());
    }
  }
}

int main() {
  const char* classes[] = {"Space", "Colour", "Plain", "Cell", "Shape", "Leaf", "tm", "G__ClassInfo"};
  // tm comes from the compiled C dictionary, G__ClassInfo from the compiled C++ one.
  for (int i = 0; i < 8; i++) row(classes[i], G__ClassInfo(classes[i]).Property());
  G__ClassInfo leaf("Leaf");
  G__BaseClassInfo b(leaf);
  char buf[80];
  while (b.Next()) {
    sprintf(buf, "Leaf base %s", b.Name());
    row(buf, b.Property());
  }
  const char* bases[] = {"Base", "Mid", "Part", "Shape"};
  for (int i = 0; i < 4; i++) {
    sprintf(buf, "Leaf is %s", bases[i]);
    row(buf, leaf.IsBase(bases[i]));
  }
  members("Shape");
  members("Leaf");
  methods("Shape");
  methods("Leaf");
  const char* types[] = {"int", "Plain", "Colour*", "const char*", "char**", "Shape&", "Count"};
  for (int i = 0; i < 7; i++) row(types[i], G__TypeInfo(types[i]).Property());
  long offset;
  G__MethodInfo t = G__ClassInfo().GetMethod("twice", "int", &offset);
  row("twice() before", t.Property());
  G__ForceBytecodecompilation("twice", "int");
  row("twice() after", t.Property());
  G__MethodInfo n = G__ClassInfo("G__ClassInfo").GetMethod("Name", "", &offset);
  row("G__ClassInfo::Name()", n.Property());
  return 0;
}
