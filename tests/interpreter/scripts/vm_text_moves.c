#include <stdio.h>
/* A pointer into a text moved along by compiled code, many times: a move within the text is
   the address itself, one past its end and back keeps what it points into, and a read
   beyond the text is refused. */
int count(const char *s, char c) {
  int n = 0;
  for (const char *p = s; *p; p = p + 1)
    if (*p == c) n++;
  return n;
}
char at(const char *s, int forward, int back) {
  const char *p = s + forward;
  p = p - back;
  return *p;
}
int main() {
  const char *t = "abracadabra";
  long n = 0;
  for (int k = 0; k < 1000; k++) n += count(t, 'a') + count(t + k % 5, 'b');
  printf("%ld\n", n);
  for (int k = 0; k < 100; k++) n += at(t, 20, 15 + k % 3);
  printf("%ld\n", n);
  for (int k = 0; k < 100; k++) n += at(t, k, 0);
  printf("%ld\n", n);
  return 0;
}
