// The interpreter's whole global state: one record, G__interpstate, with every state word,
// its meaning and its start value. Words of G__LOADWORDS are set once when the program
// loads and keep what options or the host set; words of G__SESSIONWORDS are set back to
// their start values, in list order, by G__setdefaultglobals at every session start.
// Each word is also reachable under its own name (G__returnstate, ...) as a reference to
// the record's member.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/srcfile.h"
#include "frontend/value.h"

struct G__vartable;
struct G__functable;
struct G__param;

using G__voidroutine = void (*)();
using G__errmsgroutine = void (*)(char*);
using G__signalnames = std::array<std::string, 8>;  // SIGINT SIGILL SIGFPE SIGABRT
                                                     // SIGSEGV SIGTERM SIGUSR1 SIGUSR2
using G__textlist = std::vector<std::string>;

constexpr G__value G__markvalue(int type, long i, long ref) {
  G__value v{};
  v.obj.i = i;
  v.type = type;
  v.tagnum = -1;
  v.typenum = -1;
  v.ref = ref;
  v.isconst = 1;
  return v;
}

// X(type, name, start value)
#define G__LOADWORDS(X)                                                                   \
  /* streams */                                                                           \
  X(FILE*, G__stdouthandle, nullptr)   /* default output; null: the run time's stdout */  \
  X(FILE*, G__stderrhandle, nullptr)   /* default error stream */                         \
  X(FILE*, G__stdinhandle, nullptr)    /* default input */                                \
  X(FILE*, G__outstream, nullptr)      /* current output, copied from the default */      \
  X(FILE*, G__errstream, nullptr)      /* current error stream */                         \
  X(FILE*, G__instream, nullptr)       /* current input */                                \
  X(G__errmsgroutine, G__errmsgcallback, nullptr) /* host callback for diagnostics */     \
  X(int, G__autoconsole, 0)            /* open a console on first use (no-op here) */     \
  X(int, G__consoleopened, 1)          /* a console exists */                             \
  X(int, G__outputinprogress, 0)       /* a wrapper is writing or reading */              \
  X(int, G__signalmask, 0)             /* non-zero: install no signal handler */          \
  /* run and error state */                                                               \
  X(int, G__inprompt, 0)               /* the debugger reads a command or shows values */ \
  X(int, G__errorsilent, 0)            /* error messages are not printed */               \
  X(int, G__crossrefmode, 0)           /* G__genericerror returns at once */              \
  X(G__filecursor, G__lasterrorcursor, G__filecursor{}) /* cursor at the last error */    \
  X(int, G__lasterrorflag, 0)          /* value of G__lasterror */                        \
  /* modes that options or the host set */                                                \
  X(short, G__othermain, 0)            /* 0 own main, 2 embedded, 3 load only */          \
  X(int, G__catchexception, 1)         /* exception-catching level (-E) */                \
  X(int, G__loglevel, 4)               /* message level (-J); warnings need > 1 */        \
  X(int, G__includedepthlimit, 1000)   /* -H */                                           \
  X(int, G__ignorestd, 1)              /* -Y: std:: is the global scope */                \
  X(int, G__compiledheaders, 1)        /* -Z */                                           \
  X(int, G__multithreaddict, 0)        /* -j */                                           \
  X(short, G__charmode, 0)             /* 0 unknown, 1 EUC, 2 Shift-JIS, 4 one byte */    \
  X(int, G__sizep2memfunc, 0)          /* made 8 by G__main */                            \
  X(std::string, G__cppoptions, "")    /* -P / -W text for the external preprocessor */   \
  X(int, G__exitcode, 0)               /* code given to exit() by the script */

#define G__SESSIONWORDS(X)                                                                \
  /* streams */                                                                           \
  X(long, G__scriptstdout, 0)          /* values of the script variables stdout, ... */   \
  X(long, G__scriptstderr, 0)                                                             \
  X(long, G__scriptstdin, 0)                                                              \
  X(FILE*, G__dumpfile, nullptr)       /* call-history dump (-d); a script variable */    \
  X(FILE*, G__undeftypefile, nullptr)  /* list of undefined types (-u) */                 \
  /* run and error state */                                                               \
  X(int, G__loadingpass, 0)            /* declarations read without running */            \
  X(int, G__returnstate, 0)            /* 0 none 1 return 2 debugger return 4 abort       \
                                          5 exit -1 exception */                          \
  X(int, G__securityerror, 0)          /* 0 none, 1 error, 2 resource or limitation */    \
  X(int, G__eofstate, 0)               /* 0 reading, 1 end of text, 2 unexpected end */   \
  X(int, G__skipexec, 0)               /* statements are skipped */                       \
  X(int, G__compileonly, 0)            /* compiled without being run */                   \
  X(int, G__wholefunccompile, 0)       /* a whole function is compiled; errors silent */  \
  X(int, G__bytecodecompiling, 0)      /* bytecode is generated for the code now read */  \
  X(int, G__maxcalldepth, 128)         /* deepest interpreted-call nesting */             \
  X(int, G__calldepth, 0)              /* interpreted bodies now running */               \
  X(int, G__compiledcalldepth, 0)      /* of those, bodies run as compiled code */        \
  X(int, G__veskready, 0)              /* loading complete, session ready */              \
  X(std::string, G__atexitname, "")    /* script function registered with atexit */      \
  X(G__signalnames, G__signalhandlernames, G__signalnames{}) /* script signal handlers */ \
  /* debugger and trace */                                                                \
  X(int, G__traceflag, 0)              /* each statement is shown */                      \
  X(int, G__stepflag, 0)               /* step mode in force */                           \
  X(int, G__breakflag, 0)              /* stop at the next statement */                   \
  X(int, G__breakdisplay, 0)           /* -R */                                           \
  X(short, G__showsource, 0)           /* step + break + trace; source is echoed */       \
  X(short, G__debugmode, 0)            /* break or step outside pre-run */                \
  X(int, G__echomask, 0)               /* source characters not to echo again */          \
  X(int, G__stepoption, 0)             /* -s */                                           \
  X(int, G__traceoption, 0)            /* -t, -T, -G */                                   \
  X(int, G__traceon, 0)                /* trace switch */                                 \
  X(int, G__stepoverdepth, 0)          /* -S sets 3 */                                    \
  X(std::string, G__assertion, "")     /* -a text */                                      \
  X(std::string, G__breaklinetext, "") /* -b */                                           \
  X(std::string, G__breakfiletext, "") /* -f */                                           \
  X(G__voidroutine, G__atpause, nullptr) /* called at each pause */                       \
  X(G__voidroutine, G__aterror, nullptr) /* called by G__genericerror */                  \
  X(std::string, G__interpretername, ">>") /* label of the where command */               \
  /* declaration and evaluation context */                                                \
  X(char, G__curtypeletter, 'p')       /* letter of the declaration or value handled */   \
  X(int, G__curtagnum, -1)             /* class in which names are looked up */           \
  X(int, G__curtypenum, -1)            /* typedef of the declaration */                   \
  X(int, G__definingtag, -1)           /* class whose body is parsed */                   \
  X(int, G__deftagnum, -1)             /* scope given to new tags and functions */        \
  X(long, G__structoffset, 0)          /* object whose members are accessed */            \
  X(long, G__gvp, -1)                  /* placement address for compiled objects */       \
  X(int, G__inmemberfunc, 0)           /* an interpreted member function runs */          \
  X(int, G__memberfunctag, -1)         /* its class */                                    \
  X(long, G__memberfuncoffset, 0)      /* its object */                                   \
  X(G__vartable*, G__plocal, nullptr)  /* locals of the running function */               \
  X(G__functable*, G__pifunc, nullptr) /* table receiving new functions */                \
  X(int, G__curfuncindex, -1)          /* function entry being defined or run */          \
  X(int, G__funcpage, 0)               /* its block's page */                             \
  X(int, G__curaccess, 1)              /* 1 public, 2 protected, 4 private */             \
  X(short, G__curconst, 0)             /* const bits of the declaration */                \
  X(short, G__definingmacro, 0)        /* new variables become macro constants */         \
  X(short, G__staticalloc, 0)          /* the declaration is static */                    \
  X(int, G__aryconstruct, 0)           /* elements of a compiled array construction */    \
  X(int, G__defstructmember, 0)        /* a class body is read */                         \
  X(int, G__curreftype, 0)             /* pending reference kind / pointer level */       \
  X(int, G__bitfieldwidth, 0)                                                             \
  X(int, G__compiledobject, 0)                                                            \
  X(int, G__copyobject, 0)                                                                \
  X(int, G__declaring, 0)                                                                 \
  X(int, G__tempobjlevel, 0)                                                              \
  X(int, G__inoperatorcall, 0)                                                            \
  X(char, G__curtypeletter2, 'p')      /* pending unary-operator mark */                  \
  X(int, G__castnocheck, 0)                                                               \
  X(int, G__bindingparams, 0)          /* parameters are bound to arguments */            \
  X(int, G__defaultlink, 0)                                                               \
  X(int, G__runtimeconst, 0)                                                              \
  X(int, G__autodeclare, 0)                                                               \
  X(int, G__friendtagnum, -1)                                                             \
  X(int, G__enterinblock, 0)           /* the executor starts inside a block */           \
  X(int, G__stopatbrace, 0)                                                               \
  X(int, G__seekmode, 0)               /* statements are read without running, looking  \
                                          for: 1 G__gotolabel, 2 a case label equal to     \
                                          G__seekcasevalue, 3 the default label */         \
  X(G__value, G__seekcasevalue, G__markvalue(0, 0, 0))                                    \
  X(std::string, G__gotolabel, "")     /* label a goto looks for */                       \
  X(int, G__isvirtualdecl, 0)          /* pending virtual flag */                         \
  X(int, G__isexplicitdecl, 0)         /* pending explicit flag */                        \
  /* modes */                                                                             \
  X(int, G__securitymask, 7)           /* script restrictions */                          \
  X(int, G__optimizelevel, 4)                                                             \
  X(int, G__optimizelevelset, 4)                                                          \
  X(short, G__cppmode, 1)              /* C++ mode */                                     \
  X(short, G__lockedcppmode, 0)                                                           \
  X(short, G__lockedcmode, 0)                                                             \
  X(int, G__mainfound, 0)              /* a loaded file defined main() */                 \
  X(int, G__globalcomp, 0)             /* link level: 0, -1 C++, -2 C dictionary */       \
  X(int, G__linklevelasked, 0)         /* the level option -c asked for */                \
  X(int, G__useexternalcpp, 0)                                                            \
  X(int, G__keepcomments, 0)           /* +V / -V */                                      \
  X(int, G__dictallmembers, 0)         /* -V */                                           \
  X(int, G__parseextern, 0)            /* -e */                                           \
  X(int, G__askreturn, 0)              /* -i */                                           \
  X(int, G__verbose, 0)                /* -v */                                           \
  X(int, G__dictflags, 0x110)          /* -M */                                           \
  X(short, G__catchoptioncount, 0)     /* number of -E */                                 \
  X(int, G__keylogging, 0)             /* -k */                                           \
  X(int, G__quietstart, 0)             /* -Q */                                           \
  X(G__textlist, G__excludedirs, G__textlist{}) /* -U directories */                      \
  X(std::string, G__macrotext, "")     /* "-D%s " pieces for the external preprocessor */ \
  X(std::string, G__includepathtext, "") /* "-I%s " pieces */                             \
  X(G__textlist, G__includepaths, G__textlist{}) /* include-path list */                  \
  X(std::string, G__sysdir, "*")       /* system directory; "*" not yet looked up */      \
  X(std::string, G__tmpdir, "")        /* temporary directory, chosen on first use */     \
  /* option scanner and session driver */                                                 \
  X(int, G__optnext, 1)                /* next argument to read */                        \
  X(const char*, G__optvalue, nullptr) /* current option's argument */                    \
  X(std::string, G__dumpfilename, "")  /* -d */                                           \
  X(std::string, G__pendingxtext, "")  /* -x text */                                      \
  X(int, G__xpending, 0)               /* a -x text waits */                              \
  X(int, G__xgiven, 0)                 /* -x was given */                                 \
  X(std::string, G__linkname, "")      /* -n */                                           \
  X(std::string, G__dllname, "")       /* -N */                                           \
  X(int, G__linklevelgiven, 0)         /* -c was given */                                 \
  X(std::string, G__fexpression, "")   /* -F */                                           \
  /* reader and loader */                                                                 \
  X(G__filecursor, G__ifile, G__filecursor{}) /* the current input */                     \
  X(int, G__nfile, 0)                  /* source files loaded */                          \
  X(int, G__tempfilenum, G__MAXFILE - 1) /* entry of the debugger's current text */       \
  X(int, G__eofreadcount, 0)           /* ends of file since the last line end */         \
  X(int, G__skiplinemarks, 0)          /* line flags and break points left alone */       \
  X(int, G__copyflag, 0)               /* -C */                                           \
  X(int, G__includedepth, 0)                                                              \
  X(int, G__includeform, 1)            /* 1 "name", 2 <name> */                           \
  X(int, G__noerrorinclude, 0)         /* include_noerr */                                \
  X(int, G__issystemheader, 0)         /* the current search tried a system folder */     \
  X(int, G__indefine, 0)                                                                  \
  X(int, G__silentnames, 0)            /* names that denote nothing are silently null (2: 0) */  \
  X(int, G__dllcount, 0)               /* loaded compiled libraries */                    \
  /* bytecode compiler (kept by the bytecode subsystem) */                                \
  X(int, G__bytecodeindex, 0)          /* current instruction index */                    \
  X(int, G__constanttop, 255)          /* constant index, downwards */                    \
  X(int, G__loopcompilelevel, 0)       /* loops may be compiled */                        \
  X(int, G__lastjumptarget, 0)                                                            \
  X(int, G__bytecodefrozen, 0)                                                            \
  X(int, G__bytecoderunning, 0)                                                           \
  X(int, G__bytecodevarindex, 0)                                                          \
  /* values */                                                                            \
  X(G__value, G__nullvalue, G__markvalue(0, 0, 0))                                        \
  X(G__value, G__onevalue, G__markvalue('i', 1, 0))                                       \
  X(G__value, G__switchstartmark, G__markvalue('a', -3229, 0))                            \
  X(G__value, G__defaultmark, G__markvalue('z', -1000, 0))                                \
  X(G__value, G__breakmark, G__markvalue('Z', -1001, 0))                                  \
  X(G__value, G__continuemark, G__markvalue('Z', -1002, 0))                               \
  X(G__value, G__gotomark, G__markvalue('Z', -1001, 1))                                   \
  X(G__value, G__exceptionvalue, G__markvalue(0, 0, 0)) /* pending exception */           \
  X(G__value, G__debugreturnvalue, G__markvalue(0, 0, 0)) /* debugger's return value */

struct G__interpstate {
#define G__STATE_MEMBER(type, name, start) type name = start;
  G__LOADWORDS(G__STATE_MEMBER)
  G__SESSIONWORDS(G__STATE_MEMBER)
#undef G__STATE_MEMBER
  int setdefaultsdone = 0;  // once-flag of G__setdefaultglobals
};

extern G__interpstate G__state;

#define G__STATE_ALIAS(type, name, start) inline type& name = G__state.name;
G__LOADWORDS(G__STATE_ALIAS)
G__SESSIONWORDS(G__STATE_ALIAS)
#undef G__STATE_ALIAS

// Sets every session word to its start value; acts once until G__scratch_all clears the
// once-flag (1 when it did nothing).
int G__setdefaultglobals();
