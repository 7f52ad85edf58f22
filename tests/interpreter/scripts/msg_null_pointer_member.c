/* A member reached through a null pointer: the message says that the pointer is null. */
#include <stdio.h>
struct Personne {
  char nom[20];
  int age;
};
int main() {
  struct Personne moi = {"Alice", 20};
  struct Personne* p = &moi;
  printf("%d\n", p->age);
  p = NULL;
  printf("%d\n", p->age);
  printf("pas atteint\n");
  return 0;
}
