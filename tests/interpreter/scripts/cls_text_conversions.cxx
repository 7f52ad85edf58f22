#include <stdio.h>
#include <string.h>
// An object with operator const char*(): passed to C library functions and to functions
// taking const char*, cast, assigned to a pointer, compared with text on either side.
class Str {
  char buf[32];
public:
  Str(const char* s = "") { strcpy(buf, s); }
  operator const char*() const { return buf; }
  Str& operator+=(const char* s) { strcat(buf, s); return *this; }
  bool operator==(const char* s) const { return strcmp(buf, s) == 0; }
};
bool operator==(const char* s, const Str& t) { return t == s; }
void show(const char* s) { printf("show %s\n", s); }
int main() {
  Str s("abc");
  s += "def";
  printf("%d %s\n", (int)strlen(s), (const char*)s);
  show(s);
  printf("%d %d\n", (int)(s == "abcdef"), (int)("abcdef" == s));
  const char* p = s;
  printf("%c\n", p[3]);
  return 0;
}
