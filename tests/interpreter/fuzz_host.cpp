// A seeded fuzz of the host interface: each run is a child process that calls the
// interpreter's exported functions in a random order, as a host program may (before and
// after G__init_vesk; loads of good, broken and missing files; texts, temporary files and
// unloads that fail; temporary files defining a function and a class, whose definitions
// are used after them; prepared calls of virtual members of a compiled class on built, not
// built, freed and raw objects and on no object; the whole session cleared and started
// again). After every call, once a session is running, two probes must give their value:
// a refused call says why and the next call works. A signal, a C-library abort message, a
// sanitizer report, a probe that fails or a run still going after the time limit fails the
// test; the failing sequence is printed with its run number.
//
// Bounded: TAVRIN_HOSTFUZZ_RUNS runs (default 800) or TAVRIN_HOSTFUZZ_SECONDS seconds
// (default 60, 15 in the sanitized build), whichever comes first; TAVRIN_HOSTFUZZ_SEED changes the seed;
// TAVRIN_HOSTFUZZ_TEMPFILES=1 makes every run use the defining temporary files.

#include <gtest/gtest.h>

#include "child_pool.h"
#include "test_size.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "api/Api.h"

namespace fs = std::filesystem;

namespace {

using child_pool::envNumber;
using child_pool::slurp;

void writeFiles() {
  std::ofstream("main.cxx") << "#include <stdio.h>\n"
                               "int counter = 0;\n"
                               "class Shape { public: virtual int f(int k) { return 21 * k; } virtual ~Shape() {} };\n"
                               "class Square : public Shape { public: int f(int k) { return 42 * k; } };\n"
                               "Square square;\n"
                               "int twice(int v) { return 2 * v; }\n"
                               "int thr(int v) { if (v > 2) throw v; return v; }\n";
  std::ofstream("lib.cxx") << "int libvalue = 5;\nint libfunc(int v) { return v + libvalue; }\n";
  std::ofstream("bad.cxx") << "int broken( { return ; \n";
  std::ofstream("block.cxx") << "{ counter = counter + 1; printf(\"bloc %d\\n\", counter); }\n";
  std::ofstream("badblock.cxx") << "{ counter = ; nosuch(); \n";
  // Temporary files that define: their functions run later, after the file was closed.
  std::ofstream("deffunc.cxx") << "int f9(int v) { int k = 0; for (int i = 0; i < v; i++) k += i; return k + v; }\n";
  std::ofstream("defclass.cxx") << "class Pt { public: int x; Pt() { x = 7; } int get() const { return x * 3; } };\n";
  std::ofstream("usepoint.cxx") << "Pt made;\nint madex = made.get();\n";
}

// What one run does: the names of the calls made so far, for the report.
// The calls made so far; each is written to the error stream as it is made, so that a run
// that dies inside a call shows it.
struct CallLog : std::vector<std::string> {
  void push_back(const std::string& call) {
    std::fprintf(stderr, "> %s\n", call.c_str());
    std::fflush(stderr);
    std::vector<std::string>::push_back(call);
  }
};

struct Host {
  CallLog done;
  bool ready = false;   // a session was started and not cleared
  bool dictionary = false;
  std::vector<void*> objects;  // objects made through the reflection interface
  std::mt19937 rng;
  int in(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
};

void initSession(Host& h) {
  static const char* const commands[] = {"tavrin main.cxx", "tavrin main.cxx", "tavrin bad.cxx", "tavrin nosuch.cxx",
                                         "tavrin", "tavrin -O0 main.cxx", "tavrin -O4 main.cxx"};
  const char* c = commands[h.in(0, 6)];
  h.done.push_back(std::string("G__init_vesk(\"") + c + "\")");
  const int r = G__init_vesk(c);
  h.ready = r == 0 && std::strstr(c, "main.cxx");
  h.dictionary = false;
  h.objects.clear();
}

void calc(Host& h) {
  static const char* const texts[] = {"1+2", "nosuch+1", "twice(4)", "printf(\"calc\\n\")", "(", "1/0", "counter++",
                                      "square.f(2)", "libfunc(1)", "\"abc", "*(int*)0", "extra(3)",
                                      "f9(3)",       "Pt().get()", "madex",   "thr(3)"};
  const char* t = texts[h.in(0, 15)];
  h.done.push_back(std::string("G__calc(\"") + t + "\")");
  G__calc(t);
}

void execText(Host& h) {
  static const char* const texts[] = {"counter = counter + 1", "printf(\"texte %d\\n\", counter)", "x=(1",
                                      "{ int q[2]; q[3] = 0; }", "return 5", "throw 1;", "nosuch();",
                                      "int made = 3", "for (int i = 0; i < 3; i++) counter += i;", "goto nowhere;",
                                      "G__loadfile(\"nosuch.cxx\")", "exit"};
  const char* t = texts[h.in(0, 11)];
  h.done.push_back(std::string("G__exec_text(\"") + t + "\")");
  G__exec_text(t);
}

void loadFile(Host& h) {
  static const char* const files[] = {"lib.cxx", "bad.cxx", "nosuch.cxx", "main.cxx", "", "block.cxx", "usepoint.cxx"};
  const char* f = files[h.in(0, 6)];
  h.done.push_back(std::string("G__loadfile(\"") + f + "\")");
  G__loadfile(f);
}

void loadDictionary(Host& h) {
  h.done.push_back("G__loadfile(VIRTDICT)");
  if (G__loadfile(VIRTDICT_LIB) >= 0 && h.ready) h.dictionary = true;
}

void unloadFile(Host& h) {
  static const char* const files[] = {"lib.cxx", "nosuch.cxx", "bad.cxx", "main.cxx"};
  const char* f = files[h.in(0, h.ready ? 2 : 3)];
  h.done.push_back(std::string("G__unloadfile(\"") + f + "\")");
  G__unloadfile(f);
}

void loadText(Host& h) {
  static const char* const texts[] = {"int extra(int v) { return v + 1; }", "int broken2( {", "", "class T { int a; ",
                                      "int twice2(int v) { return twice(v) * 2; }"};
  const char* t = texts[h.in(0, 4)];
  h.done.push_back(std::string("G__load_text(\"") + t + "\")");
  G__load_text(t);
}

void execTempfile(Host& h) {
  static const char* const files[] = {"block.cxx", "badblock.cxx", "nosuch.cxx", "bad.cxx", "deffunc.cxx", "defclass.cxx"};
  const char* f = files[h.in(0, 5)];
  h.done.push_back(std::string("G__exec_tempfile(\"") + f + "\")");
  G__exec_tempfile(f);
}

void scratch(Host& h) {
  h.done.push_back("G__scratch_all()");
  G__scratch_all();
  h.ready = false;
  h.dictionary = false;
  h.objects.clear();
}

// A virtual member of a class (compiled or interpreted) on an object in some state.
void preparedCall(Host& h) {
  const bool compiled = h.dictionary && h.in(0, 2) > 0;
  const char* cls = compiled ? (h.in(0, 1) ? "Sq" : "Cube") : (h.in(0, 1) ? "Shape" : "Square");
  G__ClassInfo c(cls);
  long offset = 0;
  G__CallFunc call;
  const bool bytext = h.in(0, 1);
  if (compiled) {
    if (bytext) call.SetFunc(&c, "area", "", &offset);
    else call.SetFuncProto(&c, "area", "", &offset);
  } else {
    if (bytext) call.SetFunc(&c, "f", "2", &offset);
    else {
      call.SetFuncProto(&c, "f", "int", &offset);
      call.SetArg(2L);
    }
  }
  void* object = nullptr;
  std::string how;
  std::vector<char> raw(64, 0);
  void* block = nullptr;
  switch (h.in(0, 5)) {
    case 0: how = "0"; break;
    case 1:
      how = "New()";
      object = c.New();
      if (object) h.objects.push_back(object);
      break;
    case 2:
      how = "an object deleted by the script";
      object = c.New();
      if (object) {
        char text[128];
        std::snprintf(text, sizeof text, "delete (%s*)%ld", cls, reinterpret_cast<long>(object));
        G__exec_text(text);
      }
      break;
    case 3: how = "a zeroed block"; object = raw.data(); break;
    case 4:
      how = "a block of malloc";
      block = std::malloc(64);
      std::memset(block, 0x5a, 64);
      object = block;
      break;
    default:
      how = "an earlier object";
      if (!h.objects.empty()) object = h.objects[static_cast<size_t>(h.in(0, static_cast<int>(h.objects.size()) - 1))];
      break;
  }
  h.done.push_back(std::string("G__CallFunc ") + cls + (bytext ? " by text" : " by types") + " on " + how);
  if (h.in(0, 1)) call.ExecInt(object);
  else call.ExecDouble(object);
  std::free(block);
}

void classNew(Host& h) {
  const char* cls = h.dictionary && h.in(0, 1) ? "Cube" : "Square";
  G__ClassInfo c(cls);
  h.done.push_back(std::string("G__ClassInfo(\"") + cls + "\").New()");
  if (void* p = c.New()) h.objects.push_back(p);
}

// The probes: a computation and a text run in the running session.
bool probesHold(Host& h, std::string* why) {
  if (!h.ready) return true;
  const long sum = G__int(G__calc("6*7"));
  if (sum != 42) {
    *why = "G__calc(\"6*7\") gave " + std::to_string(sum);
    return false;
  }
  const long text = G__int(G__exec_text("twice(21)"));
  if (text != 42) {
    *why = "G__exec_text(\"twice(21)\") gave " + std::to_string(text);
    return false;
  }
  return true;
}

// One run, in the child: returns the exit code.
int runSequence(unsigned long seed, long run) {
  Host h;
  h.rng.seed(static_cast<std::mt19937::result_type>(seed * 1000003UL + static_cast<unsigned long>(run)));
  const std::vector<std::function<void(Host&)>> ops = {initSession, calc,         execText,     loadFile,
                                                      loadDictionary, unloadFile, loadText,     execTempfile,
                                                      scratch,     preparedCall, preparedCall, classNew};
  const int n = h.in(1, 30);
  // Most runs start a session first; the others call into the interpreter before it.
  if (h.in(0, 4)) initSession(h);
  // With TAVRIN_HOSTFUZZ_TEMPFILES set, every run begins with the temporary files that
  // define a function and a class (for runs under a memory checker).
  if (envNumber("TAVRIN_HOSTFUZZ_TEMPFILES", 0)) {
    h.done.push_back("G__exec_tempfile(\"deffunc.cxx\")");
    G__exec_tempfile("deffunc.cxx");
    h.done.push_back("G__exec_tempfile(\"defclass.cxx\")");
    G__exec_tempfile("defclass.cxx");
  }
  for (int k = 0; k < n; ++k) {
    ops[static_cast<size_t>(h.in(0, static_cast<int>(ops.size()) - 1))](h);
    std::string why;
    if (!probesHold(h, &why)) {
      std::fprintf(stderr, "\nPROBE FAILED: %s\nafter:\n", why.c_str());
      for (const std::string& d : h.done) std::fprintf(stderr, "  %s\n", d.c_str());
      return 3;
    }
  }
  std::fflush(stdout);
  std::fprintf(stderr, "\nSEQUENCE DONE\n");
  return 0;
}

std::string faultOf(int status, const std::string& out, const std::string& err) {
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return "probe";
  // The library never ends its host: every call returns.
  if (err.find("\nSEQUENCE DONE\n") == std::string::npos)
    return "the host ended inside a call, exit code " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  for (const std::string* text : {&err, &out})
    for (const char* abortText : {"free(): ", "malloc(): ", "double free", "corrupted ", "stack smashing",
                                  "terminate called", "AddressSanitizer", "runtime error:", "Assertion `",
                                  "realloc(): ", "signal(11)", "signal(7)", "signal(8)"})
      if (text->find(abortText) != std::string::npos) return abortText;
  return std::string();
}

struct Child {
  pid_t pid = -1;
  long run = 0;
  fs::path dir;
  std::chrono::steady_clock::time_point start;
  bool killed = false;
};

TEST(HostFuzz, RandomCallSequencesNeverCrashOrSkip) {
  const long runs = envNumber("TAVRIN_HOSTFUZZ_RUNS", 800);
  const long seconds = envNumber("TAVRIN_HOSTFUZZ_SECONDS", test_size::pick(60, 15));
  const unsigned long seed = static_cast<unsigned long>(envNumber("TAVRIN_HOSTFUZZ_SEED", 20261216));
  const auto limit = std::chrono::seconds(envNumber("TAVRIN_HOSTFUZZ_TIMEOUT", 10));
  const int parallel = 4;
  const fs::path work = fs::temp_directory_path() / ("tavrin-hostfuzz-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);

  const auto begin = std::chrono::steady_clock::now();
  long started = 0, finished = 0, faults = 0, hangs = 0;
  std::vector<Child> children;
  std::vector<std::string> failures;
  auto finish = [&](Child& c, int status) {
    ++finished;
    const std::string out = slurp(c.dir / "out"), err = slurp(c.dir / "err");
    const std::string fault = c.killed ? "no end within its processor time" : faultOf(status, out, err);
    if (c.killed) ++hangs;
    else if (!fault.empty()) ++faults;
    if (!fault.empty()) {
      const size_t cut = err.size() > 3000 ? err.size() - 3000 : 0;
      failures.push_back("run " + std::to_string(c.run) + " (" + fault + "), seed " + std::to_string(seed) + ":\n" +
                         err.substr(cut));
    }
    fs::remove_all(c.dir);
  };
  while (finished < started ||
         (started < runs && std::chrono::steady_clock::now() - begin < std::chrono::seconds(seconds))) {
    while (static_cast<int>(children.size()) < parallel && started < runs &&
           std::chrono::steady_clock::now() - begin < std::chrono::seconds(seconds)) {
      Child c;
      c.run = started++;
      c.dir = work / std::to_string(c.run);
      fs::create_directories(c.dir);
      std::fflush(stdout);
      std::fflush(stderr);
      const pid_t parent = getpid();
      c.start = std::chrono::steady_clock::now();
      c.pid = fork();
      if (c.pid == 0) {
        child_pool::boundChild(limit.count(), parent);
        if (chdir(c.dir.c_str()) != 0) _exit(126);
        setpgid(0, 0);
        const int i = open("/dev/null", O_RDONLY);
        const int o = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(i, 0);
        dup2(o, 1);
        dup2(e, 2);
        writeFiles();
        const int code = runSequence(seed, c.run);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(code);
      }
      children.push_back(std::move(c));
    }
    child_pool::reap(children, limit.count(), finish);
  }
  fs::remove_all(work);
  std::printf("host fuzz: %ld sequences, %ld faults, %ld hangs (over %ld s of processor time), seed %lu, %.0f s\n", finished, faults, hangs,
              static_cast<long>(limit.count()), seed,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  for (const std::string& f : failures) ADD_FAILURE() << f;
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(hangs, 0);
}

}  // namespace
