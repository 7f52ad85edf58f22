/* A small C library: structures by value and by pointer, a global variable, a variadic
   function, a callback and a function the script defines (through a stub). */
#ifndef GEO_H
#define GEO_H
struct point { int x; int y; };
typedef struct point point_t;
struct point mkpoint(int x, int y);
int manhattan(const struct point* p);
void shift(struct point* p, int dx);
double mean(int n, ...);
int apply(int (*f)(int), int v);
long cube(long v);
const char* greet(void);
extern int geo_calls;
#endif
