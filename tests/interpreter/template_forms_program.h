// The function templates of every parameter form (T, T*, const T*, T&, const T&, T[],
// const T[], T[N], T[][N], T (*)(int), a deduced F, Box<T>, Box<T>::In, typename TA<T>::t),
// the classes and functions given to them as arguments, and the overloads of out() that
// print what each deduced type receives: C++ text that the template-forms table and the
// program generator both put before their main.
#pragma once

inline constexpr const char* kTemplateForms = R"(struct Obj { int v; Obj(int x) : v(x) {} };
struct Add { int k; Add(int x) : k(x) {} int operator()(int x) const { return x + k; } };
template <class T> struct Box { T v; Box(T x) : v(x) {} struct In { int v; In(int x) : v(x) {} }; };
struct Sub : Box<int> { Sub() : Box<int>(8) {} };
template <class T> struct TA { typedef T t; };
int twice(int x) { return 2 * x; }
double halve(int x) { return x / 2.0; }
void out(int v) { printf("i%d ", v); }
void out(double v) { printf("d%g ", v); }
void out(char v) { printf("c%c ", v); }
void out(const Obj& o) { printf("o%d ", o.v); }
void out(const int* p) { printf("p%d ", *p); }
void out(const char* s) { printf("s%s ", s); }
void out(const Box<int>::In& n) { printf("n%d ", n.v); }
void out(int (*f)(int)) { printf("f%d ", f(3)); }
template <class T> void fT(T x) { out(x); printf("%d\n", (int)sizeof(T)); }
template <class T> void fP(T* p) { out(*p); printf("%d\n", (int)sizeof(T)); }
template <class T> void fCP(const T* p) { out(p[0]); printf("%d\n", (int)sizeof(T)); }
template <class T> void fR(T& r) { out(r); printf("%d\n", (int)sizeof(T)); }
template <class T> void fCR(const T& r) { out(r); printf("%d\n", (int)sizeof(T)); }
template <class T> void fA(T a[], int n) { for (int k = 0; k < n; k++) out(a[k]); printf("%d\n", (int)sizeof(T)); }
template <class T> void fCA(const T a[], int n) { for (int k = 0; k < n; k++) out(a[k]); printf("%d\n", (int)sizeof(T)); }
template <class T> void fA4(T a[4]) { out(a[3]); printf("%d\n", (int)sizeof(T)); }
template <class T> T fM(T m[][3], int rows) { T s = 0; for (int r = 0; r < rows; r++) for (int k = 0; k < 3; k++) s += m[r][k]; out(m[rows - 1][2]); printf("%d ", (int)sizeof(T)); return s; }
template <class T> void fF(T (*f)(int)) { out(f(5)); printf("%d\n", (int)sizeof(T)); }
template <class F> void fG(F f) { out(f(4)); printf("%d\n", (int)sizeof(F)); }
template <class T> void fB(Box<T> b) { out(b.v); printf("%d\n", (int)sizeof(T)); }
template <class T> void fI(typename Box<T>::In n) { out(n.v); printf("%d\n", (int)sizeof(T)); }
template <class T> void fTn(typename TA<T>::t x, T y) { out(x); out(y); printf("%d\n", (int)sizeof(T)); }
)";
