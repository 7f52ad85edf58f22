/*
 * Queries expressions given as text for their type, class, typedef and address through
 * G__what_type, then has G__graph write data sets and reads the file G__graph back, printing and
 * counting its lines.
 */
#include <stdio.h>

struct Node {
  int v;
};
typedef struct Node NodeT;

int count = 3;
double ratio;
struct Node node;
NodeT* link = &node;

void show(const char* expr) {
  char type[80], cls[80], td[80];
  void* address = G__what_type(expr, type, cls, td);
  printf("[%s] [%s] [%s] %s\n", type, cls, td, address ? "address" : "none");
}

int main() {
  double x[3] = {1.0, 2.0, 3.0};
  double y[3] = {0.5, 0.25, 0.125};
  char line[200];
  FILE* fp;
  int lines = 0;

  show("count");
  show("ratio");
  show("node");
  show("link");
  /* Null is passed for the three text buffers because just the returned address is compared. */
  printf("same address: %d\n", G__what_type("count", 0, 0, 0) == (void*)&count);

  /* Data sets for the plotting program: a new file, then one appended. */
  printf("graph 1: %d\n", G__graph(x, y, 3, "first", 1));
  /* The arrays are swapped and two of three points passed, so this set differs from the first. */
  printf("graph 3: %d\n", G__graph(y, x, 2, "second", 3));
  printf("graph 2: %d\n", G__graph(x, y, 3, "ignored", 2));
  fp = fopen("G__graph", "r");
  while (fgets(line, sizeof line, fp)) {
    printf("| %s", line);
    lines++;
  }
  fclose(fp);
  printf("%d lines\n", lines);
  return 0;
}
