/* A phone book: entries of a name and a number in an array of structures, searched by a
   linear search with strcmp and with a compare written by hand, then sorted by name with
   that compare (an insertion sort) and searched again by halves. */
#include <stdio.h>
#include <string.h>

#define MAX 400

struct entry {
  char name[24];
  char number[16];
};

struct entry book[MAX];
int count = 0;

/* Compares two texts character by character, as strcmp does. */
int compare(const char *a, const char *b) {
  while (*a && *a == *b) {
    a++;
    b++;
  }
  return (unsigned char)*a - (unsigned char)*b;
}

void add(const char *name, const char *number) {
  strcpy(book[count].name, name);
  strcpy(book[count].number, number);
  count++;
}

/* The index of the entry of that name, -1 when there is none. */
int find_strcmp(const char *name) {
  int i;
  for (i = 0; i < count; i++)
    if (strcmp(book[i].name, name) == 0) return i;
  return -1;
}

int find_own(const char *name) {
  int i;
  for (i = 0; i < count; i++)
    if (compare(book[i].name, name) == 0) return i;
  return -1;
}

void sort_by_name(void) {
  int i, j;
  struct entry key;
  for (i = 1; i < count; i++) {
    key = book[i];
    j = i - 1;
    while (j >= 0 && compare(book[j].name, key.name) > 0) {
      book[j + 1] = book[j];
      j--;
    }
    book[j + 1] = key;
  }
}

int find_sorted(const char *name) {
  int low = 0, high = count - 1;
  while (low <= high) {
    int mid = (low + high) / 2;
    int c = compare(book[mid].name, name);
    if (c == 0) return mid;
    if (c < 0) low = mid + 1;
    else high = mid - 1;
  }
  return -1;
}

/* A made-up name and number for the k-th person. */
void make_name(int k, char *name, char *number) {
  const char *first[] = {"Alice", "Bruno", "Chloe", "David", "Emma", "Farid", "Gaelle", "Hugo"};
  const char *last[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit"};
  sprintf(name, "%s %s %d", first[k % 8], last[(k / 8) % 7], k);
  sprintf(number, "01 %02d %02d %02d %02d", k % 100, (k * 7) % 100, (k * 13) % 100, (k * 29) % 100);
}

int main(void) {
  char name[24], number[16];
  int k, round, found = 0;
  long sum = 0;
  for (k = 0; k < MAX; k++) {
    make_name((k * 37) % MAX, name, number);
    add(name, number);
  }
  for (round = 0; round < 400; round++) {
    for (k = 0; k < MAX; k += 3) {
      make_name(k, name, number);
      int a = find_strcmp(name), b = find_own(name);
      if (a >= 0 && a == b) found++;
      sum += a;
    }
  }
  sort_by_name();
  for (round = 0; round < 100; round++)
    for (k = 0; k < MAX; k++) {
      make_name(k, name, number);
      int i = find_sorted(name);
      if (i >= 0 && strcmp(book[i].number, number) == 0) found++;
    }
  printf("found %d, index sum %ld, first %s (%s), last %s\n", found, sum, book[0].name, book[0].number,
         book[count - 1].name);
  return 0;
}
