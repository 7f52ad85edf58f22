/*
 * Each constructor and destructor prints, so the output shows which parts were complete when the
 * exception left.
 */
#include <stdio.h>
// A construction that throws half way destroys the parts already built, once.
struct G { int id; G(int i) : id(i) { printf("G%d ", id); } ~G() { printf("~G%d ", id); } };
struct Bad { Bad() { printf("Bad "); throw 1; } ~Bad() { printf("~Bad "); } };
// G0 and G1 are built, then b throws: G1 and G0 are destroyed in that order, and c is never begun.
struct W : G { G a; Bad b; G c; W() : G(0), a(1), c(2) { printf("W "); } ~W() { printf("~W "); } };
struct Body : G { G a; Body() : G(3), a(4) { printf("body "); throw 2; } ~Body() { printf("~Body "); } };
int main() {
  try { W w; } catch (int e) { printf("caught %d\n", e); }
  try { Body b; } catch (int e) { printf("caught %d\n", e); }
  try { W* p = new W; (void)p; } catch (int e) { printf("caught %d\n", e); }
  // The first element throws, so the second is never started, and x is destroyed last.
  try { G x(5); Body more[2]; } catch (int e) { printf("caught %d\n", e); }
  return 0;
}
