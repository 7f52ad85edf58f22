// Dictionaries of compiled code, run against the interpreter program: a dictionary written
// by hand and loaded as a library, the refusals of the library loader, and dictionaries
// generated from headers, compiled with the system's gcc/g++ and called from scripts.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST_F(Dict, LoaderRefusesMissingOrForeignLibraries) {
  write("t.c", "int main() { return 0; }\n");
  write("foreign.so", "not a library\n");
  for (const char* lib : {"./missing.so", "foreign.so", "t.c"}) {
    SCOPED_TRACE(lib);
    const Outcome r = tavrin({"-l", lib, "t.c"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Erreur de chargement: Impossible d'accéder à la DLL"), std::string::npos) << r.err;
  }
}

}  // namespace
