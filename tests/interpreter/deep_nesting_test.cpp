// Statements nested deeper than the host stack allows (an if whose body is an if, and so on)
// stop with a limit instead of a crash. The interpreter runs the statements one by one (-O0)
// on a thread with a small stack, so the limit comes after some tens of thousands of levels
// instead of the program's hundreds of thousands: the same guard, met quickly. So do
// expressions nested in parentheses.
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "exec/tempexec.h"
#include "frontend/session.h"
#include "frontend/state.h"
#include "frontend/value.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  std::string errors;
  long value = -1;
};

void* loadAndCall(void* p) {
  Outcome& run = *static_cast<Outcome*>(p);
  FILE* errors = std::tmpfile();
  G__set_stdio_handle(stdout, errors, stdin);
  if (G__init_vesk("tavrin -O0 deep.c") == 0) run.value = G__int(G__exec_text("deep()"));
  std::rewind(errors);
  for (int c; (c = std::fgetc(errors)) != EOF;) run.errors.push_back(static_cast<char>(c));
  std::fclose(errors);
  return nullptr;
}

// Loads deep.c, written in a fresh folder, and calls its deep() on a thread of 16 MB.
Outcome runDeep(const std::string& source, const fs::path& dir) {
  fs::create_directories(dir);
  fs::current_path(dir);
  { std::ofstream("deep.c") << source; }
  Outcome run;
  pthread_attr_t attr;
  EXPECT_EQ(pthread_attr_init(&attr), 0);
  EXPECT_EQ(pthread_attr_setstacksize(&attr, 16u << 20), 0);
  pthread_t thread;
  EXPECT_EQ(pthread_create(&thread, &attr, loadAndCall, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return run;
}

TEST(DeepNesting, StopsWithALimitBeforeTheStackRunsOut) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin_nesting_" + std::to_string(getpid()));
  std::string source = "int reached = 0;\nint deep() {\n  ";
  for (int i = 0; i < 200000; ++i) source += "if (1) ";
  source += "reached = 1;\n  return 7;\n}\n";
  const Outcome run = runDeep(source, dir);
  EXPECT_NE(run.errors.find("Limitation: Imbrication des instructions trop profonde Fichier:deep.c Ligne:3"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(G__int(G__exec_text("reached")), 0);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
}

// Parentheses nested 30,000 deep, which only macros can write in one statement.
TEST(DeepNesting, ExpressionsStopWithALimitBeforeTheStackRunsOut) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin_expr_nesting_" + std::to_string(getpid()));
  const Outcome run = runDeep(
      "#define D10(x) ((((((((((x))))))))))\n"
      "#define D100(x) D10(D10(D10(D10(D10(D10(D10(D10(D10(D10(x))))))))))\n"
      "#define D1000(x) D100(D100(D100(D100(D100(D100(D100(D100(D100(D100(x))))))))))\n"
      "#define D10000(x) D1000(D1000(D1000(D1000(D1000(D1000(D1000(D1000(D1000(D1000(x))))))))))\n"
      "int reached = 0;\n"
      "int deep() {\n"
      "  int v = D10000(D10000(D10000(7)));\n"
      "  reached = 1;\n"
      "  return v;\n"
      "}\n",
      dir);
  EXPECT_NE(run.errors.find("Limitation: Imbrication des expressions trop profonde Fichier:deep.c Ligne:7"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(G__int(G__exec_text("reached")), 0);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
}

}  // namespace
