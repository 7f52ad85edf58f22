#include <stdio.h>
// Option -u lists the unknown type names that begin declarations (at file scope and in
// class bodies) as class declarations kept out of the dictionary; main is not run. The
// list is read back at the end of the load, by the initialiser of a variable.
struct Node {
  Item *item;
  Node *next;
};
Widget *current;
Window *open_window(int w, int h);
int listed() {
  char line[200];
  FILE *fp = fopen("undef.h", "r");
  while (fgets(line, sizeof line, fp)) printf("%s", line);
  fclose(fp);
  return 1;
}
int shown = listed();
int main() {
  printf("main is not run\n");
  return 0;
}
