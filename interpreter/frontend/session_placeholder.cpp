#include <cstdio>

// Placeholder until the session driver exists.
extern "C" int G__main(int argc, char** argv) {
  (void)argv;
  if (argc < 2) {
    std::fprintf(stderr, "tavrin: aucun fichier source\n");
    return 1;
  }
  return 0;
}
