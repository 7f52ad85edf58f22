// A host program adding its own pragma words through libtavrin.so: the callback receives
// the rest of the line, the first registration of a name wins, a word without callback is
// reported, and the reader's line count is the same as without the pragmas. Also the
// host's own streams given to the interpreter.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exec/pragma.h"
#include "frontend/session.h"
#include "frontend/state.h"
#include "frontend/value.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> received;
std::vector<int> lines;

void motcle(char* argument) {
  received.push_back(argument);
  lines.push_back(G__ifile.line);
}
void ignored(char* argument) { received.push_back(std::string("second: ") + argument); }

// The host adds its words from a set-up routine, which runs once the interpreter's tables
// are fresh and before the files are read.
void addWords() {
  G__addpragma("motcle", motcle);
  G__addpragma("motcle", ignored);
  G__addpragma("sansappel", nullptr);
}

TEST(UserPragma, CallbackGetsTheRestOfTheLineAndLinesStayCounted) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin_pragma_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  std::ofstream("t.c") << "int avant = __LINE__;\n"
                          "#pragma motcle un deux  trois\n"
                          "#pragma motcle\n"
                          "#pragma sansappel des mots\n"
                          "int apres = __LINE__;\n";
  FILE* errors = std::tmpfile();
  G__set_stdio_handle(stdout, errors, stdin);
  G__add_setup_func("pragmas", addWords);
  ASSERT_EQ(G__init_vesk("tavrin t.c"), 0);
  EXPECT_EQ(received, (std::vector<std::string>{"un deux  trois", ""}));
  EXPECT_EQ(lines, (std::vector<int>{2, 3}));
  EXPECT_EQ(G__int(G__calc("avant")), 1);
  EXPECT_EQ(G__int(G__calc("apres")), 5);
  std::rewind(errors);
  char text[256] = "";
  const size_t n = std::fread(text, 1, sizeof text - 1, errors);
  EXPECT_EQ(std::string(text, n), "p2f null\n");
  std::fclose(errors);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
}

// A host that gives the interpreter its own streams: the script's stdin and stdout are
// those streams, and the library calls accept them as open files.
TEST(HostStreams, ScriptReadsAndWritesTheHostsStreams) {
  const fs::path dir = fs::temp_directory_path() / ("tavrin_streams_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  std::ofstream("s.c") << "#include <stdio.h>\n"
                          "char ligne[16];\n"
                          "int lu;\n"
                          "void copie() { lu = fgets(ligne, 16, stdin) != 0; fputs(ligne, stdout); }\n";
  FILE* in = std::tmpfile();
  FILE* out = std::tmpfile();
  FILE* errors = std::tmpfile();
  std::fputs("bonjour\n", in);
  std::rewind(in);
  G__set_stdio_handle(out, errors, in);
  ASSERT_EQ(G__init_vesk("tavrin s.c"), 0);
  G__calc("copie()");
  EXPECT_EQ(G__int(G__calc("lu")), 1);
  auto text = [](FILE* f) {
    std::fflush(f);
    std::rewind(f);
    char buffer[256] = "";
    return std::string(buffer, std::fread(buffer, 1, sizeof buffer - 1, f));
  };
  EXPECT_EQ(text(out), "bonjour\n");
  EXPECT_EQ(text(errors), "");
  for (FILE* f : {in, out, errors}) std::fclose(f);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
}

}  // namespace
