#include <stdio.h>
// Names declared in a class body used outside it: a typedef, an enumeration and its
// values, a static const bound; a template's typedef; default arguments that are objects;
// a comparison outside the class with an int on either side.
struct Plain {
  typedef short num;
  num a;
};
class Buf {
public:
  typedef unsigned char byte;
  enum Mode { Read = 1, Write = 2 };
  static const int Size = 4;
  Buf(Mode m = Read) : mode(m) { for (int i = 0; i < Size; ++i) data[i] = (byte)(i + 65); }
  byte at(int i) const { return data[i]; }
  Mode mode;
private:
  byte data[Size];
};
struct Money { long c; Money(long c) : c(c) {} };
bool operator==(const Money& a, const Money& b) { return a.c == b.c; }
void show(const Money& m = Money(5)) { printf("money %ld\n", m.c); }
template <class T> struct Box {
  typedef T value_type;
  T v;
  Box(T v) : v(v) {}
  value_type get() const { return v; }
};
int main() {
  Box<double>::value_type d = Box<double>(2.5).get();
  Box<char>::value_type ch = 'z';
  printf("%.1f %c %d %d %d\n", d, ch, (int)sizeof(Box<int>::value_type), (int)sizeof(Box<double>::value_type),
         (int)sizeof(Box<char>::value_type));
  Buf b;
  Plain pl;
  pl.a = 3;
  Plain::num k = 4;
  printf("%d %d %d\n", pl.a, k, (int)sizeof(Plain::num));
  Buf::byte x = b.at(2);
  Buf::Mode m = Buf::Write;
  Buf w(m);
  printf("%c %d %d %d\n", x, (int)b.mode, (int)w.mode, Buf::Size);
  printf("%d %d\n", (int)(Money(3) == 3), (int)(4 == Money(4)));
  show();
  show(Money(7));
  return 0;
}
