/* Files: writing, reading back by characters, lines, blocks and formatted input,
   positions, renaming and removing; the script runs in a temporary folder. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main() {
  FILE* f = fopen("notes.txt", "w");
  char* line = (char*)malloc(80);
  char* word = (char*)malloc(32);
  int* block = (int*)malloc(4 * sizeof(int));
  int* back = (int*)malloc(4 * sizeof(int));
  int n = 0, c, count = 0;
  double d = 0;
  long size;
  fprintf(f, "first line\n");
  fputs("second 12 3.5\n", f);
  fputc('!', f);
  putc('\n', f);
  fclose(f);

  f = fopen("notes.txt", "r");
  /* c is an int so that EOF stays distinct from every byte value. Reading on to EOF also sets the
     flag that feof reports. */
  while ((c = fgetc(f)) != EOF)
    if (c == '\n') count++;
  printf("lines: %d, eof: %d\n", count, feof(f) != 0);
  /* Returns to the start and clears the end-of-file flag before the next reads. */
  rewind(f);
  fgets(line, 80, f);
  printf("fgets: %s", line);
  /* The width 31 leaves room for the terminator in the 32-byte word. */
  fscanf(f, "%31s %d %lf", word, &n, &d);
  printf("fscanf: %s %d %.1f\n", word, n, d);
  /* The first getc takes the newline that fscanf left; the second takes '!', which ungetc puts
     back for the next read. */
  c = getc(f);
  c = getc(f);
  ungetc(c, f);
  printf("after ungetc: %c\n", getc(f));
  fseek(f, 0, SEEK_END);
  size = ftell(f);
  printf("size: %ld, error: %d\n", size, ferror(f));
  fclose(f);

  block[0] = 7; block[1] = 8; block[2] = 9; block[3] = 10;
  f = fopen("block.bin", "wb");
  printf("written: %lu\n", (unsigned long)fwrite(block, sizeof(int), 4, f));
  fclose(f);
  f = fopen("block.bin", "rb");
  n = (int)fread(back, sizeof(int), 4, f);
  printf("read: %d -> %d %d\n", n, back[0], back[3]);
  fclose(f);

  n = rename("block.bin", "moved.bin");
  c = remove("moved.bin");
  /* The second removal must fail because the file is already gone, so the last value is 1. */
  printf("rename: %d, remove: %d, again: %d\n", n, c, remove("moved.bin") != 0);
  printf("missing: %d\n", fopen("no/such/file", "r") == NULL);
  f = tmpfile();
  fputs("temporary", f);
  /* A stream must be repositioned between writing and reading, and this also moves it back to the
     start of the text. */
  rewind(f);
  fgets(line, 80, f);
  printf("tmpfile: %s\n", line);
  fclose(f);
  remove("notes.txt");
  puts("puts done");
  putchar('x');
  putchar('\n');
  fflush(stdout);
  free(line);
  free(word);
  free(block);
  free(back);
  return 0;
}
