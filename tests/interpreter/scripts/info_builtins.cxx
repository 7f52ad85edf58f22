// The information built-ins walk the tables: the classes at file scope in order with their
// size, direct bases and abstract count; the members of a class across its table blocks;
// the functions with their result and parameter types. A title asked for a global is an
// error.
#include <stdio.h>
#include <string.h>

class G__string_buf { public: char s[128]; };
class A { public: int a; };
class B { public: int b; };
class C { public: int c; };
class D : public B, private C { public: char pad[200]; virtual void f() = 0; virtual void g() = 0; };
class Y : public D { public: int y; };
class M {
 public:
  int m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11;
  double m12;
  char* nom;
  int compte(int n, double x = 1.0, const char* s = 0);
};

int f(int a, double b = 1.0) { return a; }
double moyenne(double* v, int n) { return v[0] / n; }

int main()
{
  long t = -1;
  while ((t = G__get_classinfo("next", t)) != -1) {
    // A text lives until the end of the statement that asked for it.
    printf("%ld size=%ld abstract=%ld bases=%s\n", t, G__get_classinfo("size", t), G__get_classinfo("isabstract", t),
           G__get_classinfo("baseclass", t) ? (char*)G__get_classinfo("baseclass", t) : "-");
  }
  printf("hors table: %ld %ld\n", G__get_classinfo("size", 3999), G__get_classinfo("type", -1));

  long m = -1;
  while ((m = G__get_classinfo("next", m)) != -1)
    if (G__get_classinfo("size", m) > 60 && G__get_classinfo("size", m) < 100) break;
  long blk = 0, idx = 0;
  G__get_variableinfo("new", &blk, &idx, m);
  int n = 0;
  do {
    printf("%s %s %ld\n", (char*)G__get_variableinfo("type", &blk, &idx, m),
           (char*)G__get_variableinfo("name", &blk, &idx, m), G__get_variableinfo("offset", &blk, &idx, m));
    n++;
  } while (G__get_variableinfo("next", &blk, &idx, m));
  printf("%d membres, fin %ld %ld\n", n, blk, G__get_variableinfo("name", &blk, &idx, m));

  G__get_functioninfo("new", &blk, &idx, m);
  printf("%s %s(%s)\n", (char*)G__get_functioninfo("type", &blk, &idx, m),
         (char*)G__get_functioninfo("name", &blk, &idx, m), (char*)G__get_functioninfo("arglist", &blk, &idx, m));

  G__get_functioninfo("new", &blk, &idx, -1);
  do {
    char* name = (char*)G__get_functioninfo("name", &blk, &idx, -1);
    if (strcmp(name, "f") == 0 || strcmp(name, "moyenne") == 0)
      printf("%s %s(%s)\n", (char*)G__get_functioninfo("type", &blk, &idx, -1), name,
             (char*)G__get_functioninfo("arglist", &blk, &idx, -1));
  } while (G__get_functioninfo("next", &blk, &idx, -1));

  G__get_variableinfo("new", &blk, &idx, -1);
  printf("titre\n");
  G__get_variableinfo("title", &blk, &idx, -1);
  printf("jamais\n");
  return 0;
}
