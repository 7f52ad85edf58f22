// A small C++ library: constructors, overloads, default arguments, a const member, a
// reference return, a by-value class return, non-const reference parameters, a virtual
// function, a static member and references to pointers.
#ifndef SHAPES_H
#define SHAPES_H

class Vec {
 public:
  Vec();
  Vec(int x, int y = 2);
  int x, y;
  int sum() const;
  int& at(int i);
  Vec plus(const Vec& o) const;
  int scale(int k);
  double scale(double k);
  static int made;
  static int twice(int v);
};

class Shape {
 public:
  Shape(int id);
  virtual ~Shape();
  virtual int area() const;
  int ident() const;
 protected:
  int id_;
};

class Square : public Shape {
 public:
  Square(int side);
  int area() const;
 private:
  int side_;
};

Vec makeVec(int a, int b);
int describe(Shape* s);
int addAll(int a, int b = 10, int c = 100);
long total(const Vec& v, long bias = 0);
double half(double v);
void bump(int& v, Vec& w);
void aim(int*& p, int* to);
void pickRow(int**& rows, int** other);
void swapVecs(Vec**& a, Vec**& b);
int*& cursor();
Vec**& lastList();

#endif
