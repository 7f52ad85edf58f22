// A function whose statements nest deeper than the host stack allows (an if whose body is
// an if, and so on), called by the host at every optimisation level: the compiler leaves it
// to the interpreter instead of recursing off the stack, so each level stops with the same
// nesting limit as the uncompiled run. The calls run on a thread with a small stack, so the
// limit comes after some thousands of levels: the same guards, met quickly.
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
  std::string command;
  std::string errors;
  long value = -1;
  long reached = -1;
};

void* loadAndCall(void* p) {
  Outcome& run = *static_cast<Outcome*>(p);
  FILE* errors = std::tmpfile();
  G__set_stdio_handle(stdout, errors, stdin);
  if (G__init_vesk(run.command.c_str()) == 0) {
    run.value = G__int(G__exec_text("deep(1)"));
    run.reached = G__int(G__exec_text("reached"));
  }
  std::rewind(errors);
  for (int c; (c = std::fgetc(errors)) != EOF;) run.errors.push_back(static_cast<char>(c));
  std::fclose(errors);
  return nullptr;
}

Outcome runOnSmallStack(const std::string& command) {
  Outcome run;
  run.command = command;
  pthread_attr_t attr;
  pthread_t thread;
  EXPECT_EQ(pthread_attr_init(&attr), 0);
  EXPECT_EQ(pthread_attr_setstacksize(&attr, 16u << 20), 0);
  EXPECT_EQ(pthread_create(&thread, &attr, loadAndCall, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return run;
}

// Depths the uncompiled run stops at: one far past both the interpreter's and the
// compiler's reach on this stack, and one the compiler alone could still have gone through.
TEST(CompiledNesting, EveryLevelStopsAtTheInterpretersLimit) {
  const fs::path dir =
      fs::temp_directory_path() / ("tavrin_compiled_nesting_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  for (int depth : {50000, 8000}) {
    {
      std::ofstream source("deep.c");
      source << "int reached = 0;\nint deep(int x) {\n  ";
      for (int i = 0; i < depth; ++i) source << "if (x) ";
      source << "reached = x++;\n  return x;\n}\n";
    }
    const Outcome uncompiled = runOnSmallStack("tavrin -O0 deep.c");
    EXPECT_NE(uncompiled.errors.find(
                  "Limitation: Imbrication des instructions trop profonde Fichier:deep.c Ligne:3"),
              std::string::npos)
        << depth << ": " << uncompiled.errors;
    EXPECT_EQ(uncompiled.reached, 0) << depth;
    for (const char* command :
         {"tavrin -O1 deep.c", "tavrin -O3 deep.c", "tavrin -O4 deep.c", "tavrin deep.c"}) {
      const Outcome run = runOnSmallStack(command);
      EXPECT_EQ(run.errors, uncompiled.errors) << depth << " " << command;
      EXPECT_EQ(run.value, uncompiled.value) << depth << " " << command;
      EXPECT_EQ(run.reached, uncompiled.reached) << depth << " " << command;
    }
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
}

}  // namespace
