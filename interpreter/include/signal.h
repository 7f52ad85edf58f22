/* Signals (Linux numbers). signal and raise are built into the interpreter; a handler value
   of 1 ignores the signal. */
typedef int sig_atomic_t;
#define SIG_DFL 0
#define SIG_IGN 1
#define SIG_ERR (-1)
#define SIGINT 2
#define SIGILL 4
#define SIGABRT 6
#define SIGFPE 8
#define SIGBUS 7
#define SIGSEGV 11
#define SIGTERM 15
#define SIGUSR1 10
#define SIGUSR2 12
