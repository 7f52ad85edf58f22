#ifndef G__TIME_H
#define G__TIME_H
/* Date and time: constants and types. The functions are built into the interpreter. */
typedef unsigned long size_t;
typedef long time_t;
typedef long clock_t;
#define CLOCKS_PER_SEC 1000000L
/* Broken-down time, laid out as the host C library's. */
struct tm {
  int tm_sec;
  int tm_min;
  int tm_hour;
  int tm_mday;
  int tm_mon;
  int tm_year;
  int tm_wday;
  int tm_yday;
  int tm_isdst;
  long tm_gmtoff;
  const char* tm_zone;
};
#endif
