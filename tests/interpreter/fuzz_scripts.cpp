// A seeded mutation fuzz of the test scripts: each run takes one script of
// tests/interpreter/scripts, changes it at random (spans cut or doubled, tokens put in,
// bytes changed, lines swapped, two scripts spliced) and runs the interpreter on it. Whatever
// the text, the interpreter must end by itself: a signal, a C-library abort message or a
// fault report of its own fails the test; a run still going after the time limit is counted
// as a hang (a changed script may loop without end on purpose, so hangs are shown, not
// failed). Every failing text is kept under the build folder to be replayed.
//
// Bounded: TAVRIN_FUZZ_RUNS runs (default 3000) or TAVRIN_FUZZ_SECONDS seconds (default 75,
// 15 in the sanitized build),
// whichever comes first; TAVRIN_FUZZ_SEED changes the seed. Run i depends only on the seed
// and i, so a failure is reproduced by its number whatever the timing.

#include <gtest/gtest.h>

#include "child_pool.h"
#include "test_size.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Seed {
  std::string name, ext, text;
};

using child_pool::envNumber;
using child_pool::slurp;

// The scripts that run alone: none needing options, outside programs or a shell.
std::vector<Seed> seeds() {
  std::vector<Seed> out;
  for (const auto& e : fs::directory_iterator(SCRIPTS_DIR)) {
    const fs::path p = e.path();
    if (p.extension() != ".c" && p.extension() != ".cxx") continue;
    const std::string stem = (p.parent_path() / p.stem()).string();
    if (fs::exists(stem + ".args") || fs::exists(stem + ".needs")) continue;
    std::string text = slurp(p);
    if (text.find("system") != std::string::npos || text.find("#pragma compile") != std::string::npos ||
        text.find("G__loadfile") != std::string::npos)
      continue;
    out.push_back({p.stem().string(), p.extension().string(), std::move(text)});
  }
  std::sort(out.begin(), out.end(), [](const Seed& a, const Seed& b) { return a.name < b.name; });
  return out;
}

// Tokens that reach the readers' and the checks' corners.
const char* const kTokens[] = {
    ";", "{", "}", "(", ")", "[", "]", "\"", "'", "*", "&", ",", "::", "->", "...", "#", "\\", "\n", "/*", "//",
    "-1", "0", "2147483647", "-2147483648", "1e308", "0x7fffffffffffffff", "'\\0'", "\"\"", "return 0;",
    "return;", "throw 5;", "try {", "catch (...) {}", "break;", "continue;", "goto L;", "L:", "case 1:", "default:",
    "int ", "char ", "double ", "void ", "unsigned ", "long long ", "const ", "static ", "struct S ", "class C ",
    "union U ", "enum E ", "typedef ", "template <class T> ", "namespace n { ", "using namespace n;", "operator",
    "virtual ", "new ", "delete ", "new int[-1]", "sizeof(", "(char *)", "(int *)", "(void *)0", "*(int *)0",
    "&*", "**", "p[-1]", "[100000]", "#define X(a) a##a\n", "#include <stdio.h>\n", "#include <string.h>\n",
    "#if 1\n", "#endif\n", "#pragma ", "G__pause();", "exit(3);", "abort();", "free(0);", "malloc(-1)",
    "memcpy(0, 0, -1);", "strcpy(", "printf(\"%s %d %n\");", "scanf(\"%s\", ", "sprintf(", "fopen(\"f\", \"w\")",
    "fclose(", "FILE *f;", "va_arg(", "__LINE__", "this", "main", "main(", "~", "=", "==", "++", "--", "<<=",
    // indexes whose offset or address leaves the address space; FILE records and string
    // constants reached through casts
    "[0x4000000000000001L]", "[-0x3fffffffffffffffL]", "[0x1fffffffffffffffL]", "(char **)stdout",
    "((char **)stdout)[5] = \"x\";", "(long *)\"abc\"", "((long *)\"abcdefgh\")[0] = 1;", "(FILE *)",
};

std::string mutate(const std::vector<Seed>& all, size_t pick, std::mt19937& rng) {
  auto in = [&rng](size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(rng); };
  std::string text = all[pick].text;
  const size_t changes = in(1, 4);
  for (size_t k = 0; k < changes; ++k) {
    const size_t at = text.empty() ? 0 : in(0, text.size() - 1);
    const size_t span = std::min(in(1, 24), text.size() - std::min(at, text.size()));
    switch (in(0, 6)) {
      case 0: text.erase(at, span); break;
      case 1: text.insert(at, text.substr(at, span)); break;
      case 2:
      case 3: text.insert(at, kTokens[in(0, sizeof kTokens / sizeof *kTokens - 1)]); break;
      case 4:
        if (!text.empty()) text[at] = static_cast<char>(in(1, 255));
        break;
      case 5: {
        // Two lines change places.
        std::vector<std::string> lines;
        std::istringstream s(text);
        for (std::string l; std::getline(s, l);) lines.push_back(l);
        if (lines.size() > 1) std::swap(lines[in(0, lines.size() - 1)], lines[in(0, lines.size() - 1)]);
        text.clear();
        for (const std::string& l : lines) text += l + "\n";
        break;
      }
      default: {
        // The head of this script, then the tail of another.
        const std::string& other = all[in(0, all.size() - 1)].text;
        text = text.substr(0, at) + (other.empty() ? std::string() : other.substr(in(0, other.size() - 1)));
        break;
      }
    }
  }
  return text;
}

struct Child {
  pid_t pid = -1;
  long run = 0;
  fs::path dir;
  std::string name, text;
  bool signalsInScript = false;
  std::chrono::steady_clock::time_point start;
  bool killed = false;
};

// What ends a run as a fault of the interpreter itself.
std::string faultOf(int status, bool killed, const std::string& err, bool signalsInScript) {
  if (killed) return std::string();
  // A script that calls abort() or raises a signal itself may die of it, as the same
  // program built natively would; the interpreter's own faults are memory faults.
  if (WIFSIGNALED(status) &&
      (!signalsInScript || WTERMSIG(status) == SIGSEGV || WTERMSIG(status) == SIGBUS))
    return "signal " + std::to_string(WTERMSIG(status));
  for (const char* abortText : {"free(): ", "malloc(): ", "double free", "corrupted ", "stack smashing", "terminate called",
                                "AddressSanitizer", "runtime error:", "Assertion `", "realloc(): "})
    if (err.find(abortText) != std::string::npos) return abortText;
  // The fault guard's report of a real fault (a raise() in the script sends these too).
  if (!signalsInScript)
    for (const char* report : {"signal(11)", "signal(7)", "signal(8)"})
      if (err.find(report) != std::string::npos) return report;
  return std::string();
}

TEST(Fuzz, MutatedScriptsNeverCrashTheInterpreter) {
  const std::vector<Seed> all = seeds();
  ASSERT_FALSE(all.empty());
  const long runs = envNumber("TAVRIN_FUZZ_RUNS", 3000);
  const long seconds = envNumber("TAVRIN_FUZZ_SECONDS", test_size::pick(75, 15));
  const unsigned long seed = static_cast<unsigned long>(envNumber("TAVRIN_FUZZ_SEED", 20261214));
  const auto limit = std::chrono::seconds(envNumber("TAVRIN_FUZZ_TIMEOUT", 10));
  const int parallel = 4;
  const fs::path keep = fs::path(FUZZ_KEEP_DIR);
  const fs::path work = fs::temp_directory_path() / ("tavrin-fuzz-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);

  const auto begin = std::chrono::steady_clock::now();
  long started = 0, finished = 0, crashes = 0, hangs = 0;
  std::vector<Child> children;
  std::vector<std::string> failures;
  auto finish = [&](Child& c, int status) {
    ++finished;
    const std::string err = slurp(c.dir / "err");
    const std::string fault = faultOf(status, c.killed, err, c.signalsInScript);
    if (c.killed) ++hangs;
    if (!fault.empty() || c.killed) {
      fs::create_directories(keep);
      const fs::path saved = keep / ((c.killed ? "hang-" : "crash-") + std::to_string(c.run) + "-" + c.name);
      std::ofstream(saved, std::ios::binary) << c.text;
      if (!fault.empty()) {
        ++crashes;
        failures.push_back("run " + std::to_string(c.run) + " (" + fault + "): " + saved.string() + "\n" +
                           err.substr(0, 2000));
      }
    }
    fs::remove_all(c.dir);
  };
  while (finished < started || (started < runs && std::chrono::steady_clock::now() - begin < std::chrono::seconds(seconds))) {
    while (static_cast<int>(children.size()) < parallel && started < runs &&
           std::chrono::steady_clock::now() - begin < std::chrono::seconds(seconds)) {
      Child c;
      c.run = started++;
      std::mt19937 rng(static_cast<std::mt19937::result_type>(seed * 1000003UL + static_cast<unsigned long>(c.run)));
      const size_t pick = std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng);
      c.text = mutate(all, pick, rng);
      c.name = all[pick].name + all[pick].ext;
      c.signalsInScript = c.text.find("raise") != std::string::npos || c.text.find("kill") != std::string::npos ||
                          c.text.find("abort") != std::string::npos;
      const bool interpreted = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
      c.dir = work / std::to_string(c.run);
      fs::create_directories(c.dir);
      std::ofstream(c.dir / c.name, std::ios::binary) << c.text;
      const pid_t parent = getpid();
      c.start = std::chrono::steady_clock::now();
      c.pid = fork();
      if (c.pid == 0) {
        child_pool::boundChild(limit.count(), parent);
        if (chdir(c.dir.c_str()) != 0) _exit(126);
        setpgid(0, 0);
        const int i = open("/dev/null", O_RDONLY);
        const int o = open("/dev/null", O_WRONLY);
        const int e = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(i, 0);
        dup2(o, 1);
        dup2(e, 2);
        if (interpreted) execl(TAVRIN_BIN, TAVRIN_BIN, "-O0", c.name.c_str(), static_cast<char*>(nullptr));
        else execl(TAVRIN_BIN, TAVRIN_BIN, c.name.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      children.push_back(std::move(c));
    }
    child_pool::reap(children, limit.count(), finish);
  }
  fs::remove_all(work);
  std::printf("fuzz: %ld runs, %ld crashes, %ld hangs (over %ld s of processor time), seed %lu, %.0f s\n", finished, crashes, hangs,
              static_cast<long>(limit.count()), seed,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  for (const std::string& f : failures) ADD_FAILURE() << f;
  EXPECT_EQ(crashes, 0);
}

}  // namespace
