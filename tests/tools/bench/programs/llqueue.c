/*
 * Builds 1500 random mazes and explores each one twice from cell (1, 1). shortest uses the queue
 * and leaves its distances in dist, while reachable uses the stack and its own marks. Both read
 * the maze that build has just written, so build must come first. Both searches run until their
 * container is empty, which also frees every node.
 */
#include <stdio.h>
#include <stdlib.h>
/* A queue and a stack of linked nodes, each node made by malloc in push and freed in pop:
   a breadth-first search over a maze of walls (the queue) finds the shortest path, and a
   depth-first walk (the stack) counts the cells it reaches. */
#define W 41
#define H 31

struct node {
  int row, col;
  struct node *next;
};
struct queue {
  struct node *head, *tail;
  int size;
};
struct stack {
  struct node *top;
  int size;
};

char maze[H][W];
int dist[H][W];

void enqueue(struct queue *q, int row, int col) {
  struct node *n = malloc(sizeof(struct node));
  n->row = row;
  n->col = col;
  n->next = NULL;
  /* A NULL tail means an empty queue, so the node becomes the head as well. */
  if (q->tail == NULL)
    q->head = n;
  else
    q->tail->next = n;
  q->tail = n;
  q->size++;
}

int dequeue(struct queue *q, int *row, int *col) {
  struct node *n = q->head;
  if (n == NULL) return 0;
  *row = n->row;
  *col = n->col;
  q->head = n->next;
  /* Without this, tail would point to the freed node and the next enqueue would write to it. */
  if (q->head == NULL) q->tail = NULL;
  q->size--;
  free(n);
  return 1;
}

void push(struct stack *s, int row, int col) {
  struct node *n = malloc(sizeof *n);
  n->row = row;
  n->col = col;
  n->next = s->top;
  s->top = n;
  s->size++;
}

int pop(struct stack *s, int *row, int *col) {
  struct node *n = s->top;
  if (!n) return 0;
  *row = n->row;
  *col = n->col;
  s->top = n->next;
  s->size--;
  free(n);
  return 1;
}

unsigned seed = 11;
int rnd(int n) {
  seed = seed * 1103515245u + 12345u;
  return (int)((seed >> 16) % n);
}

void build(int density) {
  int r, c;
  for (r = 0; r < H; r++)
    for (c = 0; c < W; c++) {
      /* The solid border lets both searches look at four neighbours without checking bounds. */
      if (r == 0 || c == 0 || r == H - 1 || c == W - 1)
        maze[r][c] = '#';
      else
        maze[r][c] = rnd(100) < density ? '#' : '.';
    }
  /* Start and goal are opened whatever the random draw gave. */
  maze[1][1] = '.';
  maze[H - 2][W - 2] = '.';
}

static const int dr[4] = {-1, 1, 0, 0};
static const int dc[4] = {0, 0, -1, 1};

/* Packs two results in one number: a distance of 66 and a longest queue of 12 give 66012. An
   unreached goal keeps -1, so the result is negative as long as longest stays below 1000. */
int shortest(void) {
  struct queue q = {NULL, NULL, 0};
  int r, c, k, longest = 0;
  for (r = 0; r < H; r++)
    for (c = 0; c < W; c++) dist[r][c] = -1;
  dist[1][1] = 0;
  enqueue(&q, 1, 1);
  while (dequeue(&q, &r, &c)) {
    if (q.size > longest) longest = q.size;
    for (k = 0; k < 4; k++) {
      int nr = r + dr[k], nc = c + dc[k];
      if (maze[nr][nc] == '.' && dist[nr][nc] < 0) {
        /* The distance is set on entry to the queue, not on exit, so no cell is queued twice. */
        dist[nr][nc] = dist[r][c] + 1;
        enqueue(&q, nr, nc);
      }
    }
  }
  return dist[H - 2][W - 2] * 1000 + longest;
}

int reachable(void) {
  static char seen[H][W];
  struct stack s = {NULL, 0};
  int r, c, k, count = 0;
  for (r = 0; r < H; r++)
    for (c = 0; c < W; c++) seen[r][c] = 0;
  push(&s, 1, 1);
  while (pop(&s, &r, &c)) {
    /* Several neighbours may push a cell before it is popped, so later copies are dropped here. */
    if (seen[r][c]) continue;
    seen[r][c] = 1;
    count++;
    for (k = 0; k < 4; k++)
      if (maze[r + dr[k]][c + dc[k]] == '.' && !seen[r + dr[k]][c + dc[k]]) push(&s, r + dr[k], c + dc[k]);
  }
  return count;
}

int main(void) {
  long paths = 0, cells = 0;
  int blocked = 0, round;
  for (round = 0; round < 1500; round++) {
    build(20 + round % 15);
    int d = shortest();
    /* Unpacks the number from shortest: 66012 adds 66 + 12 = 78. */
    if (d < 0) blocked++;
    else paths += d / 1000 + d % 1000;
    cells += reachable();
  }
  printf("%ld %ld %d\n", paths, cells, blocked);
  return 0;
}
