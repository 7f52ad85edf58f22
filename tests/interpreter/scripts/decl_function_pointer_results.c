/*
 * Tables of functions are reached through accessors that return the address of an element, so a
 * caller dereferences once before calling. main also stores through one of these addresses, and
 * the later loop reads the changed table.
 */
#include <stdio.h>
/* Functions returning pointers to (const) pointers to functions, and pointers to functions
   whose result is a pointer to a function, written directly and through typedefs. */
static long add(long a, long b) { return a + b; }
static long sub(long a, long b) { return a - b; }
static long neg(long a) { return -a; }
static long twice(long a) { return 2 * a; }
static int inc(int a) { return a + 1; }
static int dec(int a) { return a - 1; }
static int cells[3] = {10, 20, 30};
static int *cell(int i) { return &cells[i]; }

static long (*const ops[])(long, long) = {add, sub};
static long (*uops[])(long) = {neg, twice};

long (*const *op_at(int i))(long, long);
long (**uop_at(int))(long);

long (*const *op_at(int i))(long, long) { return &ops[i]; }
long (**uop_at(int i))(long) { return &uops[i]; }
int (*pick(int k))(int) { return k ? inc : dec; }
int *(*cell_of(void))(int) { return cell; }

typedef long (*binop)(long, long);
/* binop const makes the pointer itself const, matching the elements of ops, so callers can call
   through the result but not replace the entry. */
binop const *op_ref(int i) { return &ops[i]; }
typedef int (*(*picker)(int))(int);

int main(void) {
    int (*(*fp)(int))(int) = pick;
    int (*(*fps[2])(int))(int) = {pick, pick};
    picker chosen = pick;
    int *(*(*getcell)(void))(int) = cell_of;
    long s = 0;
    printf("%ld %ld %ld\n", (*op_at(0))(5, 3), (*op_at(1))(5, 3), (*op_ref(1))(9, 4));
    printf("%ld %ld\n", (*uop_at(0))(4), (*uop_at(1))(4));
    *uop_at(0) = twice;
    /* The store through uop_at(0) changed the table itself, so this prints 8, not -4. */
    printf("%ld\n", uops[0](4));
    printf("%d %d %d %d\n", fp(1)(10), fp(0)(10), fps[1](0)(7), chosen(1)(41));
    printf("%d\n", *getcell()(2));
    /* At i = 2 the pass adds add(2, 3) = 5, twice(2) = 4 and inc(2) = 3. */
    for (int i = 0; i < 300; i++) s += (*op_at(i & 1))(i, 3) + (*uop_at(i & 1))(i) + fps[i & 1](i & 2)(i);
    printf("%ld\n", s);
    return 0;
}
