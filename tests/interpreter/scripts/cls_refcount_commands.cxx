// The debugger's allocation commands under security bit 0x80: "garbage" lists the tracked
// allocations and the pointers that refer to them; "Garbage" first destroys those that no
// pointer refers to.
#include <stdio.h>
class T {
 public:
  ~T() { printf("~T\n"); }
};
int main() {
  T* kept = new T;
  new T;
  printf("stop\n");
  return 0;
}
