// Value parameters of templates: negative and unsigned numbers keep their sign, a character
// argument may be a comma, and defaults given by an earlier declaration serve the definition.
#include <stdio.h>

template <int N> struct Sign {
  static const char* of() { return N < 0 ? "negative" : "not negative"; }
  static long twice() { return 2L * N; }
};

template <unsigned N> struct Big {
  static bool above() { return N > 100; }
};

template <char C> struct Sep {
  static char get() { return C; }
};

template <char A, char B> struct Two {
  static int sum() { return A + B; }
};

template <class T = long, int N = 3> struct Row;
template <class T, int N> struct Row {
  T v[N];
  int count() const { return N; }
};

template <int N> int scaled(int x) { return x * N; }

int main() {
  printf("%s %ld\n", Sign<-3>::of(), Sign<-3>::twice());
  printf("%s %ld\n", Sign<5>::of(), Sign<5>::twice());
  printf("%d %d\n", Big<4000000000u>::above(), Big<7>::above());
  printf("[%c] [%c]\n", Sep<','>::get(), Sep<'>'>::get());
  printf("%d\n", Two<',', '\''>::sum());
  Row<> r;
  printf("%d %d\n", r.count(), (int)sizeof(r.v[0]));
  printf("%d\n", scaled<-2>(21));
  return 0;
}
