/* POSIX odds and ends that scripts use: getopt is built into the interpreter, and its
   variables optind and optarg exist from its first call. */
typedef unsigned long size_t;
typedef long ssize_t;
#define STDIN_FILENO 0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2
