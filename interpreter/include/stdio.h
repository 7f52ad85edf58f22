/* Standard input and output: constants and types. printf, fopen and the other functions
   are built into the interpreter; EOF, NULL, stdin, stdout and stderr are predefined. */
typedef unsigned long size_t;
typedef long fpos_t;
#define BUFSIZ 8192
#define FILENAME_MAX 4096
#define FOPEN_MAX 16
#define L_tmpnam 20
#define TMP_MAX 238328
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#define _IOFBF 0
#define _IOLBF 1
#define _IONBF 2
