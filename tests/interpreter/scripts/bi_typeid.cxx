// G__typeid fills a "type_info" object of the script: the type letter, whether a class or
// typedef is named, the pointer kind and the size, for type texts and expressions; the
// object pointed to by a base-class pointer is of its whole (derived) class.
#include <stdio.h>
class type_info { public: int tagnum, type, tag, typenum, reftype, size, isconst; };
typedef double reel;
class Base { public: int b; virtual int f() { return 1; } };
class Derive : public Base { public: int d; int f() { return 2; } };
enum couleur { rouge, vert };
void montre(const char* texte, type_info t)
{
  printf("%-10s %c tag=%s typedef=%d kind=%d size=%d\n", texte, t.type, t.tag >= 0 ? "oui" : "non", t.typenum >= 0 ? 1 : 0, t.reftype, t.size);
}
int main()
{
  Derive d;
  Base* p = &d;
  int n = 3;
  montre("int", G__typeid("int"));
  montre("int*", G__typeid("int*"));
  montre("char**", G__typeid("char**"));
  montre("reel", G__typeid("reel"));
  montre("Base&", G__typeid("Base&"));
  montre("couleur", G__typeid("couleur"));
  montre("n", G__typeid("n"));
  montre("*p", G__typeid("*p"));
  type_info a = G__typeid("*p"), b = G__typeid("Derive");
  printf("%d %d\n", a.tag == b.tag, G__typeid("Base").tag == a.tag);
  return 0;
}
