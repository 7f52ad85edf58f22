/* First file of the name-clash test: each name is met again in second.c. */
int x = 10;                       /* global here, static there */
static int y = 20;                /* static here, global there */
int f(void) { return 1; }         /* global function here, static there */
static int g(void) { return 3; }  /* static function here, global there */
static int z = 30;                /* static in both */
int first_x(void) { return x; }
int first_y(void) { return y; }
int first_f(void) { return f(); }
int first_g(void) { return g(); }
int first_z(void) { return z; }
