/* Sorting an array three ways (insertion sort, recursive quicksort, the library's qsort)
   and checking that the results agree. */
#include <stdio.h>
#include <stdlib.h>

#define N 24

int data[N], a[N], b[N], c[N];

void insertion(int* v, int n) {
  int i, j, key;
  for (i = 1; i < n; i++) {
    key = v[i];
    for (j = i - 1; j >= 0 && v[j] > key; j--) v[j + 1] = v[j];
    /* The loop stops with j one below the free slot; for a key smaller than all before it j is -1,
       so the key lands in v[0]. */
    v[j + 1] = key;
  }
}

/* After partitioning, low..j holds values up to the pivot and i..high values from the pivot up,
   with j < i, so both recursive ranges are smaller than the one given. */
void quick(int* v, int low, int high) {
  int pivot, i, j, t;
  if (low >= high) return;
  pivot = v[(low + high) / 2];
  i = low;
  j = high;
  while (i <= j) {
    while (v[i] < pivot) i++;
    while (v[j] > pivot) j--;
    /* Values equal to the pivot are swapped too, because both indices must move on or the outer
       loop would never end. */
    if (i <= j) {
      t = v[i];
      v[i] = v[j];
      v[j] = t;
      i++;
      j--;
    }
  }
  quick(v, low, j);
  quick(v, i, high);
}

/* The subtraction cannot overflow here because the data lies between 0 and 999. */
int compare(const void* x, const void* y) { return *(const int*)x - *(const int*)y; }

void print(const char* label, int* v, int n) {
  int i;
  printf("%-10s", label);
  for (i = 0; i < n; i++) printf(" %d", v[i]);
  printf("\n");
}

int main() {
  unsigned int seed = 12345;
  int i, same = 1;
  for (i = 0; i < N; i++) {
    seed = seed * 1103515245u + 12345u;
    data[i] = (int)((seed / 65536) % 1000);
    a[i] = b[i] = c[i] = data[i];
  }
  print("data", data, N);
  insertion(a, N);
  quick(b, 0, N - 1);
  qsort(c, N, sizeof(int), compare);
  print("insertion", a, N);
  for (i = 0; i < N; i++)
    if (a[i] != b[i] || b[i] != c[i]) same = 0;
  printf("all agree: %s, min=%d max=%d\n", same ? "yes" : "no", a[0], a[N - 1]);
  return 0;
}
