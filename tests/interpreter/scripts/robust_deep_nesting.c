/* Statements nested a million deep (an if whose body is an if, and so on) stop with a
   limit before the host stack runs out, instead of a crash. */
#define A if (1) if (1) if (1) if (1) if (1) if (1) if (1) if (1) if (1) if (1)
#define B A A A A A A A A A A
#define C B B B B B B B B B B
#define D C C C C C C C C C C
#define E D D D D D D D D D D
int main() {
  E E E E E E E E E E ;
  return 0;
}
