// typeid with the shipped <typeinfo>: the dynamic class of a polymorphic object, a typedef
// and a const object compare equal to their types, pointers to theirs, in loops too.
#include <stdio.h>
#include <typeinfo>
class Shape { public: virtual ~Shape() {} virtual int sides() { return 0; } };
class Square : public Shape { public: int sides() { return 4; } };
class Circle : public Shape {};
typedef double reel;
int count(Shape** all, int n, const std::type_info& which) {
  int found = 0;
  for (int i = 0; i < n; i++)
    if (typeid(*all[i]) == which) found++;
  return found;
}
int main() {
  Square s1, s2; Circle c; Shape plain;
  Shape* all[4] = {&s1, &c, &s2, &plain};
  int n = 3; reel r = 2; double d = 1; const int k = 1;
  printf("squares %d circles %d shapes %d\n", count(all, 4, typeid(Square)), count(all, 4, typeid(Circle)), count(all, 4, typeid(Shape)));
  printf("static type of the pointer: %d\n", typeid(all[0]) == typeid(Shape*));
  printf("int %d, int vs long %d, typedef %d, const %d\n", typeid(n) == typeid(int), typeid(n) == typeid(long), typeid(r) == typeid(d), typeid(k) == typeid(int));
  printf("pointers %d %d\n", typeid(&n) == typeid(int*), typeid(&n) != typeid(int));
  for (int i = 0; i < 3; i++)
    printf("loop %d: %d\n", i, typeid(*all[i]) == typeid(Square));
  const std::type_info& t = typeid(c);
  printf("copy %d %d\n", t == typeid(Circle), t != typeid(Square));
  return 0;
}
