/* G__dumpobject writes the object to its file and leaves the object as it was; only
   G__loadobject reads a file back into an object. */
#include <stdio.h>
#include <string.h>

struct Rec {
  int n;
  double d;
  char name[8];
};

int main() {
  struct Rec a, b;
  FILE* fp;
  char bytes[64];
  size_t got;
  int r;
  a.n = 42;
  a.d = -1.5;
  strcpy(a.name, "abc");
  /* A file already holding other bytes: the dump replaces them. */
  fp = fopen("rec.bin", "wb");
  fputs("old contents that must go away", fp);
  fclose(fp);
  r = G__dumpobject("rec.bin", &a, sizeof(a));
  printf("dump: %d, object still %d %g %s\n", r, a.n, a.d, a.name);
  fp = fopen("rec.bin", "rb");
  got = fread(bytes, 1, sizeof bytes, fp);
  fclose(fp);
  printf("file: %d bytes, same as the object: %d\n", (int)got, got == sizeof(a) && memcmp(bytes, &a, sizeof(a)) == 0);
  memset(&b, 0, sizeof(b));
  r = G__loadobject("rec.bin", &b, sizeof(b));
  printf("load: %d, %d %g %s\n", r, b.n, b.d, b.name);
  return 0;
}
