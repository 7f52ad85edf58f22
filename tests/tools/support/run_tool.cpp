/*
 * Starts a program as a child process with its three standard streams tied to files in a temporary
 * folder, then polls until it ends or its time runs out. The output files are read back before the
 * folder is removed on return. The same folder class serves tests that need scratch space.
 */
#include "support/run_tool.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

std::string builtProgram(const std::string& name) {
  const char* bin = std::getenv("PLEXO_BINARY_DIR");
  if (bin) return std::string(bin) + "/bin/" + name;
  // Test binaries live in <build>/tests/: find the build folder from our own path when the
  // harness could not pass it (CTest keeps only the first ENVIRONMENT entry of discovered tests).
  std::error_code ec;
  // On Linux this link names the running executable, so /b/tests/x leads to /b/bin/NAME. When it
  // does not apply, the relative path below depends on the current folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && self.parent_path().filename() == "tests")
    return (self.parent_path().parent_path() / "bin" / name).string();
  return "build/bin/" + name;
}

ToolRun runProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const std::string& input, int timeoutSeconds) {
  ToolRun r;
  TempDir dir;
  // Files rather than pipes: a child that prints a lot cannot block on a full pipe while this
  // process only polls for its end.
  const std::string in = dir.file("in"), out = dir.file("out"), err = dir.file("err");
  { std::ofstream(in, std::ios::binary) << input; }

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // argv and envp point into these string vectors, which must not change between taking the
  // pointers and the spawn.
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The extra entries replace variables of the same name from our own environment.
  std::vector<std::string> envStore(env.begin(), env.end());
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    std::string name = entry.substr(0, entry.find('='));
    bool overridden = false;
    // Comparing with the "=" included keeps an entry for PATHX from replacing PATH.
    for (const auto& x : env)
      if (x.compare(0, name.size() + 1, name + "=") == 0) overridden = true;
    if (!overridden) envStore.push_back(std::move(entry));
  }
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    // The code keeps its initial -1 here, as it does after a timeout.
    r.err = "cannot start " + program;
    return r;
  }
  int status = 0;
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(timeoutSeconds)) {
      kill(pid, SIGKILL);
      // The blocking wait reaps the killed child, and what it had printed so far is still
      // collected.
      waitpid(pid, &status, 0);
      r.out = slurp(out);
      r.err = slurp(err) + "\n(timed out)";
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  r.out = slurp(out);
  r.err = slurp(err);
  // A child ended by signal 11 is reported as 139.
  if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) r.code = 128 + WTERMSIG(status);
  return r;
}

ToolRun runPlexoTool(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  return runProgram(builtProgram("plexo-tool"), args, env);
}

TempDir::TempDir() {
  // mkdtemp writes the final name over the X characters, so it needs a modifiable buffer. If it
  // fails, path_ stays empty.
  std::string tmpl = (std::filesystem::temp_directory_path() / "plexo-test-XXXXXX").string();
  if (char* made = mkdtemp(tmpl.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  // An empty path means no folder was made. The error_code overload keeps a failed removal from
  // throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
