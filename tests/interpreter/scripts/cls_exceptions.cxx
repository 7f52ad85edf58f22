/*
 * Throws a class object, an int or a string through two nested calls; the guards print as the
 * stack unwinds, and the first matching handler in main takes the exception.
 */
#include <stdio.h>
struct Base { int code; Base(int c) : code(c) { printf("Base(%d)\n", code); } virtual ~Base() { printf("~Base\n"); } virtual const char* what() const { return "base"; } };
struct Derived : public Base { Derived() : Base(7) { printf("Derived\n"); } ~Derived() { printf("~Derived\n"); } const char* what() const { return "derived"; } };
struct Guard { const char* n; Guard(const char* s) : n(s) { printf("guard %s\n", n); } ~Guard() { printf("~guard %s\n", n); } };
void inner(int k) {
  Guard g("inner");
  if (k == 1) throw Derived();
  if (k == 2) throw 42;
  if (k == 3) throw "texte";
  printf("inner done\n");
}
void middle(int k) { Guard g("middle"); inner(k); printf("middle done\n"); }
int main() {
  for (int k = 0; k < 4; ++k) {
    try {
      middle(k);
      printf("no throw\n");
    } catch (Base& b) {
      // Catching by reference keeps the thrown object whole, so what() answers derived, with code
      // 7.
      printf("caught %s %d\n", b.what(), b.code);
    } catch (int i) {
      printf("caught int %d\n", i);
    } catch (...) {
      // The string arrives here, as it matches neither Base& nor int.
      printf("caught other\n");
    }
    printf("after %d\n", k);
  }
  // Handlers do not convert int to double, so 5 passes to the outer one.
  try { try { throw 5; } catch (double d) { printf("no\n"); } } catch (int i) { printf("outer %d\n", i); }
  return 0;
}
