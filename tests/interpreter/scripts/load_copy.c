#include <stdio.h>
#include <string.h>
/* Option -C: the source is read from a copy, so rewriting the file while it loads does
   not change the functions read back from it later. This rewrites the letter that main
   prints (the first quoted capital of this file) while the global below is set. */
int rewrite()
{
  char text[2000];
  char mark[4];
  FILE* f;
  long n;
  char* at;
  mark[0] = 39; mark[1] = 65; mark[2] = 39; mark[3] = 0;
  f = fopen("load_copy.c", "r+b");
  n = fread(text, 1, 1999, f);
  text[n] = 0;
  at = strstr(text, mark);
  fseek(f, at - text + 1, SEEK_SET);
  fputc(66, f);
  fclose(f);
  return 0;
}
int done = rewrite();
int main()
{
  printf("%c\n", 'A');
  return 0;
}
