/* A small stack machine over tagged values: a structure holding an enum kind
   and a union of an int, a double and a pointer to text, a program of
   instructions in an array of structures run by a switch on an enum, and
   helpers counting their calls in static locals. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum kind { K_INT, K_REAL, K_TEXT };

/* kind says which member of u holds the value, so it must be set together with that member.
   as_real and the type tests in add, mul and run rely on it. */
struct value {
    enum kind kind;
    union {
        int i;
        double d;
        const char *s;
    } u;
};

/* The three pushes must stay first: main tests op <= OP_PUSHS and uses the value itself, 0 to 2,
   as an index into kinds. */
enum op { OP_PUSHI, OP_PUSHR, OP_PUSHS, OP_ADD, OP_MUL, OP_LEN, OP_DUP, OP_SWAP, OP_POP, OP_HALT };

/* arg is filled for the push instructions alone; for the rest build leaves it unset and run does
   not read it. */
struct insn {
    enum op op;
    union {
        int i;
        double d;
        const char *s;
    } arg;
};

static const char *words[] = {"alpha", "be", "gamma", "delta", "epsilon", "zeta", "eta"};

/* An argument of -1 is a query: the value returned then holds the number of calls so far, this one
   included. */
static struct value make_int(int i)
{
    static long made = 0;
    struct value v;
    made++;
    v.kind = K_INT;
    v.u.i = i;
    if (i == -1)
        v.u.i = (int)made;
    return v;
}

static struct value make_real(double d)
{
    struct value v;
    v.kind = K_REAL;
    v.u.d = d;
    return v;
}

/* Text counts as its length, so "alpha" gives 5.0 and can take part in sums and products. */
static double as_real(const struct value *v)
{
    switch (v->kind) {
    case K_INT:
        return v->u.i;
    case K_REAL:
        return v->u.d;
    case K_TEXT:
        return (double)strlen(v->u.s);
    }
    return 0.0;
}

/* Two ints stay an int, kept below 100000 in size by the remainder, and any other pair without
   text becomes a real. With text the result is an int that also depends on the parity of calls,
   which lasts across programs: "be" + "eta" gives 6 on an odd call and 5 on an even one. */
static struct value add(struct value a, struct value b)
{
    static int calls;
    calls++;
    if (a.kind == K_INT && b.kind == K_INT)
        return make_int((a.u.i + b.u.i) % 100000);
    if (a.kind == K_TEXT || b.kind == K_TEXT)
        return make_int((int)(as_real(&a) + as_real(&b)) + (calls & 1));
    return make_real(as_real(&a) + as_real(&b));
}

static struct value mul(struct value a, struct value b)
{
    if (a.kind == K_INT && b.kind == K_INT)
        return make_int((a.u.i * b.u.i) % 10007);
    double r = as_real(&a) * as_real(&b) / 8.0;
    /* Brings large products back to 1e6 or less, so chains of multiplications cannot grow without
       limit: 2e6 becomes 1953.125. */
    while (r > 1e6)
        r /= 1024.0;
    return make_real(r);
}

/* Writes 40 pseudo-random instructions and a closing OP_HALT, and returns 41. depth follows the
   stack height that run will have at the same point. */
static int build(struct insn *prog, int seed)
{
    int n = 0, depth = 0, k;
    for (k = 0; k < 40; k++) {
        seed = seed * 1103515245 + 12345;
        int r = (seed >> 16) & 0x7fff;
        /* With fewer than two values on the stack a push is forced, so every other instruction
           finds its operands. Otherwise about one in five is a push: r = 10 passes r % 5 == 0, and
           10 % 3 = 1 selects OP_PUSHR with 10 / 4.0 = 2.5. */
        if (depth < 2 || r % 5 == 0) {
            switch (r % 3) {
            case 0:
                prog[n].op = OP_PUSHI;
                prog[n].arg.i = r % 50;
                break;
            case 1:
                prog[n].op = OP_PUSHR;
                prog[n].arg.d = (r % 40) / 4.0;
                break;
            default:
                prog[n].op = OP_PUSHS;
                prog[n].arg.s = words[r % 7];
                break;
            }
            depth++;
        } else {
            static const enum op two[] = {OP_ADD, OP_MUL, OP_SWAP, OP_DUP, OP_LEN, OP_POP};
            prog[n].op = two[r % 6];
            /* OP_SWAP and OP_LEN leave the height as it is. */
            if (prog[n].op == OP_DUP)
                depth++;
            else if (prog[n].op == OP_ADD || prog[n].op == OP_MUL || prog[n].op == OP_POP)
                depth--;
        }
        n++;
    }
    prog[n++].op = OP_HALT;
    return n;
}

/* Checks no bounds: it relies on build for enough operands and for the OP_HALT that ends the loop.
   The result is the sum of what is left on the stack. */
static double run(const struct insn *prog, struct value *stack)
{
    int sp = 0, pc = 0;
    struct value a, b;
    for (;;) {
        const struct insn *in = &prog[pc++];
        switch (in->op) {
        case OP_PUSHI:
            stack[sp++] = make_int(in->arg.i);
            break;
        case OP_PUSHR:
            stack[sp].kind = K_REAL;
            stack[sp++].u.d = in->arg.d;
            break;
        case OP_PUSHS:
            stack[sp].kind = K_TEXT;
            stack[sp].u.s = in->arg.s;
            sp++;
            break;
        case OP_ADD:
            /* The right operand was pushed last, so it comes off first. */
            b = stack[--sp];
            a = stack[--sp];
            stack[sp++] = add(a, b);
            break;
        case OP_MUL:
            b = stack[--sp];
            a = stack[--sp];
            stack[sp++] = mul(a, b);
            break;
        case OP_LEN:
            if (stack[sp - 1].kind == K_TEXT)
                stack[sp - 1] = make_int((int)strlen(stack[sp - 1].u.s));
            break;
        case OP_DUP:
            stack[sp] = stack[sp - 1];
            sp++;
            break;
        case OP_SWAP:
            a = stack[sp - 1];
            stack[sp - 1] = stack[sp - 2];
            stack[sp - 2] = a;
            break;
        case OP_POP:
            sp--;
            break;
        case OP_HALT: {
            double total = 0;
            while (sp > 0)
                total += as_real(&stack[--sp]);
            return total;
        }
        }
    }
}

int main(void)
{
    /* Both arrays have room to spare: a program takes 41 entries, and 40 instructions raise the
       stack by at most one each. */
    struct insn prog[64];
    struct value stack[64];
    double sum = 0;
    int kinds[3] = {0, 0, 0};
    int p, rep, n;
    for (p = 0; p < 4000; p++) {
        n = build(prog, p * 7919 + 1);
        for (rep = 0; rep < 60; rep++)
            sum += run(prog, stack);
        /* Counts pushes once per program, not once per run. */
        for (rep = 0; rep < n; rep++)
            if (prog[rep].op <= OP_PUSHS)
                kinds[prog[rep].op]++;
    }
    printf("pushes %d %d %d\n", kinds[0], kinds[1], kinds[2]);
    printf("checksum %.3f\n", sum);
    printf("last %d\n", make_int(-1).u.i);
    return 0;
}
