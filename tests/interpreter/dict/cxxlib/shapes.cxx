/*
 * Bodies whose results tell overloads, default arguments and overrides apart by their numbers.
 * Vec::made counts the objects built by the two constructors here, not those made by the implicit
 * copy constructor.
 */
#include "shapes.h"

int Vec::made = 0;
Vec::Vec() : x(0), y(0) { ++made; }
Vec::Vec(int x_, int y_) : x(x_), y(y_) { ++made; }
int Vec::sum() const { return x + y; }
int& Vec::at(int i) { return i == 0 ? x : y; }
Vec Vec::plus(const Vec& o) const { return Vec(x + o.x, y + o.y); }
int Vec::scale(int k) { return (x + y) * k; }
double Vec::scale(double k) { return (x + y) * k + 0.5; }
int Vec::twice(int v) { return 2 * v; }
Shape::Shape(int id) : id_(id) {}
Shape::~Shape() {}
int Shape::area() const { return 0; }
int Shape::ident() const { return id_; }
Square::Square(int side) : Shape(side * 100), side_(side) {}
int Square::area() const { return side_ * side_; }
Vec makeVec(int a, int b) { return Vec(a * 10, b * 10); }
// For a Square(3), the virtual area() gives 9 and ident() gives 300, so the result is 9300.
int describe(Shape* s) { return s->area() * 1000 + s->ident(); }
int addAll(int a, int b, int c) { return a + b + c; }
long total(const Vec& v, long bias) { return v.x + v.y + bias; }
double half(double v) { return v / 2; }
void bump(int& v, Vec& w) { v += 1; w.x += 10; }
void aim(int*& p, int* to) { p = to; }
// The caller's pointer moves first, so 42 lands in other[0][1].
void pickRow(int**& rows, int** other) { rows = other; rows[0][1] = 42; }
static int* cursorValue = 0;
int*& cursor() { return cursorValue; }
static Vec** lastValue = 0;
Vec**& lastList() { return lastValue; }
void swapVecs(Vec**& a, Vec**& b) { Vec** t = a; a = b; b = t; }
