// Dictionaries of compiled code, run against the interpreter program: a dictionary written
// by hand and loaded as a library, the refusals of the library loader, and dictionaries
// generated from headers, compiled with the system's gcc/g++ and called from scripts.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
  std::string out, err;
  int code = -1;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh folder under the build's test folder, removed by the fixture.
class Dict : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(TESTS_WORK_DIR) / ("dict-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }

  // Runs a program in the folder with an argument vector; standard input is empty.
  Outcome run(const std::vector<std::string>& args) {
    const fs::path out = dir / ".out", err = dir / ".err";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome r;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) return r;
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    waitpid(pid, &status, 0);
    r.out = slurp(out);
    r.err = slurp(err);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
  }
  Outcome tavrin(std::vector<std::string> args) {
    args.insert(args.begin(), TAVRIN_BIN);
    return run(args);
  }
};

TEST_F(Dict, HandWrittenDictionaryRegistersFunctionsClassesAndVariables) {
  write("t.cxx", R"(#include <stdio.h>
int main() {
  Pt p; p.x = 3; p.y = 4;
  Pt q(6, 8);
  printf("%g %g %d %d\n", p.len(), q.len(), add(1), add(1, 2));
  printf("%d %d\n", Pt::N, fixcounter);
  fixcounter++;
  int i, s = 0;
  for (i = 0; i < 3; i++) s += add(i, 1);
  printf("%d %d\n", s, fixcounter);
  return 0;
}
)");
  for (const char* how : {"file", "-l"}) {
    SCOPED_TRACE(how);
    const Outcome r = std::string(how) == "-l" ? tavrin({"-l", FIXDICT_LIB, "t.cxx"}) : tavrin({FIXDICT_LIB, "t.cxx"});
    EXPECT_EQ(r.out, "5 10 6 3\n7 41\n6 42\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

// A virtual member of a compiled class runs on a built object (the override of its class)
// and is refused, with a message and no fault, on storage no constructor built, a raw block
// or a freed object.
TEST_F(Dict, CompiledVirtualMembersNeedABuiltObject) {
  const struct {
    const char* body;
    const char* out;
    const char* err;
  } cases[] = {
      {"Cube c(1); Sq* p = &c; Sq s(3); printf(\"%g %g\\n\", p->area(), s.area());", "6 9\n", ""},
      {"Sq a(2); Sq b(a.area() + b.area()); printf(\"%g\\n\", b.side);", "", "Erreur: Sq::area() appelée sans objet valide"},
      {"Sq* p = (Sq*)malloc(sizeof(Sq)); printf(\"%g\\n\", p->area());", "", "Erreur: Sq::area() appelée sans objet valide"},
      {"Sq* p = (Sq*)calloc(1, sizeof(Sq)); printf(\"%g\\n\", p->area());", "", "Erreur: Sq::area() appelée sans objet valide"},
      {"Sq* p = new Sq(2); Sq* q = p; delete p; printf(\"%g\\n\", q->area());", "", "Erreur: bloc déjà libéré"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    write("t.cxx", std::string("#include <stdio.h>\n#include <stdlib.h>\nint main() { ") + c.body + " return 0; }\n");
    const Outcome r = tavrin({VIRTDICT_LIB, "t.cxx"});
    EXPECT_EQ(r.out, c.out);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("signal("), std::string::npos) << r.err;
    EXPECT_EQ(r.code, c.err[0] ? 1 : 0);
  }
}

TEST_F(Dict, LoaderRefusesMissingOrForeignLibraries) {
  write("t.c", "int main() { return 0; }\n");
  write("foreign.so", "not a library\n");
  // A library that needs a function nobody gives, and a copy of it marked as 32-bit.
  write("u.c", "extern int nosuch(void);\nint use(void) { return nosuch(); }\n");
  ASSERT_EQ(run({C_COMPILER, "-shared", "-fPIC", "u.c", "-o", "undef.so"}).code, 0);
  std::string image = slurp(dir / "undef.so");
  image[4] = 1;  // ELFCLASS32
  write("class32.so", image);
  const struct {
    const char* lib;
    const char* reason;
  } cases[] = {{"./missing.so", "cannot open shared object file: No such file or directory"},
               {"foreign.so", "file too short"},
               {"t.c", "file too short"},
               {"undef.so", "undefined symbol: nosuch"},
               {"class32.so", "wrong ELF class: ELFCLASS32"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lib);
    const Outcome r = tavrin({"-l", c.lib, "t.c"});
    EXPECT_EQ(r.code, 1);
    // The loader's reason in the message and nothing else: a sanitizer report would show here.
    EXPECT_EQ(r.err, "Erreur de chargement (" + std::string(c.reason) + "): Impossible d'accéder à la DLL " +
                         std::string(c.lib) + "\n");
  }
}

// Symbols of loaded libraries from a script, with and without the underscore rule; a
// library loaded permanently is set up but no longer searched; only library names are
// loaded permanently.
TEST_F(Dict, ScriptsFindSymbolsAndLoadSystemLibraries) {
  const std::string lib = FIXDICT_LIB;
  write("t.c", "#include <stdio.h>\nint main() {\n"
               "  int kept = 5;\n"
               "  G__loadfile(\"" + lib + "\");\n"
               "  printf(\"%d\\n\", kept);\n"
               "  G__set_sym_underscore(0); void* a = G__findsym(\"_fixsym\");\n"
               "  G__set_sym_underscore(1); void* b = G__findsym(\"fixsym\");\n"
               "  printf(\"%d %d\\n\", a != 0 && a == b, G__get_sym_underscore());\n"
               "  G__set_sym_underscore(0);\n"
               "  printf(\"%d %d\\n\", G__findsym(\"fixsym\") == a, G__findsym(\"nosuch\") == 0);\n"
               "  return 0;\n}\n");
  Outcome r = tavrin({"t.c"});
  EXPECT_EQ(r.out, "5\n1 1\n1 1\n");
  EXPECT_EQ(r.err, "");
  write("p.c", "#include <stdio.h>\nint main() {\n"
               "  printf(\"%d\\n\", G__loadsystemfile(\"x.Dll\"));\n"
               "  G__loadsystemfile(\"" + lib + "\");\n"
               "  printf(\"%d %d\\n\", add(1, 2), G__findsym(\"fixsym\") == 0);\n"
               "  return 0;\n}\n");
  r = tavrin({"p.c"});
  EXPECT_EQ(r.out, "-1\n3 1\n");
  EXPECT_NE(r.err.find("Erreur: G__loadsystemfile seulement pour DLL"), std::string::npos) << r.err;
  // The pragma loads the same way; a library that is not there is no error.
  write("q.c", "#pragma permanent_link " + lib + "\n#pragma permanent_link ./absent.so\n#include <stdio.h>\n"
               "int main() { printf(\"%d %d\\n\", add(1, 2), G__findsym(\"fixsym\") == 0); return 0; }\n");
  r = tavrin({"q.c"});
  EXPECT_EQ(r.out, "3 1\n");
  EXPECT_EQ(r.err, "");
}

// A declared function bound to a library's symbol is called directly with its declared
// parameter types: doubles, a char, a short and a single-precision float all arrive; a
// void function gives no value; an unknown symbol changes nothing, nor does binding a
// method that designates no function.
TEST_F(Dict, DirectCallsBindDeclaredFunctionsToLibrarySymbols) {
  const std::string lib = FIXDICT_LIB;
  write("t.cxx", "#pragma setertti\n#include <stdio.h>\n"
                 "double hyp(double, double);\ndouble mix(char c, double d, short s, float f);\nvoid nop(void);\n"
                 "int main() {\n  G__ClassInfo g;\n  long off;\n"
                 "  G__MethodInfo h = g.GetMethod(\"hyp\", \"double,double\", &off);\n"
                 "  G__MethodInfo m = g.GetMethod(\"mix\", \"char,double,short,float\", &off);\n"
                 "  G__MethodInfo n = g.GetMethod(\"nop\", \"\", &off);\n"
                 "  G__MethodInfo none = g.GetMethod(\"absent\", \"\", &off);\n"
                 "  G__loadfile(\"" + lib + "\");\n"
                 "  printf(\"%d %g\\n\", h.LoadDLLDirect(\"" + lib + "\", \"hyp\"), hyp(3, 4));\n"
                 "  printf(\"%d %g\\n\", m.LoadDLLDirect(\"" + lib + "\", \"mix\"), mix('A', 2.5, 7, 0.5));\n"
                 "  printf(\"%d %d\\n\", n.LoadDLLDirect(\"" + lib + "\", \"nop\"), h.LoadDLLDirect(\"" + lib + "\", \"nosuch\"));\n"
                 "  printf(\"%d\\n\", none.LoadDLLDirect(\"" + lib + "\", \"hyp\"));\n"
                 "  nop();\n  printf(\"done\\n\");\n  return 0;\n}\n");
  const Outcome r = tavrin({"t.cxx"});
  EXPECT_EQ(r.out, "1 5\n1 75\n1 0\n0\ndone\n");
  EXPECT_EQ(r.err, "");
}

// extern "library" { ... }: the library is loaded and the functions the block declares call
// its symbols; a library that cannot be found stops the run with the loader's message.
TEST_F(Dict, ExternLibraryBlocksBindTheirDeclarations) {
  write("tw.c", "int twice(int x) { return 2 * x; }\ndouble half(double x) { return x / 2; }\n");
  ASSERT_EQ(run({C_COMPILER, "-shared", "-fPIC", "tw.c", "-o", "libtw.so"}).code, 0);
  write("t.cxx", "#include <stdio.h>\n"
                 "extern \"libtw.so\" {\nint twice(int);\ndouble half(double x);\n}\n"
                 "int main() {\n  int s = 0;\n  for (int i = 0; i < 3; i++) s += twice(i);\n"
                 "  printf(\"%d %g %d\\n\", twice(21), half(5), s);\n  return 0;\n}\n");
  for (const std::string level : {"", "-O0"}) {
    SCOPED_TRACE(level);
    const Outcome r = level.empty() ? tavrin({"t.cxx"}) : tavrin({level, "t.cxx"});
    EXPECT_EQ(r.out, "42 2.5 6\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
  write("absent.cxx", "extern \"absent.so\" {\nint f(int);\n}\nint main() { return f(1); }\n");
  const Outcome r = tavrin({"absent.cxx"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("absent.so"), std::string::npos) << r.err;
}

// Copies a fixture folder's files into the test folder.
void copyFixture(const fs::path& from, const fs::path& to) {
  for (const auto& e : fs::directory_iterator(from)) fs::copy_file(e.path(), to / e.path().filename());
}

// A library read by the generator, compiled with its dictionary, loaded by a script that
// makes the same calls as a natively compiled program: the two outputs are the same.
// With -j the library binds the interpreter's functions only through the interface table
// handed to it at load time (a table out of order would call the wrong functions).
TEST_F(Dict, GeneratedCxxDictionaryCallsLikeNativeCode) {
  copyFixture(fs::path(DICT_FIXTURES) / "cxxlib", dir);
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "native.cxx", "shapes.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  EXPECT_NE(expected.out, "");
  for (const bool table : {false, true}) {
    SCOPED_TRACE(table ? "-j" : "by name");
    Outcome gen = tavrin({"-j", table ? "1" : "0", "-n", "d.cxx", "-N", "d", "-c", "-1", "shapes.h"});
    ASSERT_EQ(gen.code, 0) << gen.err;
    const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
    Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "d.cxx", "shapes.cxx", "-o", "d.so"});
    ASSERT_EQ(cc.code, 0) << cc.err;
    EXPECT_EQ(run({"nm", "-u", "d.so"}).out.find("G__letint") == std::string::npos, table);
    const Outcome got = tavrin({"./d.so", "script.cxx"});
    EXPECT_EQ(got.out, expected.out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.code, 0);
  }
}

// Class hierarchies of a library whose base is not the first part of the object (a second
// base, a base behind a table pointer, a virtual base), in a namespace, nested in a class
// and a template instance: a script reads and writes the base's member through the
// derived object, calls its method, converts and compares pointers, and hands the object
// to the library's functions (by pointer, null included, and by reference), which also
// return and compare them. At each level the script prints what the native build prints.
TEST_F(Dict, BasePartsOfLibraryClassesAsInNativeCode) {
  struct Row {
    const char* key;      // names the library's functions of the row
    const char* derived;  // the class of the object
    const char* base;     // the base the functions take
    const char* member;   // the base's data member
    const char* method;   // the base's method reading it
    int initial;          // the member's value in a new object
  };
  const Row rows[] = {
      {"second", "MI", "B2", "b", "getb", 2},
      {"table", "TD", "TB", "x", "getx", 4},
      {"virt", "VD", "VB", "v", "getv", 7},
      {"ns", "geo::Circle", "geo::Shape", "id", "getid", 9},
      {"nested", "Outer::Both", "Outer::In", "i", "geti", 11},
      {"tmpl", "TI", "Holder<int>", "h", "geth", 13},
  };
  std::string header = R"(#ifndef LIB_H
#define LIB_H
class A2 { public: int a; A2() : a(1) {} };
class B2 { public: int b; B2() : b(2) {} int getb() const { return b; } };
class MI : public A2, public B2 { public: int c; MI() : c(3) {} };
class TB { public: int x; TB() : x(4) {} int getx() const { return x; } };
class TD : public TB { public: int y; TD() : y(5) {} virtual ~TD() {} virtual int who() const { return y; } };
class VB { public: int v; VB() : v(7) {} virtual ~VB() {} int getv() const { return v; } };
class VM : public virtual VB { public: int m; VM() : m(1) {} };
class VD : public VM { public: int d; VD() : d(2) {} };
namespace geo {
class Pad { public: int p; Pad() : p(8) {} };
class Shape { public: int id; Shape() : id(9) {} int getid() const { return id; } };
class Circle : public Pad, public Shape { public: int r; Circle() : r(10) {} };
}
class Outer {
 public:
  class Pad { public: double q; Pad() : q(0.5) {} };
  class In { public: int i; In() : i(11) {} int geti() const { return i; } };
  class Both : public Pad, public In { public: int w; Both() : w(12) {} };
};
template <class T> class Holder { public: T h; Holder() : h(13) {} T geth() const { return h; } };
class TI : public A2, public Holder<int> { public: int z; TI() : z(14) {} };
)";
  std::string library = "#include \"lib.h\"\n";
  std::string script = "#include <stdio.h>\nint main() {\n";
  for (const Row& r : rows) {
    const std::string k = r.key, d = r.derived, b = r.base, m = r.member;
    header += "int take_" + k + "(" + b + "* p);\nint ref_" + k + "(const " + b + "& r);\n" + b + "* as_" + k + "(" + d +
              "* p);\nbool same_" + k + "(" + b + "* p, " + d + "* q);\n";
    library += "int take_" + k + "(" + b + "* p) { return p ? p->" + m + " * 10 : -1; }\nint ref_" + k + "(const " + b +
               "& r) { return r." + r.method + "() + 100; }\n" + b + "* as_" + k + "(" + d + "* p) { return p; }\nbool same_" +
               k + "(" + b + "* p, " + d + "* q) { return p == q; }\n";
    script += "  {\n    " + d + " o;\n    " + d + "* none = 0;\n    " + b + "* p = &o;\n    printf(\"" + k +
              " %d %d %d %d\\n\", (int)o." + m + ", (int)o." + r.method + "(), (int)p->" + m + ", p == &o);\n    o." + m +
              " = 20;\n    printf(\"%d %d %d %d %d %d\\n\", take_" + k + "(&o), take_" + k + "(none), ref_" + k +
              "(o), as_" + k + "(&o) == p, same_" + k + "(&o, &o), same_" + k + "(p, &o));\n    p->" + m +
              " = 30;\n    printf(\"%d %d\\n\", (int)o." + m + ", take_" + k + "(p));\n  }\n";
  }
  header += "#endif\n";
  script += "  return 0;\n}\n";
  write("lib.h", header);
  write("lib.cxx", library);
  write("t.cxx", script);
  write("link.h", "#pragma link C++ nestedclass;\n");
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "-include", "lib.h", "t.cxx", "lib.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  // What g++'s build printed when the test was written.
  std::string want;
  for (const Row& r : rows) {
    const std::string first = std::to_string(r.initial);
    want += std::string(r.key) + " " + first + " " + first + " " + first + " 1\n200 -1 120 1 1 1\n30 300\n";
  }
  EXPECT_EQ(expected.out, want);
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "lib.h", "link.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_EQ(slurp(dir / "d.cxx").find("not registered"), std::string::npos);
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-shared", "-fPIC", inc,
                    "d.cxx", "lib.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  for (const char* level : {"", "-O0", "-O1", "-O3"}) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome got = *level ? tavrin({level, "./d.so", "t.cxx"}) : tavrin({"./d.so", "t.cxx"});
    EXPECT_EQ(got.out, expected.out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.code, 0);
  }
}

// The same for a C library with gcc: structures by value, a variadic function, a compiled
// function calling back an interpreted one through a function pointer. Without -N the -z
// name names the interface routines, which have old-style heads in a C dictionary.
TEST_F(Dict, GeneratedCDictionaryCallsLikeNativeCode) {
  copyFixture(fs::path(DICT_FIXTURES) / "clib", dir);
  Outcome nat = run({C_COMPILER, "-std=gnu17", "native.c", "geo.c", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  for (const bool table : {false, true}) {
    SCOPED_TRACE(table ? "-j" : "by name");
    Outcome gen = table ? tavrin({"-j", "1", "-z", "geo", "-n", "g.c", "-c", "-2", "geo.h"})
                        : tavrin({"-n", "g.c", "-N", "g", "-c", "-2", "geo.h"});
    ASSERT_EQ(gen.code, 0) << gen.err;
    const std::string source = slurp(dir / "g.c");
    EXPECT_NE(source.find(table ? "static int G__geo__0_0(result7,funcname,libp,hash)\nG__value *result7;\n"
                                : "static int G__g__0_0(result7,funcname,libp,hash)\n"),
              std::string::npos);
    const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
    Outcome cc = run({C_COMPILER, "-std=gnu17", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "g.c", "geo.c", "-o", "g.so"});
    ASSERT_EQ(cc.code, 0) << cc.err;
    EXPECT_EQ(run({"nm", "-u", "g.so"}).out.find("G__letint") == std::string::npos, table);
    const Outcome got = tavrin({"-l", "g.so", "script.c"});
    EXPECT_EQ(got.out, expected.out);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.code, 0);
  }
}

// Compiled code calls functions the script defines through stubs; doubles keep every digit.
TEST_F(Dict, StubsLetCompiledCodeCallInterpretedFunctions) {
  write("stubs.h", "double f(int n, char* s);\ndouble g(double x);\n");
  write("caller.h", "int callf(void);\ndouble callg(double x);\n");
  write("caller.cxx", "#include \"stubs.h\"\n#include \"caller.h\"\n"
                      "int callf(void) { return (int)f(2, (char*)\"ab\"); }\n"
                      "double callg(double x) { return g(x) * 2; }\n");
  write("t.cxx", "#include <stdio.h>\n#include <string.h>\n"
                 "double f(int n, char* s) { return n * 10 + strlen(s); }\n"
                 "double g(double x) { return x + 0.0000001234567; }\n"
                 "int main() { printf(\"%d %.12g\\n\", callf(), callg(0.1234567)); return 0; }\n");
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "+STUB", "stubs.h", "-STUB", "caller.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_NE(slurp(dir / "d.cxx").find("\"f((int)(%ld),(char*)(%ld))\",(long)G__a0,(long)G__a1"), std::string::npos);
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "d.cxx", "caller.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, "22 0.246913646913\n");
  EXPECT_EQ(got.err, "");
}

size_t count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Member functions declared without a body in a +STUB header: compiled code calls them on
// its objects and the script's bodies run, seeing the object's members, for plain, const and
// reference-returning members. Constructors and destructors cannot be stubs.
TEST_F(Dict, MemberStubsRunTheScriptsBodiesOnCompiledObjects) {
  write("stubs.h", "class Counter {\n public:\n  Counter(int start) : n(start) {}\n  int n;\n"
                   "  int step(int by);\n  double scaled(double f) const;\n  int& ref();\n};\n");
  write("caller.h", "int drive(Counter* c);\n");
  write("caller.cxx", "#include \"stubs.h\"\n#include \"caller.h\"\n"
                      "int drive(Counter* c) { c->step(2); c->step(3); c->ref() += 100; return (int)c->scaled(0.5) + c->n; }\n");
  write("t.cxx", "#include <stdio.h>\n"
                 "int Counter::step(int by) { n += by; return n; }\n"
                 "double Counter::scaled(double f) const { return n * f; }\n"
                 "int& Counter::ref() { return n; }\n"
                 "int main() { Counter c(10); printf(\"%d\\n\", drive(&c)); int s = c.step(1); printf(\"%d %d\\n\", c.n, s); return 0; }\n");
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "+STUB", "stubs.h", "-STUB", "caller.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string source = slurp(dir / "d.cxx");
  EXPECT_NE(source.find("double Counter::scaled(double G__a0) const {"), std::string::npos);
  EXPECT_NE(source.find("G__stubstoreenv(&storeenv,(void*)this,G__get_linked_tagnum(&G__dLN_Counter));"), std::string::npos);
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "d.cxx", "caller.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, "172\n116 116\n");
  EXPECT_EQ(got.err, "");

  // A bodiless constructor and destructor are reported and get no stub; the method does.
  write("lim.h", "class Lim {\n public:\n  Lim();\n  ~Lim();\n  int get() const;\n};\nint spare;\n");
  gen = tavrin({"-n", "l.cxx", "-N", "l", "-c", "-1", "+STUB", "lim.h", "-STUB"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_EQ(gen.err, "Attention variable globale spare specifiée dans un autre fichier. Ignorée\n"
                     "Limitation: Impossible de compiler le constructeur STUB, classe Lim\n"
                     "Limitation: Impossible de compiler le destructeur STUB, classe Lim\n");
  const std::string lim = slurp(dir / "l.cxx");
  EXPECT_EQ(count(lim, "G__stubstoreenv(&storeenv"), 1u);
  EXPECT_NE(lim.find("int Lim::get() const {"), std::string::npos);
  EXPECT_EQ(lim.find("&spare"), std::string::npos);
  cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-fsyntax-only", inc, "l.cxx"});
  EXPECT_EQ(cc.code, 0) << cc.err;
}


// "class+protected": an interpreted class derived from a compiled one calls its protected
// members (a constructor, default arguments, overloads, const and static functions) and
// reads its protected data, as the same class compiled natively does. "class+private" also
// reaches private functions through the class's friend access class named in the "P.h" file.
TEST_F(Dict, AccessClassesReachProtectedAndPrivateMembers) {
  write("acc.h", "class Base {\n public:\n  Base(int v) : v_(v) {}\n  int pub() const { return v_; }\n"
                 " protected:\n  Base() : v_(5) {}\n  int twice(int k = 3) const { return 2 * k * v_; }\n"
                 "  int bump(int by) { v_ += by; return v_; }\n  double bump(double by) { return v_ + by; }\n"
                 "  static int count(int a, int b) { return a + b; }\n  int v_;\n  static int shared;\n"
                 " private:\n  int hidden() const { return 99; }\n};\n");
  write("acc.cxx", "#include \"acc.h\"\nint Base::shared = 41;\n");
  write("link.h", "#pragma link C++ class+protected Base;\n");
  write("t.cxx", "#include <stdio.h>\n#ifndef __VESK__\n#include \"acc.h\"\n#endif\n"
                 "class D : public Base {\n public:\n  D() : Base() {}\n"
                 "  void go() {\n    printf(\"%d %d\\n\", twice(), twice(1));\n    printf(\"%d\\n\", bump(2));\n"
                 "    printf(\"%g %d %d %d\\n\", bump(0.5), count(3, 4), v_, shared);\n  }\n};\n"
                 "int main() { D d; d.go(); Base b(8); printf(\"%d %d\\n\", d.pub(), b.pub()); return 0; }\n");
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "t.cxx", "acc.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "acc.h", "link.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_NE(slurp(dir / "d.h").find("class G__dLN_Base_PR : public Base {"), std::string::npos);
  EXPECT_EQ(slurp(dir / "d.h").find("G__PT_hidden"), std::string::npos);
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-shared", "-fPIC", inc,
                    "d.cxx", "acc.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, "");

  write("safe.h", "#ifndef __VESK__\n#include \"sP.h\"\n#endif\n"
                  "class Safe {\n#ifndef __VESK__\n  PrivateAccess(Safe)\n#endif\n public:\n  Safe() : code(6) {}\n"
                  "  int open() const { return code; }\n protected:\n  int half() const { return code / 2; }\n"
                  " private:\n  int secret(int k) const { return code * k; }\n  int code;\n};\n"
                  "class Other { public: int o; };\n");
  write("plink.h", "#pragma link C++ class+private Safe;\n");
  gen = tavrin({"-n", "s.cxx", "-N", "s", "-c", "-1", "safe.h", "plink.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_EQ(slurp(dir / "sP.h"), "#ifdef PrivateAccess\n#undef PrivateAccess\n#endif\n#define PrivateAccess(name) PrivateAccess_##name\n"
                                 "#define PrivateAccess_Safe  friend class G__sLN_Safe_PR;\n#define PrivateAccess_Other \n");
  EXPECT_NE(slurp(dir / "s.cxx").find("((const G__sLN_Safe_PR*)(G__getstructoffset()))->G__PT_secret("), std::string::npos);
  cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-shared", "-fPIC", inc, "s.cxx", "-o", "s.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  write("u.cxx", "#include <stdio.h>\nclass E : public Safe { public: int h() { return half(); } };\n"
                 "int main() { E e; printf(\"%d %d\\n\", e.open(), e.h()); return 0; }\n");
  got = tavrin({"./s.so", "u.cxx"});
  EXPECT_EQ(got.out, "6 3\n");
  EXPECT_EQ(got.err, "");
}

// "#pragma link C++ class Box<int>" and "function twice<double>" make those instances of
// the header's templates and write them into the dictionary (the instances only); a script
// calls them as a native program does.
TEST_F(Dict, LinkPragmaInstantiatesTemplates) {
  write("box.h", "template <class T> class Box {\n public:\n  Box(T v) : v_(v) {}\n  T get() const { return v_; }\n"
                 "  void set(T v) { v_ = v; }\n  T v_;\n};\ntemplate <class T> T twice(T x) { return x * 2; }\n");
  write("link.h", "#pragma link C++ class Box<int>;\n#pragma link C++ function twice<double>;\n");
  write("t.cxx", "#include <stdio.h>\n#ifndef __VESK__\n#include \"box.h\"\n#endif\n"
                 "int main() {\n  Box<int> b(4);\n  b.set(b.get() + 3);\n  Box<int> c = b;\n"
                 "  printf(\"%d %d %d %g\\n\", b.get(), b.v_, c.get(), twice<double>(1.25));\n  return 0;\n}\n");
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "t.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "box.h", "link.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_EQ(gen.err, "");
  const std::string source = slurp(dir / "d.cxx");
  EXPECT_EQ(count(source, "G__tagtable_setup("), 1u);
  EXPECT_EQ(count(source, "G__memfunc_setup(\"twice<double>\""), 1u);
  EXPECT_NE(slurp(dir / "d.h").find("typedef Box<int> G__BoxlEintgR;\n"), std::string::npos);
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-shared", "-fPIC", inc,
                    "d.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, "");
}

// "#pragma link" and "#pragma stub" decide what the generated dictionary holds: one row per
// directive form, with what the source must and must not hold and what is reported. Every
// C++ result must still compile.
TEST_F(Dict, LinkPragmaMarksWhatTheDictionaryHolds) {
  const std::string cxxHeader =
      "class A { public: int a; int twice(int v); };\nclass B { public: int b; };\n"
      "class O { public: class I { public: int i; }; };\n"
      "int f1(int x);\nint f2(int x);\nint g(int x);\nint g(double x);\n"
      "extern int v1, v2, w1;\ntypedef int myint;\ntypedef int otherint;\n"
      // Left out: a class only declared (no size), a function taking a pointer to member.
      "class Fwd;\nint useFwd(Fwd* p);\ntypedef int (A::*PM)(int);\nint callpm(A* a, PM p);\n";
  struct Row {
    const char* pragmas;
    std::vector<std::pair<std::string, size_t>> counts;  // piece of d.cxx, times it occurs
    const char* err;                                      // piece of the error stream, or ""
  };
  const Row rows[] = {
      {"#pragma link off all class;\n#pragma link C++ class A;\n",
       {{"G__dLN_A = ", 1}, {"G__dLN_B = ", 0}, {"G__setup_memvarB", 0}}, ""},
      {"#pragma link off all function;\n#pragma link C++ function g;\n",
       {{"G__memfunc_setup(\"g\"", 2}, {"G__memfunc_setup(\"f1\"", 0}}, ""},
      {"#pragma link off all function;\n#pragma link C++ function f*;\n#pragma link C++ function g(double);\n",
       {{"G__memfunc_setup(\"f1\"", 1}, {"G__memfunc_setup(\"f2\"", 1}, {"\"d - - 0 - x\"", 1}, {"\"i - - 0 - x\"", 2}},
       ""},
      {"#pragma link off all global;\n#pragma link C++ global v*;\n",
       {{"\"v1=\"", 1}, {"\"v2=\"", 1}, {"\"w1=\"", 0}}, ""},
      {"#pragma link off all typedef;\n#pragma link C++ typedef myint;\n",
       {{"\"myint\"", 1}, {"\"otherint\"", 0}}, ""},
      {"#pragma link C++ class B+-;\n", {{"sizeof(B), -1, 296704,", 1}}, "option + mutual exclusive with -, + prevails"},
      {"#pragma link off methods;\n", {{"G__setup_memfuncA", 0}, {"G__setup_memvarA", 2}}, ""},
      {"", {{"G__setup_memvarOcLcLI", 0}}, ""},
      {"#pragma link C++ nestedclass;\n", {{"G__setup_memvarOcLcLI", 2}}, ""},
      {"#pragma stub C++ class A;\n", {{"G__dLN_A = ", 1}},
       "Attention: #pragma stub valide seulement pour fonction globale. Ignoré"},
      {"#pragma link C++ class Nope;\n", {}, "Note: lien demandé pour classe inconnue Nope"},
      {"#pragma link off all class;\n#pragma link C++ defined_in y.h;\n", {{"G__dLN_Y = ", 1}, {"G__dLN_A = ", 0}}, ""},
      {"#pragma link off all class;\n#pragma link C++ defined_in class O;\n#pragma link C++ nestedclass;\n",
       {{"G__setup_memvarOcLcLI", 2}, {"G__setup_memvarO(void)", 1}, {"G__dLN_A = ", 0}}, ""},
      {"#pragma stub C++ function f1;\n", {{"G__stubstoreenv(&storeenv", 1}, {"G__memfunc_setup(\"f1\"", 0}}, ""},
      {"#pragma stub C++ function A::twice;\n",
       {{"int A::twice(int G__a0) {", 1}, {"(G__InterfaceMethod)NULL", 1}, {"->twice(", 0}}, ""},
      {"#pragma link MACRO class A;\n", {}, "Attention: #pragma link MACRO valide seulement pour fonction globale. Ignoré"},
  };
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pragmas);
    write("x.h", cxxHeader);
    write("y.h", "class Y { public: int y; };\n");
    write("link.h", row.pragmas);
    const Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "x.h", "y.h", "link.h"});
    ASSERT_EQ(gen.code, 0) << gen.err;
    const std::string source = slurp(dir / "d.cxx");
    for (const auto& [piece, times] : row.counts) EXPECT_EQ(count(source, piece), times) << piece;
    if (*row.err) EXPECT_NE(gen.err.find(row.err), std::string::npos) << gen.err;
    else EXPECT_EQ(gen.err, "");
    const Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-fsyntax-only", inc, "d.cxx"});
    EXPECT_EQ(cc.code, 0) << cc.err;
  }

  // A C++ mark while a C dictionary is made is refused; the headers of extra_include come
  // first in a C++ dictionary's header; macros and include paths given while the
  // dictionary is made are given again when its library is loaded.
  write("c.h", "struct P { int p; };\n#pragma link C++ class P;\n");
  Outcome gen = tavrin({"-n", "c.c", "-c", "-2", "c.h"});
  EXPECT_NE(gen.err.find("Attention: '#pragma link C++' ignoré. Utiliser '#pragma link C'"), std::string::npos) << gen.err;
  write("e.h", "#pragma extra_include \"extra.h\";\nint e(int x);\n");
  gen = tavrin({"-c", "-1", "-n", "late.cxx", "e.h"});
  EXPECT_NE(gen.err.find("Attention option -n[linkname] doit précéder -c[linklevel]"), std::string::npos) << gen.err;
  EXPECT_TRUE(fs::exists(dir / "G__cpplink.C") && fs::exists(dir / "G__cpplink.h") && !fs::exists(dir / "late.cxx"));
  gen = tavrin({"-n", "d.cxx", "-c", "-1", "-DFOO=3", "-I/x \"y", "e.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_NE(slurp(dir / "d.cxx").find("  G__add_macro(\"FOO=3\");\n  G__add_ipath(\"/x \\\"y\");\n"), std::string::npos);
  EXPECT_EQ(slurp(dir / "d.h").rfind("\n/* Includes added by #pragma extra_include */\n#include \"extra.h\"\n", 0), 0u);

  // In an ordinary run the same directives only mark the tables.
  write("t.cxx", "#include <stdio.h>\nclass A { public: int a; };\nint twice(int v) { return 2 * v; }\n"
                 "#pragma link off all class;\n#pragma link C++ class A+;\n#pragma link C++ function twice;\n"
                 "#pragma link default off\nint main() { A x; x.a = 2; printf(\"%d\\n\", twice(x.a)); return 0; }\n");
  const Outcome r = tavrin({"t.cxx"});
  EXPECT_EQ(r.out, "4\n");
  EXPECT_EQ(r.err, "");
}

// A link level other than -1 and -2 makes no dictionary: the program runs as without -c,
// and the heads of the files are written, the source's environment routine recording the
// sources read; a negative level also writes the header's head with their includes.
TEST_F(Dict, OtherLinkLevelsRunTheProgramAndWriteTheHeads) {
  write("util.h", "int twice(int n);\n");
  write("s.c", "#include <stdio.h>\n#include \"util.h\"\nint twice(int n) { return 2 * n; }\n"
               "int main() { printf(\"%d\\n\", twice(3)); return 4; }\n");
  const struct {
    std::vector<std::string> options;
    const char *source, *header, *suffix;
  } rows[] = {{{"-c", "0"}, "G__cpplink.cxx", "", ""},
              {{"-c", "3"}, "G__cpplink.cxx", "", ""},
              {{"-c", "-3"}, "G__cpplink.cxx", "G__cpplink.h", ""},
              {{"-n", "h.cxx", "-N", "x", "-c", "-41"}, "h.cxx", "h.h", "x"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.options.back());
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != "util.h" && e.path().filename() != "s.c") fs::remove(e.path());
    std::vector<std::string> args = row.options;
    args.push_back("util.h");
    args.push_back("s.c");
    const Outcome r = tavrin(args);
    EXPECT_EQ(r.out, "6\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 4);
    const std::string header = *row.header ? row.header : "G__cpplink.h";
    std::string head = std::string("/********************************************************\n* ") + row.source +
                       "\n********************************************************/\n#include \"" + header +
                       "\"\n\n#ifdef G__MEMTEST\n#undef malloc\n#undef free\n#endif\n\nextern \"C\" void G__cpp_reset_tagtable" +
                       row.suffix + "();\n\nextern \"C\" void G__set_cpp_environment" + row.suffix + "() {\n";
    if (*row.header) head += "  G__add_compiledheader(\"util.h\");\n  G__add_compiledheader(\"s.c\");\n";
    EXPECT_EQ(slurp(dir / row.source), head);
    EXPECT_EQ(fs::exists(dir / header), *row.header != 0);
    if (!*row.header) continue;
    const std::string text = slurp(dir / header);
    EXPECT_NE(text.find(std::string("extern G__DLLEXPORT void G__cpp_setup") + row.suffix + "(void);\n"), std::string::npos);
    EXPECT_NE(text.find("\n#include \"util.h\"\n#include \"s.c\"\n"), std::string::npos) << text;
    const Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Werror", "-fsyntax-only", "-x", "c++",
                            std::string("-I") + CI_INCLUDE_DIR, header});
    EXPECT_EQ(cc.code, 0) << cc.err;
  }
}

// A second digit of the level sets the default-link switch: off, only what "#pragma link"
// names goes into the dictionary.
TEST_F(Dict, SecondDigitOfTheLinkLevelSetsTheDefaultLink) {
  write("lib.h", "int one(int n);\nint two(int n);\n#pragma link C++ function one;\n");
  write("lib.cxx", "int one(int n) { return n + 1; }\nint two(int n) { return n + 2; }\n");
  write("s.cxx", "#include <stdio.h>\nint main() { printf(\"%d\\n\", one(2)); printf(\"%d\\n\", two(2)); return 0; }\n");
  for (const char* level : {"-10", "-11"}) {
    SCOPED_TRACE(level);
    const bool all = std::string(level) == "-11";
    const Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", level, "lib.h"});
    ASSERT_EQ(gen.code, 0) << gen.err;
    EXPECT_EQ(count(slurp(dir / "d.cxx"), "G__memfunc_setup(\"two\""), all ? 1u : 0u);
    const Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-shared",
                            "-fPIC", std::string("-I") + CI_INCLUDE_DIR, "d.cxx", "lib.cxx", "-o", "d.so"});
    ASSERT_EQ(cc.code, 0) << cc.err;
    const Outcome got = tavrin({"./d.so", "s.cxx"});
    EXPECT_EQ(got.out, all ? "3\n4\n" : "3\n");
    EXPECT_EQ(got.code, all ? 0 : 1);
  }
}

// A header that cannot be read leaves no dictionary file behind, and an older file of the
// same name is not touched.
// Option -U keeps the files of a folder out of the dictionary, also when they are included
// by a relative path; option -H keeps out the files included at that depth or deeper (a
// file included by a file of the command line is at depth 1).
TEST_F(Dict, ExcludedFoldersAndIncludeDepthKeepFilesOut) {
  fs::create_directories(dir / "sub");
  write("x.h", "#include \"sub/inner.h\"\n#include \"y.h\"\nclass X { public: int x; };\n");
  write("y.h", "class Y { public: int y; };\n");
  write("sub/inner.h", "class Inner { public: int i; };\n");
  const struct {
    std::vector<std::string> options;
    size_t inner, y;
  } rows[] = {{{}, 1, 1}, {{"-U", "sub"}, 0, 1}, {{"-U", "./sub/"}, 0, 1}, {{"-H", "1"}, 0, 0}, {{"-H", "2"}, 1, 1}};
  for (const auto& row : rows) {
    std::vector<std::string> args = row.options;
    SCOPED_TRACE(args.empty() ? std::string("no option") : args[0] + " " + args[1]);
    fs::remove(dir / "d.cxx");
    for (const char* a : {"-n", "d.cxx", "-N", "d", "-c", "-1", "x.h"}) args.push_back(a);
    const Outcome gen = tavrin(args);
    ASSERT_EQ(gen.code, 0) << gen.err;
    const std::string source = slurp(dir / "d.cxx");
    EXPECT_EQ(count(source, "G__dLN_X = "), 1u);
    EXPECT_EQ(count(source, "G__dLN_Inner = "), row.inner);
    EXPECT_EQ(count(source, "G__dLN_Y = "), row.y);
  }
  // A file of an excluded folder named on the command line is read, but the header does
  // not include it.
  const Outcome gen = tavrin({"-U", "sub", "-n", "d.cxx", "-N", "d", "-c", "-1", "sub/inner.h", "x.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_EQ(count(slurp(dir / "d.h"), "#include \"sub/inner.h\""), 0u);
  EXPECT_EQ(count(slurp(dir / "d.h"), "#include \"x.h\""), 1u);
}

// Option -B names a function that the dictionary's function setup calls last.
TEST_F(Dict, ExtraSetupCallEndsTheFunctionSetup) {
  write("e.h", "void extra_setup();\nint twice(int v);\n");
  const Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-B", "extra_setup", "-c", "-1", "e.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string source = slurp(dir / "d.cxx");
  EXPECT_EQ(count(source, "   G__resetifuncposition();\n  extra_setup();\n}\n"), 1u) << source;
  const Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-fsyntax-only",
                          std::string("-I") + CI_INCLUDE_DIR, "d.cxx"});
  EXPECT_EQ(cc.code, 0) << cc.err;
}

// Functions and classes of a namespace, and a class template instance inside one, are
// registered under their namespace; members keep their comments (+V).
TEST_F(Dict, NamespacedLibraryLoadsAndCalls) {
  write("ns.h", "namespace geo {\n  struct Pt {\n    int x;  // abscisse \"x\"\n    int y;\n    int norm1() const { return x + y; }  // somme\n  };\n"
                "  int twice(int v);\n  int sum(Pt p);\n"
                "  namespace in { template <class T> struct Box { T v; T get() const { return v * 3; } }; }\n}\n");
  write("ns.cxx", "#include \"ns.h\"\nnamespace geo { int twice(int v) { return 2 * v; } int sum(Pt p) { return p.x + p.y; } }\n");
  write("link.h", "#pragma link C++ class geo::in::Box<int>;\n");
  write("t.cxx", "#include <stdio.h>\n#ifndef __VESK__\n#include \"ns.h\"\n#endif\n"
                 "int main() {\n  geo::Pt p; p.x = 3; p.y = 4;\n  geo::in::Box<int> b; b.v = 5;\n"
                 "  printf(\"%d %d %d %d\\n\", geo::twice(21), geo::sum(p), b.get(), p.norm1());\n  return 0;\n}\n");
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "t.cxx", "ns.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "+V", "ns.h", "link.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string source = slurp(dir / "d.cxx");
  EXPECT_NE(source.find("\"x=\", 0, \"abscisse \\\"x\\\"\");"), std::string::npos) << source;
  EXPECT_NE(source.find("\"somme\", (void*)NULL"), std::string::npos) << source;
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-shared", "-fPIC", inc,
                    "d.cxx", "ns.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.code, 0);
}

// Typedefs of namespaces (nested ones too) are written into the dictionary, each in its own
// scope, and so are the instances that "#pragma link C++ function ns::f<T>;" asks for: a
// script names them and calls the instances with their arguments written out, as a
// natively compiled program does.
TEST_F(Dict, NamespacedTypedefsAndFunctionTemplatesReachScripts) {
  write("ns.h", "namespace geo {\n  typedef double Real;\n  namespace inner {\n    typedef int Count;\n"
                "    Count add(Count a, Count b);\n    template <class T> T scale(T x, Count k) { return x * k; }\n  }\n"
                "  template <class T> T thrice(T x) { return x * 3; }\n  Real half(Real r);\n"
                "  template <class T> struct Box { typedef T value_type; T v; value_type get() const { return v * 2; } };\n}\n"
                "template <class T> T twice(T x) { return x * 2; }\n");
  write("ns.cxx", "#include \"ns.h\"\nnamespace geo {\n  Real half(Real r) { return r / 2; }\n"
                  "  namespace inner { Count add(Count a, Count b) { return a + b; } }\n}\n");
  write("link.h", "#pragma link C++ nestedtypedef;\n#pragma link C++ function geo::thrice<int>;\n"
                  "#pragma link C++ function geo::thrice<double>;\n#pragma link C++ function geo::inner::scale<long>;\n"
                  "#pragma link C++ function twice<double>;\n#pragma link C++ class geo::Box<int>;\n");
  write("t.cxx", "#include <stdio.h>\n#ifndef __VESK__\n#include \"ns.h\"\n#endif\nint main() {\n"
                 "  geo::Real r = geo::half(5.0);\n  geo::inner::Count c = geo::inner::add(2, 3);\n"
                 "  geo::Box<int> b;\n  b.v = 4;\n  geo::Box<int>::value_type v = b.get();\n"
                 "  printf(\"%g %d %d %g\\n\", r, c, v, twice<double>(1.25));\n"
                 "  printf(\"%d %g %ld\\n\", geo::thrice<int>(7), geo::thrice<double>(r), geo::inner::scale<long>(5L, c));\n"
                 "  return 0;\n}\n");
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "t.cxx", "ns.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "ns.h", "link.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  EXPECT_EQ(gen.err, "");
  const std::string source = slurp(dir / "d.cxx");
  for (const char* line : {"G__search_typename2(\"Real\", 100, -1, 0, G__get_linked_tagnum(&G__dLN_geo));",
                           "G__search_typename2(\"Count\", 105, -1, 0, G__get_linked_tagnum(&G__dLN_geocLcLinner));",
                           "G__search_typename2(\"value_type\", 105, -1, 0, G__get_linked_tagnum(&G__dLN_geocLcLBoxlEintgR));",
                           "(long)geo::thrice<int>((int)G__int(libp->para[0]))",
                           "(double)geo::thrice<double>((double)G__double(libp->para[0]))",
                           "(long)geo::inner::scale<long>((long)G__int(libp->para[0]), (geo::inner::Count)G__int(libp->para[1]))",
                           "G__memfunc_setup(\"scale<long>\""}) {
    EXPECT_EQ(count(source, line), 1u) << line;
  }
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-Wno-unknown-pragmas", "-shared", "-fPIC", inc,
                    "d.cxx", "ns.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.code, 0);
}

// A library's global pointer to a static array of the library that lies just after another
// global of the library: the script reads the array through it (indexed, moved, its
// elements' addresses), interpreted and compiled, as the native build does.
TEST_F(Dict, GlobalPointerIntoTheLibrarysStaticArray) {
  write("lib.h", "extern int g_arr[4];\nextern int* g_ptr;\n");
  write("lib.cxx", "#include \"lib.h\"\nint g_arr[4] = {1, 2, 3, 4};\nstatic int hidden[3] = {7, 8, 9};\nint* g_ptr = hidden;\n");
  write("t.cxx", "#include <stdio.h>\nint main() {\n  int s = 0;\n  for (int i = 0; i < 3; i++) s += g_ptr[i] + *(g_ptr + i) + g_arr[i];\n"
                 "  int* q = &g_ptr[1];\n  printf(\"%d %d %d %d %d\\n\", g_ptr[0], g_ptr[1], s, *q, q[1]);\n  return 0;\n}\n");
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "-include", "lib.h", "t.cxx", "lib.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "lib.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-shared", "-fPIC", inc, "d.cxx", "lib.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  for (const char* level : {"-O0", "-O1", "-O3", "-O4"}) {
    const Outcome got = tavrin({level, "./d.so", "t.cxx"});
    EXPECT_EQ(got.out, expected.out) << level;
    EXPECT_EQ(got.err, "") << level;
    EXPECT_EQ(got.code, 0) << level;
  }
}

// Reflection names classes with their scopes, as declarations do: classes of a dictionary
// and of the script, in a namespace, a nested one, a template instance, with pointer,
// reference and const forms; GetMethod and SetFuncProto take such parameter types. A name no
// class has, and an instance no one made, are not valid.
TEST_F(Dict, ReflectionNamesClassesWithTheirScopes) {
  write("ns.h", "namespace geo {\n  struct Pt { int x; };\n"
                "  namespace in { struct Q { int y; }; template <class T> struct Box { T v; T get() const { return v * 3; } }; }\n"
                "  int getx(Pt* p);\n  int getr(const Pt& p);\n}\n");
  write("ns.cxx", "#include \"ns.h\"\nnamespace geo { int getx(Pt* p) { return p->x; } int getr(const Pt& p) { return p.x * 2; } }\n");
  write("link.h", "#pragma link C++ class geo::in::Box<int>;\n");
  write("t.cxx", "#include <stdio.h>\n"
                 "#pragma setertti\n"
                 "namespace sc {\n"
                 "  struct S { int s; };\n"
                 "  namespace deep { struct D { int d; }; template <class T> struct Hold { T v; }; }\n"
                 "  int gets(sc::S* p) { return p->s; }\n"
                 "  int getd(const sc::deep::D& d) { return d.d * 2; }\n"
                 "}\n"
                 "sc::deep::Hold<int> held;\n"
                 "int main() {\n"
                 "  const char* names[] = {\"geo::Pt\", \"geo::in::Q\", \"geo::in::Box<int>\", \"geo::Pt*\", \"const geo::Pt&\", \"geo::in::Q**\",\n"
                 "                         \"struct geo::Pt\", \"sc::S\", \"sc::deep::D\", \"sc::deep::Hold<int>\", \"sc::S*\", \"const sc::deep::D&\",\n"
                 "                         \"geo::Nope\", \"nope::Pt\", \"geo::in::Box<long>\"};\n"
                 "  for (int i = 0; i < 15; i++) {\n"
                 "    G__TypeInfo t(names[i]);\n"
                 "    printf(\"%s: %d %s\\n\", names[i], t.IsValid(), t.IsValid() ? t.Name() : \"-\");\n"
                 "  }\n"
                 "  G__ClassInfo g(\"geo\"), s(\"sc\");\n"
                 "  long off;\n"
                 "  printf(\"%d %d %d %d %d\\n\", g.GetMethod(\"getx\", \"geo::Pt*\", &off).IsValid(), g.GetMethod(\"getr\", \"const geo::Pt&\", &off).IsValid(),\n"
                 "         s.GetMethod(\"gets\", \"sc::S*\", &off).IsValid(), s.GetMethod(\"getd\", \"const sc::deep::D&\", &off).IsValid(),\n"
                 "         g.GetMethod(\"getx\", \"geo::in::Q*\", &off).IsValid());\n"
                 "  geo::Pt p; p.x = 21;\n"
                 "  sc::S q; q.s = 5;\n"
                 "  G__CallFunc cg, cs;\n"
                 "  cg.SetFuncProto(&g, \"getx\", \"geo::Pt*\", &off);\n"
                 "  cg.SetArgs(\"&p\");\n"
                 "  cs.SetFuncProto(&s, \"gets\", \"sc::S*\", &off);\n"
                 "  cs.SetArgs(\"&q\");\n"
                 "  printf(\"%ld %ld\\n\", cg.IsValid() ? cg.ExecInt(0) : -1L, cs.IsValid() ? cs.ExecInt(0) : -1L);\n"
                 "  return 0;\n"
                 "}\n");
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "ns.h", "link.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-shared", "-fPIC", inc, "d.cxx", "ns.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  for (const char* level : {"-O0", "-O1", "-O4"}) {
    const Outcome got = tavrin({level, "./d.so", "t.cxx"});
    EXPECT_EQ(got.out, "geo::Pt: 1 geo::Pt\n"
                 "geo::in::Q: 1 geo::in::Q\n"
                 "geo::in::Box<int>: 1 geo::in::Box<int>\n"
                 "geo::Pt*: 1 geo::Pt*\n"
                 "const geo::Pt&: 1 const geo::Pt&\n"
                 "geo::in::Q**: 1 geo::in::Q**\n"
                 "struct geo::Pt: 1 geo::Pt\n"
                 "sc::S: 1 sc::S\n"
                 "sc::deep::D: 1 sc::deep::D\n"
                 "sc::deep::Hold<int>: 1 sc::deep::Hold<int>\n"
                 "sc::S*: 1 sc::S*\n"
                 "const sc::deep::D&: 1 const sc::deep::D&\n"
                 "geo::Nope: 0 -\n"
                 "nope::Pt: 0 -\n"
                 "geo::in::Box<long>: 0 -\n"
                 "1 1 1 1 0\n"
                 "21 5\n") << level;
    EXPECT_EQ(got.err, "") << level;
    EXPECT_EQ(got.code, 0) << level;
  }
}

// Every pair of integer types as the two overloads of one function, and each type as a
// template argument: chosen by the argument's own type when the functions are compiled
// (through a generated dictionary) and when they are interpreted, as the native program
// chooses. long and long long, and their unsigned forms, are types of their own, as are
// char and signed char.
TEST_F(Dict, EveryIntegerTypePairStaysApart) {
  const std::vector<std::string> types = {"char", "unsigned char", "short", "unsigned short", "int", "unsigned int",
                                          "long", "unsigned long", "long long", "unsigned long long", "signed char"};
  std::string decls, bodies, calls;
  for (size_t a = 0; a < types.size(); ++a)
    for (size_t b = a + 1; b < types.size(); ++b) {
      const std::string f = "f" + std::to_string(a) + "_" + std::to_string(b);
      decls += "int " + f + "(" + types[a] + " x);\nint " + f + "(" + types[b] + " x);\n";
      bodies += "int " + f + "(" + types[a] + " x) { return (int)x; }\nint " + f + "(" + types[b] + " x) { return 10 * (int)x; }\n";
      calls += "  printf(\"" + f + " %d %d\\n\", " + f + "((" + types[a] + ")1), " + f + "((" + types[b] + ")2));\n";
    }
  std::string tmpl = "template <class T> int which(T) { return 0; }\n";
  for (size_t a = 0; a < types.size(); ++a) {
    tmpl += "template <> int which<" + types[a] + ">(" + types[a] + ") { return " + std::to_string(a + 1) + "; }\n";
    calls += "  printf(\"" + types[a] + " %d %d\\n\", which<" + types[a] + ">(1), which((" + types[a] + ")1));\n";
  }
  calls += "  long long ll = 3; unsigned long long ull = 4; long long* pll = &ll;\n"
           "  printf(\"%d %d %d %d %d\\n\", f6_8(ll), f7_9(ull), f6_8(*pll), f6_8(1LL), f7_9(1ULL));\n";
  write("pairs.h", decls);
  write("pairs.cxx", "#include \"pairs.h\"\n" + bodies);
  const std::string main = "#include <stdio.h>\n" + tmpl + "int main() {\n" + calls + "  return 0;\n}\n";
  write("t.cxx", "#ifndef __VESK__\n#include \"pairs.h\"\n#endif\n" + main);
  write("all.cxx", "#include <stdio.h>\n" + bodies + main.substr(main.find('\n') + 1));
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "t.cxx", "pairs.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  ASSERT_NE(expected.out.find("f8_9 1 20\n"), std::string::npos);

  const Outcome interpreted = tavrin({"all.cxx"});
  EXPECT_EQ(interpreted.out, expected.out);
  EXPECT_EQ(interpreted.err, "");

  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "pairs.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string source = slurp(dir / "d.cxx");
  EXPECT_EQ(count(source, "f6_8((long long)G__int(libp->para[0]))"), 1u);
  EXPECT_EQ(count(source, "f7_9((unsigned long long)G__int(libp->para[0]))"), 1u);
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "d.cxx",
                    "pairs.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.code, 0);
}

// Pointer-to-function typedefs of a namespace and of a class are written with their
// scope, and default arguments keep their texts (blanks, quotes and all) for reflection.
TEST_F(Dict, ScopedFunctionTypedefsAndDefaultTexts) {
  write("sc.h", "namespace b { typedef int (*Fn)(int); int apply(Fn f, int x); }\n"
                "struct C { typedef long (*Op)(long); static long run(Op o, long v); };\n"
                "int defs(int a = 1 + 2, const char* s = \"a b\\\"\", char c = ' ', double d = 1.5, long long e = -3LL);\n");
  write("sc.cxx", "#include \"sc.h\"\nnamespace b { int apply(Fn f, int x) { return f(x); } }\n"
                  "long C::run(Op o, long v) { return o(v) + 1; }\n"
                  "int defs(int a, const char* s, char c, double d, long long e) { return a + s[0] + c + (int)d + (int)e; }\n");
  write("t.cxx", "#pragma setertti\n#include <stdio.h>\nint twice(int x) { return 2 * x; }\nlong neg(long x) { return -x; }\n"
                 "int main() {\n  printf(\"%d %ld %d %d\\n\", b::apply(twice, 4), C::run(neg, 5), defs(), defs(1, \"x\"));\n"
                 "  G__ClassInfo global;\n  long offset = 0;\n"
                 "  G__MethodInfo m = global.GetMethod(\"defs\", \"int,const char*,char,double,long long\", &offset);\n"
                 "  printf(\"%s\\n\", m.GetPrototype());\n  G__MethodArgInfo a(m);\n"
                 "  while (a.Next()) printf(\"%s=[%s]\\n\", a.Name(), a.DefaultValue());\n  return 0;\n}\n");
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "sc.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string source = slurp(dir / "d.cxx");
  EXPECT_EQ(count(source, "(b::Fn)G__p2fcallback("), 1u);
  EXPECT_EQ(count(source, "(C::Op)G__p2fcallback("), 1u);
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "d.cxx",
                    "sc.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, "8 -4 130 151\n"
                     "int defs(int a=1 + 2,const char* s=\"a b\\\"\",char c=' ',double d=1.5,long long e=-3LL)\n"
                     "a=[1 + 2]\ns=[\"a b\\\"\"]\nc=[' ']\nd=[1.5]\ne=[-3LL]\n");
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.code, 0);
}

// Memory compiled code owns and hands to scripts: its globals, statics and constant texts
// (the library's static storage, read and written where the library may write it) and
// objects of its classes returned by pointer or made by its constructors. A pointer from
// compiled code still reaches only that memory: past the library's storage, or writing its
// constant texts, is refused.
TEST_F(Dict, ScriptsReadMemoryCompiledCodeOwns) {
  write("own.h", "struct Buf { int n; const char* name; int* cells; Buf(int k); int sum() const; };\n"
                 "extern const char* g_name;\nextern int* g_ptr;\n"
                 "Buf* make_buf(int k);\nint* counts();\nconst char* label(int k);\nint stored(int k);\n");
  write("own.cxx", "#include \"own.h\"\nstatic int store[4] = {1, 2, 3, 4};\nstatic int zeros[64];\n"
                   "static const char* const names[] = {\"zero\", \"one\", \"two\"};\n"
                   "const char* g_name = \"compiled\";\nint* g_ptr = store;\n"
                   "Buf::Buf(int k) : n(k), name(names[k % 3]), cells(zeros + k) { cells[0] = k; }\n"
                   "int Buf::sum() const { return n + cells[0]; }\n"
                   "Buf* make_buf(int k) { return new Buf(k); }\nint* counts() { return store; }\n"
                   "const char* label(int k) { return names[k % 3]; }\nint stored(int k) { return store[k]; }\n");
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "own.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "d.cxx",
                    "own.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const struct {
    const char* body;
    const char* out;
    const char* err;
  } cases[] = {
      {"printf(\"%s %c %d %d\\n\", g_name, g_name[3], g_ptr[3], counts()[2]);", "compiled p 4 3\n", ""},
      {"g_ptr[1] = 20; counts()[2] += 10; printf(\"%d %d\\n\", stored(1), stored(2));", "20 13\n", ""},
      {"printf(\"%s %d\\n\", label(4), (int)strlen(label(2)));", "one 3\n", ""},
      {"Buf* p = make_buf(2); Buf* q = new Buf(4); Buf b(1);\n"
       "printf(\"%s %s %s %d %d %d\\n\", p->name, q->name, b.name, p->cells[0], q->sum(), b.cells[0]);",
       "two one one 2 8 1\n", ""},
      {"char* s = (char*)g_name; s[0] = 'C';", "", "Erreur: écriture dans un objet constant"},
      {"printf(\"%d\\n\", g_ptr[100000000]);", "", "Erreur: accès hors de tout objet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    write("t.cxx", std::string("#include <stdio.h>\n#include <string.h>\nint main() {\n") + c.body + "\n  return 0;\n}\n");
    const Outcome got = tavrin({"./d.so", "t.cxx"});
    EXPECT_EQ(got.out, c.out);
    if (*c.err) EXPECT_NE(got.err.find(c.err), std::string::npos) << got.err;
    else EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.code, *c.err ? 1 : 0);
  }
}

// Heap memory compiled code allocates (new, new[], malloc, strdup) and hands to scripts
// through members, globals, results and objects it makes: read and written as the native
// program does, up to the end of each block, and released by whichever side frees it.
TEST_F(Dict, ScriptsReachHeapMemoryCompiledCodeAllocated) {
  write("heap.h", "struct Buf { int* data; const char* name; int n; Buf(int k); ~Buf(); };\n"
                  "extern int* g_ptr;\nextern int g_gone;\nvoid fill_global(int k);\nBuf* make_buf(int k);\nint* squares(int k);\n"
                  "void release(int* p);\nvoid destroy(Buf* b);\nint* grow(int* p, int k);\n");
  write("heap.cxx", "#include \"heap.h\"\n#include <stdlib.h>\n#include <string.h>\nint* g_ptr;\nint g_gone;\n"
                    "Buf::Buf(int k) : data(new int[k]), name(strdup(\"abc\")), n(k) { for (int i = 0; i < k; i++) data[i] = 10 * i; }\n"
                    "Buf::~Buf() { delete[] data; free((void*)name); ++g_gone; }\n"
                    "void fill_global(int k) { free(g_ptr); g_ptr = (int*)malloc(k * sizeof(int)); for (int i = 0; i < k; i++) g_ptr[i] = i + 1; }\n"
                    "Buf* make_buf(int k) { return new Buf(k); }\n"
                    "int* squares(int k) { int* p = (int*)calloc(k, sizeof(int)); for (int i = 0; i < k; i++) p[i] = i * i; return p; }\n"
                    "void release(int* p) { free(p); }\nvoid destroy(Buf* b) { delete b; }\n"
                    "int* grow(int* p, int k) { p = (int*)realloc(p, k * sizeof(int)); p[k - 1] = k; return p; }\n");
  write("t.cxx", "#include <stdio.h>\n#include <stdlib.h>\n#ifndef __VESK__\n#include \"heap.h\"\n#endif\nint main() {\n"
                 "  Buf b(5);\n  printf(\"%d %s %c %d\\n\", b.data[2], b.name, b.name[1], b.data[4]);\n"
                 "  b.data[3] = 7;\n  printf(\"%d\\n\", b.data[3] + b.data[1]);\n"
                 "  fill_global(4); printf(\"%d %d\\n\", g_ptr[0], g_ptr[3]);\n"
                 "  fill_global(6); printf(\"%d\\n\", g_ptr[5]);\n"
                 "  Buf* p = make_buf(3); printf(\"%d %s %d\\n\", p->data[2], p->name, p->n);\n"
                 "  int* q = squares(4); printf(\"%d %d\\n\", q[1], q[3]);\n"
                 "  free(q); delete p;\n"
                 "  int* mine = (int*)malloc(2 * sizeof(int)); mine[0] = 5; mine = grow(mine, 6);\n"
                 "  int* sq = (int*)realloc(squares(3), 5 * sizeof(int)); sq[4] = 1;\n"
                 "  printf(\"%d %d %d\\n\", mine[0], mine[5], sq[2] + sq[4]); release(mine); free(sq);\n"
                 "  destroy(new Buf(2));\n  printf(\"%d\\n\", g_gone);\n  return 0;\n}\n");
  Outcome nat = run({CXX_COMPILER, "-std=c++20", "t.cxx", "heap.cxx", "-o", "native"});
  ASSERT_EQ(nat.code, 0) << nat.err;
  const Outcome expected = run({(dir / "native").string()});
  ASSERT_EQ(expected.out, "20 abc b 40\n17\n1 4\n6\n20 abc 3\n1 9\n5 6 5\n2\n");
  Outcome gen = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "heap.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  const std::string inc = std::string("-I") + CI_INCLUDE_DIR;
  Outcome cc = run({CXX_COMPILER, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "d.cxx",
                    "heap.cxx", "-o", "d.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome got = tavrin({"./d.so", "t.cxx"});
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.code, 0);

  // Past the end of each block, and through pointers to memory released since.
  const struct {
    const char* body;
    const char* err;
  } refused[] = {
      {"Buf b(5); printf(\"%d\\n\", b.data[5]);", "Erreur: accès hors de l'objet : lecture de 4 octets à la position 20 d'un bloc de 20 octets alloué par le code compilé"},
      {"Buf b(5); printf(\"%c\\n\", b.name[4]);", "Erreur: accès hors de l'objet : lecture de 1 octet à la position 4 d'un bloc de 4 octets alloué par le code compilé"},
      {"fill_global(2); g_ptr[2] = 1;", "Erreur: accès hors de l'objet : écriture de 4 octets à la position 8 d'un bloc de 8 octets alloué par le code compilé"},
      {"int* q = squares(3); printf(\"%d\\n\", q[-1]);", "Erreur: accès hors de l'objet : lecture de 4 octets"},
      {"int* q = squares(3); free(q); free(q);", "Erreur: free() d'un bloc déjà libéré"},
      {"int* mine = (int*)malloc(8); release(mine); printf(\"%d\\n\", mine[0]);", "Erreur: bloc déjà libéré : lecture de 4 octets"},
      {"Buf* p = make_buf(2); free(p);", "Erreur: free() d'une adresse qui n'a pas été allouée par malloc"},
      {"Buf* p = make_buf(2); delete p->data;", "Erreur: delete sur le tableau"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.body);
    write("r.cxx", std::string("#include <stdio.h>\n#include <stdlib.h>\nint main() {\n  ") + c.body + "\n  return 0;\n}\n");
    const Outcome r = tavrin({"./d.so", "r.cxx"});
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.code, 1);
  }

  // The same from a C library: a text a structure returned by value points to.
  write("item.h", "struct item { int id; char* name; };\nstruct item make_item(int k);\n");
  write("item.c", "#include <stdio.h>\n#include <stdlib.h>\n#include \"item.h\"\n"
                  "struct item make_item(int k) { struct item it = {k, malloc(8)}; snprintf(it.name, 8, \"item%d\", k); return it; }\n");
  write("c.c", "#include <stdio.h>\n#include <string.h>\nint main() {\n"
               "  printf(\"%c %s %d\\n\", make_item(3).name[0], make_item(3).name, (int)strlen(make_item(4).name));\n"
               "  printf(\"%c\\n\", make_item(5).name[8]);\n  return 0;\n}\n");
  gen = tavrin({"-n", "g.c", "-N", "g", "-c", "-2", "item.h"});
  ASSERT_EQ(gen.code, 0) << gen.err;
  cc = run({C_COMPILER, "-std=gnu17", "-Wall", "-Wextra", "-Werror", "-shared", "-fPIC", inc, "g.c", "item.c", "-o", "g.so"});
  ASSERT_EQ(cc.code, 0) << cc.err;
  const Outcome c = tavrin({"./g.so", "c.c"});
  EXPECT_EQ(c.out, "i item3 5\n");
  EXPECT_NE(c.err.find("Erreur: accès hors de l'objet : lecture de 1 octet à la position 8 d'un bloc de 8 octets alloué par le code compilé"),
            std::string::npos)
      << c.err;
  EXPECT_EQ(c.code, 1);
}

TEST_F(Dict, FailedGenerationLeavesNoFiles) {
  write("bad.h", "int x = ;\n");
  write("d.cxx", "mine\n");
  const Outcome r = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "bad.h"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("Erreur de construction de la liste des sources\n!!!Removing d.cxx d.h !!!\n"), std::string::npos)
      << r.err;
  // A source list naming a file that is not there fails the same way.
  const Outcome absent = tavrin({"-n", "d.cxx", "-N", "d", "-c", "-1", "absent.h"});
  EXPECT_EQ(absent.code, 1);
  EXPECT_NE(absent.err.find("Erreur de construction de la liste des sources\n!!!Removing d.cxx d.h !!!\n"), std::string::npos)
      << absent.err;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string()[0] != '.') left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"bad.h", "d.cxx"}));
  EXPECT_EQ(slurp(dir / "d.cxx"), "mine\n");
}

}  // namespace
