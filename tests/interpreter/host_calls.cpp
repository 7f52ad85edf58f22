// A host program driving the interpreter through libtavrin.so: definitions made by a
// temporary file outlive it (also past the number of files the interpreter holds), a value thrown by a host call and caught nowhere is reported
// and does not stay in the return state, and a file whose load failed is read again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "api/Api.h"
#include "exec/callstate.h"
#include "exec/tempexec.h"

namespace fs = std::filesystem;

namespace {

class HostCalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("tavrin_hostcalls_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    std::ofstream("main.cxx") << "int thr(int v) { if (v > 2) throw v; return v; }\n"
                                 "int twice(int v) { return 2 * v; }\n";
    ASSERT_EQ(G__init_vesk("tavrin main.cxx"), 0);
  }
  static void TearDownTestSuite() {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
  }
  static fs::path dir;
};
fs::path HostCalls::dir;

// Runs a call with the error stream captured; gives what it printed there.
template <class Call>
std::string errorsOf(Call call) {
  testing::internal::CaptureStderr();
  call();
  return testing::internal::GetCapturedStderr();
}

// Functions, member functions and a class's constructor defined by a temporary file are
// called after the file was closed, by the host and by a file loaded later, and again after
// other temporary inputs took the same entry.
TEST_F(HostCalls, DefinitionsOfATemporaryFileOutliveIt) {
  std::ofstream("def.c") << "int f9(int v) { int k = 0; for (int i = 0; i < v; i++) k += i; return k + v; }\n";
  std::ofstream("defcls.c") << "class Pt { public: int x; Pt() { x = 7; } int get() const { return x * 3; } };\n";
  std::ofstream("other.c") << "{ int unused = 4; }\n";
  std::ofstream("usept.c") << "Pt made;\nint madex = made.get();\n";
  EXPECT_EQ(errorsOf([] {
              G__exec_tempfile("def.c");
              G__exec_tempfile("defcls.c");
            }),
            "");
  EXPECT_EQ(G__int(G__calc("f9(4)")), 10);
  G__exec_tempfile("other.c");
  G__exec_text("int shadow = 1;");
  EXPECT_EQ(G__int(G__calc("f9(5)")), 15);
  EXPECT_EQ(G__int(G__exec_text("Pt p; p.get()")), 21);
  ASSERT_EQ(G__loadfile("usept.c"), 0);
  EXPECT_EQ(G__int(G__calc("madex")), 21);
  EXPECT_EQ(G__gettempfilenum(), 1999);
}

// Temporary files run far more often than the file table has entries: those run again and
// again keep their last definitions, and so does one run only once, before them all; a
// class defined by one of them keeps its member function.
TEST_F(HostCalls, DefinitionsOutliveMoreRunsThanTheFileTableHolds) {
  std::ofstream("once.c") << "int once(int v) { return v + 1; }\n";
  std::ofstream("again.c") << "int again(int v) { return v * 9; }\n";
  std::ofstream("other.c") << "int other(int v) { return v - 1; }\n";
  std::ofstream("cls.c") << "class Other { public: int get() const { return 5; } };\n";
  const std::string err = errorsOf([] {
    G__exec_tempfile("once.c");
    for (int i = 0; i < 2600; ++i) {
      G__exec_tempfile("again.c");
      if (i % 3 == 0) G__exec_tempfile("other.c");
      if (i % 500 == 0) G__exec_tempfile("cls.c");
    }
  });
  EXPECT_EQ(err, "");
  EXPECT_EQ(G__int(G__calc("once(1)")), 2);
  EXPECT_EQ(G__int(G__calc("again(2)")), 18);
  EXPECT_EQ(G__int(G__calc("other(5)")), 4);
  EXPECT_EQ(G__int(G__exec_text("Other o; o.get()")), 5);
}

// A value thrown by a host call and caught nowhere: the call reports it and gives the null
// value; the next calls run and the return state no longer says the value is unwinding.
TEST_F(HostCalls, UncaughtValueOfAHostCallIsReportedOnce) {
  const struct {
    const char* what;
    G__value (*call)();
  } throwing[] = {
      {"G__calc", [] { return G__calc("thr(3)"); }},
      {"G__exec_text", [] { return G__exec_text("thr(4);"); }},
  };
  for (const auto& t : throwing) {
    SCOPED_TRACE(t.what);
    G__value v{};
    const std::string err = errorsOf([&] { v = t.call(); });
    EXPECT_NE(err.find("exception non interceptée de type int"), std::string::npos) << err;
    EXPECT_EQ(v.type, 0);
    EXPECT_NE(G__get_return(nullptr), 3);
    EXPECT_EQ(G__int(G__calc("thr(2)")), 2);
    EXPECT_EQ(G__get_return(nullptr), 0);
    EXPECT_EQ(G__int(G__exec_text("twice(21)")), 42);
  }
  EXPECT_EQ(G__int(G__calc("twice(thr(1))")), 2);
}

// A file whose load stopped on a syntax error is not loaded: a second load reads it again
// (and fails again), and once mended it loads and its functions run.
TEST_F(HostCalls, FailedLoadIsNotALoadedFile) {
  std::ofstream("broken.c") << "int okfn(int v) { return v + 1; }\nint broken( { return ; \n";
  EXPECT_NE(errorsOf([] { EXPECT_EQ(G__loadfile("broken.c"), -1); }), "");
  std::string again;
  again = errorsOf([] { EXPECT_EQ(G__loadfile("broken.c"), -1); });
  EXPECT_EQ(again.find("chargé"), std::string::npos) << again;
  std::ofstream("broken.c") << "int okfn(int v) { return v + 1; }\nint broken() { return 5; }\n";
  EXPECT_EQ(G__loadfile("broken.c"), 0);
  EXPECT_EQ(G__int(G__calc("okfn(1) + broken()")), 7);
  EXPECT_EQ(G__loadfile("broken.c"), 1);
}

}  // namespace
