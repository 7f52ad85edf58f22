// Runs every script of tests/interpreter/scripts through the interpreter program and
// compares what it prints with the expected files beside it:
//   NAME.c or NAME.cxx  the script
//   NAME.out            expected standard output (required)
//   NAME.err            expected standard error (optional; compared when present)
//   NAME.code           expected exit code (optional; default 0)
//   NAME.args           options placed before the script's path (optional, one line,
//                       words split on blanks; "%s" stands for the script's path and, when
//                       present, replaces the default placement)
//   NAME.in             standard input (optional; default empty)
// The program runs in a fresh temporary folder holding a copy of the script, so paths in
// messages are the script's bare name.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool hasFile(const fs::path& p) { return fs::exists(p); }

std::vector<fs::path> scripts() {
  std::vector<fs::path> out;
  if (!fs::exists(SCRIPTS_DIR)) return out;
  for (const auto& e : fs::directory_iterator(SCRIPTS_DIR)) {
    auto ext = e.path().extension();
    if (ext == ".c" || ext == ".cxx") out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct RunResult {
  std::string out, err;
  int code = -1;
  bool timedOut = false;
};

RunResult run(const std::vector<std::string>& args, const fs::path& dir, const std::string& input) {
  RunResult r;
  fs::path outPath = dir / "stdout.txt", errPath = dir / "stderr.txt", inPath = dir / "stdin.txt";
  { std::ofstream(inPath, std::ios::binary) << input; }
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    int in = open(inPath.c_str(), O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  auto start = std::chrono::steady_clock::now();
  int status = 0;
  for (;;) {
    pid_t w = waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  r.out = readFile(outPath);
  r.err = readFile(errPath);
  if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) r.code = 128 + WTERMSIG(status);
  return r;
}

class Script : public ::testing::TestWithParam<fs::path> {};

TEST_P(Script, Output) {
  const fs::path src = GetParam();
  const fs::path stem = src.parent_path() / src.stem();
  fs::path dir = fs::temp_directory_path() / ("tavrin-script-" + std::to_string(getpid()) + "-" + src.stem().string());
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(src, dir / src.filename());

  std::vector<std::string> args{TAVRIN_BIN};
  bool placed = false;
  if (hasFile(stem.string() + ".args")) {
    std::istringstream words(readFile(stem.string() + ".args"));
    for (std::string w; words >> w;) {
      if (w == "%s") { args.push_back(src.filename().string()); placed = true; }
      else args.push_back(w);
    }
  }
  if (!placed) args.push_back(src.filename().string());
  std::string input = hasFile(stem.string() + ".in") ? readFile(stem.string() + ".in") : "";

  RunResult r = run(args, dir, input);
  ASSERT_FALSE(r.timedOut) << "no end after 30 s";
  EXPECT_EQ(r.out, readFile(stem.string() + ".out")) << "stderr was:\n" << r.err;
  if (hasFile(stem.string() + ".err")) {
    EXPECT_EQ(r.err, readFile(stem.string() + ".err"));
  }
  int expected = hasFile(stem.string() + ".code") ? std::atoi(readFile(stem.string() + ".code").c_str()) : 0;
  EXPECT_EQ(r.code, expected) << "stderr was:\n" << r.err;
  fs::remove_all(dir);
}

std::string nameOf(const ::testing::TestParamInfo<fs::path>& info) {
  std::string n = info.param.filename().string();
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Script, ::testing::ValuesIn(scripts()), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Script);

}  // namespace
