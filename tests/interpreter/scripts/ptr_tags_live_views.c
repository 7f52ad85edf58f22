/* Blocks that all stay live, each seen through a pointer one element before it: a view
   passed to a function while its next argument makes and drops views of 70,000 more live
   blocks; 40,000 views kept at once in an array, then all used; and 40,000 more blocks whose
   views are dropped as soon as used, then made again and used. */
#include <stdio.h>
#include <stdlib.h>

#define KEPT 40000
#define DROPPED 40000

float *views[KEPT];
int *blocks[DROPPED];

int first(int *v, int made) { return v[1] + v[2] + made; }

#define CHURNED 70000
int *churned[CHURNED];

int churn(void) {
  int k, made = 0;
  for (k = 0; k < CHURNED; k++) {
    int *v = (int *)malloc(sizeof(int)) - 1;
    v[1] = 1;
    made += v[1];
    churned[k] = v + 1;
  }
  for (k = 0; k < CHURNED; k++) free(churned[k]);
  return made;
}

int main(void) {
  int pair[2] = {20, 22};
  int passed = first(pair - 1, churn());
  double kept = 0;
  long dropped = 0;
  int k, i;
  for (k = 0; k < KEPT; k++) {
    float *v = (float *)malloc(3 * sizeof(float)) - 1;
    for (i = 1; i <= 3; i++) v[i] = (float)(k % 10 + i);
    views[k] = v;
  }
  for (k = 0; k < KEPT; k++)
    for (i = 1; i <= 3; i++) kept += views[k][i];
  for (k = 0; k < DROPPED; k++) {
    int *v;
    blocks[k] = (int *)malloc(2 * sizeof(int));
    v = blocks[k] - 1;
    v[1] = k;
    v[2] = k % 7;
  }
  for (k = 0; k < DROPPED; k++) {
    int *v = blocks[k] - 1;
    dropped += v[1] + v[2];
    free(v + 1);
  }
  for (k = 0; k < KEPT; k++) free(views[k] + 1);
  printf("%.1f %ld %d\n", kept, dropped, passed);
  return 0;
}
