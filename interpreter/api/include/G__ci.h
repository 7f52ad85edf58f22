/* The interface between Tavrin and compiled code: the value record and argument list that
   interface routines receive, the setup functions a dictionary calls to register its
   classes, variables and functions, and the services generated code uses. The interpreter
   includes this header itself, so the layout and the prototypes seen by dictionaries are
   the ones it was built with. Compiles as C (gnu17) and as C++ (C++20). */
#ifndef G__CI_H
#define G__CI_H

#ifdef __VESK__
#error "G__ci.h est pour la compilation seulement. Abandon."
#endif

#include <stddef.h>
#include <stdio.h>

#define G__SETUP_REVISION 30051515 /* revision of this interface; a dictionary passes it */
#define G__SETUP_REVISION_MIN 30051501
#define G__SETUP_REVISION_MAX 30051599

#define G__PVOID (-1L)            /* "no placement": the interpreter allocates itself */
#define G__CI_MAXPARA 40          /* arguments of one call */
#define G__CI_PARATEXT 256        /* text of one argument, with its terminator */
#ifndef G__TAVRIN_CORE
#define G__LONGLINE 4096          /* call texts built by stubs */
#define G__MAXFUNCPARA G__CI_MAXPARA
#endif

#define G__CONST const
#define G__P(args) args
#define G__DLLEXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* One value: what an interface routine reads its arguments from and stores its result in. */
struct G__value {
  union {
    double d; /* 'd' and 'f' values (a float is held as a double) */
    long i;   /* every other value: integer, character, bool, address of a pointer or object */
    struct {
      long i;      /* same word as obj.i */
      int reftype; /* pointer level: 0 plain, 1 reference, 2 pointer to pointer, ... */
    } reftype;
  } obj;
  int type;         /* type letter; 0 for the null value */
  int tagnum;       /* class table number, -1 none */
  int typenum;      /* typedef table number, -1 none */
  long ref;         /* address of the storage the value was read from; 0 when not an lvalue */
  char isconst;     /* const flags: bit 1 object const, bit 4 pointer const */
  char reserved[7]; /* never read except in whole-record copies */
};
#ifndef __cplusplus
typedef struct G__value G__value;
#endif

/* The argument list of a call. */
struct G__param {
  int paran
#ifdef __cplusplus
      = 0
#endif
      ;
  struct G__value para[G__CI_MAXPARA];
  char parameter[G__CI_MAXPARA][G__CI_PARATEXT];
};
#ifndef __cplusplus
typedef struct G__param G__param;
#endif

/* One class a dictionary refers to; tagnum is -1 until first resolved. */
struct G__linked_taginfo {
  const char* tagname;
  char tagtype;
  short tagnum;
};
#ifndef __cplusplus
typedef struct G__linked_taginfo G__linked_taginfo;
#endif

/* The interface routine of one compiled function: reads libp, calls, stores result7. */
typedef int (*G__InterfaceMethod)(struct G__value* result7, const char* funcname, struct G__param* libp, int hash);

/* What a stub saves of the interpreter while it runs an interpreted function. */
struct G__StoreEnv {
  long store_struct_offset;
  int store_tagnum;
  int store_memberfunc_tagnum;
  int store_exec_memberfunc;
};
#ifndef __cplusplus
typedef struct G__StoreEnv G__StoreEnv;
#endif

/* ---- Setup interface ---------------------------------------------------------------- */
int G__check_setup_version(int revision, const char* setupname);
int G__get_linked_tagnum(G__linked_taginfo* p);
int G__tagtable_setup(int tagnum, int size, int cpplink, int property, const char* comment,
                      void (*setup_memvar)(void), void (*setup_memfunc)(void));
int G__inheritance_setup(int tagnum, int basetagnum, long baseoffset, int access, int property);
int G__getnumbaseclass(int tagnum);
int G__tag_memvar_setup(int tagnum);
int G__memvar_setup(void* address, int type, int reftype, int constvar, int tagnum, int typenum, int statictype,
                    int access, const char* expr, int definemacro, const char* comment);
int G__tag_memvar_reset(void);
int G__tag_memfunc_setup(int tagnum);
int G__memfunc_setup(const char* funcname, int hash, G__InterfaceMethod funcp, int type, int tagnum, int typenum,
                     int reftype, int para_nu, int ansi, int access, int isconst, const char* paras,
                     const char* comment, void* truep2f, int isvirtual);
int G__memfunc_para_setup(int ifn, int type, int tagnum, int typenum, int reftype, struct G__value* para_default,
                          const char* para_def, const char* para_name);
int G__memfunc_next(void);
int G__tag_memfunc_reset(void);
int G__search_typename2(const char* typenamein, int typein, int tagnum, int reftype, int parent_tagnum);
int G__setnewtype(int globalcomp, const char* comment, int nindex);
int G__setnewtypeindex(int j, int index);
int G__resetplocal(void);
int G__resetglobalenv(void);
int G__lastifuncposition(void);
int G__resetifuncposition(void);
int G__setsizep2memfunc(int sizep2memfunc);
int G__getsizep2memfunc(void);

/* ---- Environment ------------------------------------------------------------------- */
int G__add_macro(const char* macro);
int G__add_ipath(const char* path);
int G__add_compiledheader(const char* headerfile);

/* ---- State accessors ---------------------------------------------------------------- */
long G__getgvp(void);
void G__setgvp(long gvp);
long G__getstructoffset(void);
int G__getaryconstruct(void);
void G__setnull(struct G__value* result);
int G__getPrerun(void);
void G__setPrerun(int prerun);
int G__get_no_exec(void);
int G__get_no_exec_compile(void);

/* ---- Values --------------------------------------------------------------------------- */
void G__letint(struct G__value* buf, int type, long value);
void G__letdouble(struct G__value* buf, int type, double value);
long G__int(struct G__value buf);
double G__double(struct G__value buf);
#define G__Mlong(buf) G__int(buf)

/* Reference converters: the address of the argument's storage when it has the wanted type,
   else the address of the converted value kept in the argument itself. */
char* G__Charref(struct G__value* buf);
short* G__Shortref(struct G__value* buf);
int* G__Intref(struct G__value* buf);
long* G__Longref(struct G__value* buf);
unsigned char* G__UCharref(struct G__value* buf);
unsigned short* G__UShortref(struct G__value* buf);
unsigned int* G__UIntref(struct G__value* buf);
unsigned long* G__ULongref(struct G__value* buf);
float* G__Floatref(struct G__value* buf);
double* G__Doubleref(struct G__value* buf);
long long* G__LongLongref(struct G__value* buf);
unsigned long long* G__ULongLongref(struct G__value* buf);
#ifdef __cplusplus
bool* G__Boolref(struct G__value* buf);
#endif

/* A temporary object of the interpreter for a class result returned by value: its address,
   where the interface routine constructs the result; result7 is made to refer to it. */
void* G__alloc_tempobject_result(struct G__value* result7, int tagnum, int typenum);
/* Makes result7 a pointer or reference result that compiled code hands to the script;
   size bytes at the address become readable by the script. */
void G__setpointerresult(struct G__value* result7, int type, int tagnum, long address, long size);

/* Calls fn with the arguments of libp from index 0: params letters describe the declared
   parameters (one per parameter; upper case for a pointer), the rest are a variadic tail
   passed with the default promotions. rettype is the return letter. */
int G__callvariadic(struct G__value* result7, void* fn, int rettype, const char* params, struct G__param* libp);

/* ---- Stubs: compiled code calling interpreted functions ----------------------------- */
void G__stubstoreenv(struct G__StoreEnv* env, void* p, int tagnum);
void G__stubrestoreenv(struct G__StoreEnv* env);
struct G__value G__calc(const char* expr);
void G__setdouble(struct G__value* pbuf, double d, void* pd, int type, int tagnum, int typenum, int reftype);
void G__setint(struct G__value* pbuf, long d, void* pl, int type, int tagnum, int typenum, int reftype);

/* ---- Library loading ------------------------------------------------------------------ */
int G__loadsystemfile(const char* filename);
void* G__findsym(const char* fname);

#ifdef __cplusplus
}
#endif

#endif /* G__CI_H */
