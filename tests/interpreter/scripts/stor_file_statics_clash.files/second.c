/* Second file of the name-clash test. */
static int x = 500;
int y = 600;
static int f(void) { return 2; }
int g(void) { return 4; }
static int z = 700;
int second_x(void) { return x; }
int second_y(void) { return y; }
int second_f(void) { return f(); }
int second_g(void) { return g(); }
int second_z(void) { return z; }
