/* Functions and loops that copy structures whole compile: a local structure initialised
   from one reached through a pointer (also declared in a loop body), assignments through
   pointers, to and from locals and globals, members of local structures, nested
   structures, and array members passed to the library. A null pointer in such a copy is
   reported as the interpreter reports it. */
#include <stdio.h>
#include <string.h>

typedef struct {
  char name[16];
  int grade;
  double avg;
} Student;

struct pair {
  int id;
  Student s;
};

Student kept[3];

void swap(Student *a, Student *b) {
  Student t = *a;
  *a = *b;
  *b = t;
}

void sort(Student *tab, int n) {
  for (int i = 0; i < n - 1; i++)
    for (int j = 0; j < n - 1 - i; j++)
      if (tab[j].avg < tab[j + 1].avg || (tab[j].avg == tab[j + 1].avg && strcmp(tab[j].name, tab[j + 1].name) > 0))
        swap(&tab[j], &tab[j + 1]);
}

double best(const Student *tab, int n) {
  Student m = tab[0];
  for (int i = 1; i < n; i++)
    if (tab[i].avg > m.avg) m = tab[i];
  m.grade += 100;
  return m.avg + m.grade;
}

int keep(struct pair *p, int i) {
  Student old;
  old = kept[i];
  kept[i] = p->s;
  p->s = old;
  return (int)strlen(kept[i].name) + p->s.grade;
}

int main(void) {
  Student tab[12];
  for (int i = 0; i < 12; i++) {
    sprintf(tab[i].name, "eleve%02d", (i * 7) % 12);
    tab[i].grade = (i * 5) % 21;
    tab[i].avg = tab[i].grade * 0.75 + (i % 3) * 0.5;
  }
  sort(tab, 12);
  for (int i = 0; i < 12; i++) printf("%s %d %.2f\n", tab[i].name, tab[i].grade, tab[i].avg);
  printf("best %.2f, first unchanged %d\n", best(tab, 12), tab[0].grade);
  double total = 0;
  for (int i = 0; i < 12; i++) {
    Student s = tab[i];
    s.grade += i;
    total += s.avg + s.grade + s.name[6];
  }
  printf("total %.2f\n", total);
  for (int i = 0; i < 3; i++) {
    sprintf(kept[i].name, "garde%d", i);
    kept[i].grade = i;
  }
  struct pair p = {1, {"nouveau", 7, 3.5}};
  int sum = 0;
  for (int r = 0; r < 6; r++) sum += keep(&p, r % 3);
  printf("%d %s %s %s %s\n", sum, kept[0].name, kept[1].name, kept[2].name, p.s.name);
  fflush(stdout);
  swap(NULL, &tab[0]);
  printf("not reached\n");
  return 0;
}
