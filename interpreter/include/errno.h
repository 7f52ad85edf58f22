/* Error numbers (Linux values). */
#define EPERM 1
#define ENOENT 2
#define EINTR 4
#define EIO 5
#define EBADF 9
#define EAGAIN 11
#define ENOMEM 12
#define EACCES 13
#define EEXIST 17
#define EINVAL 22
#define ENOSPC 28
#define EDOM 33
/* The C library's strtol and strtod report an out-of-range result with it. */
#define ERANGE 34
#define EILSEQ 84
