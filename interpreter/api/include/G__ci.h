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
#ifdef __cplusplus
  /* One made on the heap is known to the interpreter while it lives: the pointers among its
     arguments keep what they point to. */
  static void* operator new(size_t size);
  static void operator delete(void* p);
#endif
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

/* Hooks a host installs. */
typedef void (*G__pragmacallback)(char*);
typedef int (*G__ignoreincludehook)(const char*, const char*);

/* Bytes of arguments packed the way a compiled caller lays them out (G__va_arg_put). */
typedef union {
  double d;
  long l;
  char x[1024];
} G__va_arg_buf;

/* ---- The interface table -------------------------------------------------------------
   The 125 functions a library receives, in the order of the table: a library that exports
   G__SetCVeskApiPointers or G__SetCppVeskApiPointers is handed their addresses as 125
   arguments, first entry first, right after it is opened. The loader builds its argument
   list from this list and the header declares the functions from it, so the two always
   agree on order and types.
   X(number, kind, name, implementation, result type, parameters):
   kind D is also exported by its name; kind T reaches a library only through the table
   (the interpreter's own function of that name is not a C function, or has no name). */
#define G__CI_INTERFACE_TABLE(X) G__CI_INTERFACE_TABLE_1_124(X) G__CI_INTERFACE_ENTRY_125(X)
/* Entries 1 to 124, then 125 on its own, so that a parameter list can end without a comma. */
#define G__CI_INTERFACE_TABLE_1_124(X)                                                                  \
  X(1, D, G__main, G__main, int, (int argc, char** argv))                                             \
  X(2, D, G__setothermain, G__setothermain, int, (int othermain))                                     \
  X(3, D, G__getnumbaseclass, G__getnumbaseclass, int, (int tagnum))                                  \
  X(4, D, G__setnewtype, G__setnewtype, int, (int globalcomp, const char* comment, int nindex))        \
  X(5, D, G__setnewtypeindex, G__setnewtypeindex, int, (int j, int index))                            \
  X(6, D, G__resetplocal, G__resetplocal, int, (void))                                                \
  X(7, D, G__getgvp, G__getgvp, long, (void))                                                         \
  X(8, D, G__resetglobalenv, G__resetglobalenv, int, (void))                                          \
  X(9, D, G__lastifuncposition, G__lastifuncposition, int, (void))                                    \
  X(10, D, G__resetifuncposition, G__resetifuncposition, int, (void))                                 \
  X(11, D, G__setnull, G__setnull, void, (struct G__value* result))                                   \
  X(12, D, G__getstructoffset, G__getstructoffset, long, (void))                                      \
  X(13, D, G__getaryconstruct, G__getaryconstruct, int, (void))                                       \
  X(14, D, G__gettempbufpointer, G__gettempbufpointer, long, (void))                                  \
  X(15, D, G__setsizep2memfunc, G__setsizep2memfunc, int, (int sizep2memfunc))                        \
  X(16, D, G__getsizep2memfunc, G__getsizep2memfunc, int, (void))                                     \
  X(17, D, G__get_linked_tagnum, G__get_linked_tagnum, int, (struct G__linked_taginfo* p))            \
  X(18, D, G__tagtable_setup, G__tagtable_setup, int,                                                 \
    (int tagnum, int size, int cpplink, int property, const char* comment, void (*setup_memvar)(void),  \
     void (*setup_memfunc)(void)))                                                                      \
  X(19, T, G__search_tagname, G__search_tagname, int, (const char* name, int kind))                   \
  X(20, D, G__search_typename, G__search_typename, int,                                               \
    (const char* typenamein, int typein, int tagnum, int reftype))                                      \
  X(21, D, G__defined_typename, G__defined_typename, int, (const char* type_name))                    \
  X(22, D, G__tag_memvar_setup, G__tag_memvar_setup, int, (int tagnum))                               \
  X(23, D, G__memvar_setup, G__memvar_setup, int,                                                     \
    (void* address, int type, int reftype, int constvar, int tagnum, int typenum, int statictype,       \
     int access, const char* expr, int definemacro, const char* comment))                               \
  X(24, D, G__tag_memvar_reset, G__tag_memvar_reset, int, (void))                                     \
  X(25, D, G__tag_memfunc_setup, G__tag_memfunc_setup, int, (int tagnum))                             \
  X(26, D, G__memfunc_setup, G__memfunc_setup, int,                                                   \
    (const char* funcname, int hash, G__InterfaceMethod funcp, int type, int tagnum, int typenum,       \
     int reftype, int para_nu, int ansi, int access, int isconst, const char* paras,                    \
     const char* comment, void* truep2f, int isvirtual))                                               \
  X(27, D, G__memfunc_next, G__memfunc_next, int, (void))                                             \
  X(28, D, G__memfunc_para_setup, G__memfunc_para_setup, int,                                         \
    (int ifn, int type, int tagnum, int typenum, int reftype, struct G__value* para_default,            \
     const char* para_def, const char* para_name))                                                      \
  X(29, D, G__tag_memfunc_reset, G__tag_memfunc_reset, int, (void))                                   \
  X(30, D, G__letint, G__letint, void, (struct G__value* buf, int type, long value))                  \
  X(31, D, G__letdouble, G__letdouble, void, (struct G__value* buf, int type, double value))          \
  X(32, D, G__store_tempobject, G__store_tempobject, void, (struct G__value reg))                     \
  X(33, D, G__inheritance_setup, G__inheritance_setup, int,                                           \
    (int tagnum, int basetagnum, long baseoffset, int access, int property))                            \
  X(34, D, G__add_compiledheader, G__add_compiledheader, int, (const char* headerfile))               \
  X(35, D, G__add_ipath, G__add_ipath, int, (const char* path))                                       \
  X(36, D, G__add_macro, G__add_macro, int, (const char* macro))                                      \
  X(37, D, G__check_setup_version, G__check_setup_version, int, (int revision, const char* setupname)) \
  X(38, D, G__int, G__int, long, (struct G__value buf))                                               \
  X(39, D, G__double, G__double, double, (struct G__value buf))                                       \
  X(40, D, G__calc, G__calc, struct G__value, (const char* expr))                                     \
  X(41, D, G__loadfile, G__loadfile, int, (const char* filename))                                     \
  X(42, D, G__unloadfile, G__unloadfile, int, (const char* filename))                                 \
  X(43, D, G__init_vesk, G__init_vesk, int, (const char* command))                                    \
  X(44, D, G__scratch_all, G__scratch_all, void, (void))                                              \
  X(45, D, G__setdouble, G__setdouble, void,                                                          \
    (struct G__value* pbuf, double d, void* pd, int type, int tagnum, int typenum, int reftype))        \
  X(46, D, G__setint, G__setint, void,                                                                \
    (struct G__value* pbuf, long d, void* pl, int type, int tagnum, int typenum, int reftype))          \
  X(47, D, G__stubstoreenv, G__stubstoreenv, void, (struct G__StoreEnv* env, void* p, int tagnum))    \
  X(48, D, G__stubrestoreenv, G__stubrestoreenv, void, (struct G__StoreEnv* env))                     \
  X(49, T, G__getstream, G__getstream, int,                                                           \
    (const char* text, int* position, char* buffer, size_t size, const char* endmark))                  \
  X(50, T, G__type2string, G__type2string_c, const char*,                                             \
    (int type, int tagnum, int typenum, int reftype, int isconst))                                      \
  X(51, D, G__alloc_tempobject, G__alloc_tempobject, void, (int tagnum, int typenum))                 \
  X(52, D, G__set_p2fsetup, G__set_p2fsetup, void, (void (*routine)(void)))                           \
  X(53, D, G__free_p2fsetup, G__free_p2fsetup, void, (void))                                          \
  X(54, D, G__genericerror, G__genericerror, int, (const char* message))                              \
  X(55, D, G__tmpnam, G__tmpnam, char*, (char* buffer))                                               \
  X(56, D, G__setTMPDIR, G__setTMPDIR, int, (char* badname))                                          \
  X(57, D, G__setPrerun, G__setPrerun, void, (int prerun))                                            \
  X(58, T, G__readline, G__readline, int,                                                             \
    (FILE * fp, char* line, char* argbuf, int* argn, char** arg, long argcapacity))                     \
  X(59, D, G__getFuncNow, G__getFuncNow, int, (void))                                                 \
  X(60, T, G__currentfilehandle, G__currentfilehandle_t, FILE*, (void))                               \
  X(61, D, G__incIfileLineNumber, G__incIfileLineNumber, void, (void))                                \
  X(62, D, G__setReturn, G__setReturn, int, (int state))                                              \
  X(63, D, G__getPrerun, G__getPrerun, int, (void))                                                   \
  X(64, D, G__getDispsource, G__getDispsource, short, (void))                                         \
  X(65, D, G__getSerr, G__getSerr, FILE*, (void))                                                     \
  X(66, D, G__getIsMain, G__getIsMain, int, (void))                                                   \
  X(67, D, G__setIsMain, G__setIsMain, void, (int ismain))                                            \
  X(68, D, G__setStep, G__setStep, void, (int step))                                                  \
  X(69, D, G__getStepTrace, G__getStepTrace, int, (void))                                             \
  X(70, D, G__setDebug, G__setDebug, void, (int debug))                                               \
  X(71, D, G__getDebugTrace, G__getDebugTrace, int, (void))                                           \
  X(72, D, G__set_asm_noverflow, G__set_asm_noverflow, void, (int on))                                \
  X(73, D, G__get_no_exec, G__get_no_exec, int, (void))                                               \
  X(74, D, G__get_no_exec_compile, G__get_no_exec_compile, int, (void))                               \
  X(75, T, G__setdebugcond, G__setdebugcond, int, (void))                                             \
  X(76, T, G__init_process_cmd, G__init_process_cmd, int, (void))                                     \
  X(77, T, G__process_cmd, G__process_cmd, int,                                                       \
    (const char* line, char* prompt, int* more, int* err, struct G__value* rslt))                       \
  X(78, T, G__pause, G__pause, int, (void))                                                           \
  X(79, D, G__input, G__input, const char*, (const char* prompt))                                     \
  X(80, T, G__split, G__split, int, (char* line, char* string, int* argc, char** argv, long capacity)) \
  X(81, D, G__getIfileLineNumber, G__getIfileLineNumber, int, (void))                                 \
  X(82, D, G__addpragma, G__addpragma, G__pragmacallback, (const char* name, G__pragmacallback p2f))  \
  X(83, D, G__add_setup_func, G__add_setup_func, void, (const char* name, void (*routine)(void)))      \
  X(84, D, G__remove_setup_func, G__remove_setup_func, void, (const char* name))                      \
  X(85, D, G__setgvp, G__setgvp, void, (long gvp))                                                    \
  X(86, D, G__set_stdio_handle, G__set_stdio_handle, void, (FILE * sout, FILE* serr, FILE* sin))      \
  X(87, D, G__setautoconsole, G__setautoconsole, int, (int autoconsole))                              \
  X(88, D, G__AllocConsole, G__AllocConsole, int, (void))                                             \
  X(89, D, G__FreeConsole, G__FreeConsole, int, (void))                                               \
  X(90, D, G__getveskready, G__getveskready, int, (void))                                             \
  X(91, D, G__security_recover, G__security_recover, int, (FILE * fout))                              \
  X(92, T, G__breakkey, G__breakkey, void, (int signame))                                             \
  X(93, D, G__stepmode, G__stepmode, int, (int stepmode))                                             \
  X(94, D, G__tracemode, G__tracemode, int, (int tracemode))                                          \
  X(95, D, G__getstepmode, G__getstepmode, int, (void))                                               \
  X(96, D, G__gettracemode, G__gettracemode, int, (void))                                             \
  X(97, D, G__printlinenum, G__printlinenum, int, (void))                                             \
  X(98, D, G__search_typename2, G__search_typename2, int,                                             \
    (const char* typenamein, int typein, int tagnum, int reftype, int parent_tagnum))                   \
  X(99, D, G__set_atpause, G__set_atpause, long, (void (*p2f)(void)))                                 \
  X(100, D, G__set_aterror, G__set_aterror, long, (void (*p2f)(void)))                                \
  X(101, T, G__p2f_void_void, G__p2f_void_void, void, (void (*p2f)(void)))                            \
  X(102, D, G__setglobalcomp, G__setglobalcomp, int, (int globalcomp))                                \
  X(103, D, G__getmakeinfo, G__getmakeinfo, const char*, (const char* item))                          \
  X(104, D, G__get_security_error, G__get_security_error, int, (void))                                \
  X(105, D, G__map_cpp_name, G__map_cpp_name, char*, (const char* in))                                \
  X(106, D, G__Charref, G__Charref, char*, (struct G__value * buf))                                   \
  X(107, D, G__Shortref, G__Shortref, short*, (struct G__value * buf))                                \
  X(108, D, G__Intref, G__Intref, int*, (struct G__value * buf))                                      \
  X(109, D, G__Longref, G__Longref, long*, (struct G__value * buf))                                   \
  X(110, D, G__UCharref, G__UCharref, unsigned char*, (struct G__value * buf))                        \
  X(111, D, G__UShortref, G__UShortref, unsigned short*, (struct G__value * buf))                     \
  X(112, D, G__UIntref, G__UIntref, unsigned int*, (struct G__value * buf))                           \
  X(113, D, G__ULongref, G__ULongref, unsigned long*, (struct G__value * buf))                        \
  X(114, D, G__Floatref, G__Floatref, float*, (struct G__value * buf))                                \
  X(115, D, G__Doubleref, G__Doubleref, double*, (struct G__value * buf))                             \
  X(116, D, G__loadsystemfile, G__loadsystemfile, int, (const char* filename))                        \
  X(117, D, G__set_ignoreinclude, G__set_ignoreinclude, G__ignoreincludehook, (G__ignoreincludehook p)) \
  X(118, D, G__exec_tempfile, G__exec_tempfile, struct G__value, (const char* file))                  \
  X(119, D, G__exec_text, G__exec_text, struct G__value, (const char* unnamedmacro))                  \
  X(120, D, G__lasterror_filename, G__lasterror_filename, const char*, (void))                        \
  X(121, D, G__lasterror_linenum, G__lasterror_linenum, int, (void))                                  \
  X(122, D, G__va_arg_put, G__va_arg_put, void, (G__va_arg_buf * pbuf, struct G__param* libp, int n)) \
  X(123, D, G__load_text, G__load_text, const char*, (const char* namedmacro))                        \
  X(124, D, G__set_emergencycallback, G__set_emergencycallback, long, (void (*p2f)(void)))
#define G__CI_INTERFACE_ENTRY_125(X) \
  X(125, D, G__set_errmsgcallback, G__set_errmsgcallback, void, (void (*p)(char*)))

#define G__CI_TABLE_SIZE 125

#if defined(G__MULTITHREADLIBVESKC) || defined(G__MULTITHREADLIBVESKCPP)
/* A library built to receive the table: every entry is a pointer of this library, set by
   the entry point below before any setup routine runs. */
#define G__CI_POINTER(n, kind, name, impl, ret, params) static ret(*name) params;
G__CI_INTERFACE_TABLE(G__CI_POINTER)
#undef G__CI_POINTER
#define G__CI_PARAM(n, kind, name, impl, ret, params) void* G__a##n,
#define G__CI_ASSIGN(n, kind, name, impl, ret, params) name = (ret(*) params)G__a##n;
#ifdef G__MULTITHREADLIBVESKCPP
#define G__CI_SETTER G__SetCppVeskApiPointers
#else
#define G__CI_SETTER G__SetCVeskApiPointers
#endif
#define G__CI_LASTPARAM(n, kind, name, impl, ret, params) void* G__a##n
G__DLLEXPORT void G__CI_SETTER(G__CI_INTERFACE_TABLE_1_124(G__CI_PARAM) G__CI_INTERFACE_ENTRY_125(G__CI_LASTPARAM));
G__DLLEXPORT void G__CI_SETTER(G__CI_INTERFACE_TABLE_1_124(G__CI_PARAM) G__CI_INTERFACE_ENTRY_125(G__CI_LASTPARAM)) {
  G__CI_INTERFACE_TABLE(G__CI_ASSIGN)
}
#undef G__CI_LASTPARAM
#undef G__CI_PARAM
#undef G__CI_ASSIGN
#undef G__CI_SETTER
#else
/* Ordinary form: the functions the interpreter exports by name. */
#define G__CI_PROTO_D(ret, name, params) ret name params;
#define G__CI_PROTO_T(ret, name, params)
#define G__CI_PROTO(n, kind, name, impl, ret, params) G__CI_PROTO_##kind(ret, name, params)
G__CI_INTERFACE_TABLE(G__CI_PROTO)
#undef G__CI_PROTO
#undef G__CI_PROTO_D
#undef G__CI_PROTO_T
#endif

/* ---- Outside the table ------------------------------------------------------------------ */
#define G__Mlong(buf) G__int(buf)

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

/* A C-callable address for a function pointer argument: the function's own address for a
   compiled function, an entry that runs it for an interpreted one; null after a report. */
void* G__p2fcallback(struct G__value* arg);

/* Makes size bytes of compiled storage at p reachable by the script's pointer checks
   (size -1: the text at p with its terminator). */
void G__setcompiledstorage(const void* p, long size);

/* Symbols of the loaded libraries; the underscore rule puts one "_" before each name. */
void* G__findsym(const char* fname);
void G__set_sym_underscore(int x);
int G__get_sym_underscore(void);

#ifdef __cplusplus
}
#endif

#endif /* G__CI_H */
