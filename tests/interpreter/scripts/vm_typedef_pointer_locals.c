/* Locals declared through a typedef of a pointer (typedef struct node *link, typedef int *ip),
   in a loop of main and in functions compiled whole; the last lookup reads through a null link. */
#include <stdio.h>
#include <stdlib.h>
typedef struct node *link;
typedef int *ip;
struct node { int key; link next; };
static link push(link head, int key) {
  link n = malloc(sizeof *n);
  n->key = key;
  n->next = head;
  return n;
}
static int total(link head) {
  int s = 0;
  for (link p = head; p; p = p->next) s += p->key;
  return s;
}
static link drop_odd(link head) {
  link *pp = &head, dead;
  while (*pp)
    if ((*pp)->key % 2) { dead = *pp; *pp = dead->next; free(dead); }
    else pp = &(*pp)->next;
  return head;
}
static int sum(ip from, ip to) {
  int s = 0;
  for (ip p = from; p < to; p++) s += *p;
  return s;
}
static int key_after(link head, int steps) {
  link p = head;
  for (int i = 0; i < steps; i++) p = p->next;
  return p->key;
}
int main(void) {
  int v[10];
  long s = 0;
  for (int r = 0; r < 200; r++) {
    link head = NULL;
    for (int k = 0; k < 30; k++) head = push(head, (k * 7 + r) % 11);
    head = drop_odd(head);
    s += total(head);
    for (link n; head; head = n) { n = head->next; free(head); }
  }
  for (int i = 0; i < 10; i++) { ip p = &v[i]; *p = i * i; }
  printf("%ld %d\n", s, sum(v, v + 10));
  link head = push(push(NULL, 1), 2);
  printf("%d\n", key_after(head, 1));
  printf("%d\n", key_after(head, 2));
  return 0;
}
