// Unloading a file destroys its global objects and the static member objects of its
// classes, the last built first, as at the end of a run; loaded again, they are built anew.
#include <stdio.h>
int ecrit(const char* nom, const char* texte) {
  FILE* f = fopen(nom, "w");
  fputs(texte, f);
  fclose(f);
  return 1;
}
int main() {
  ecrit("u.cxx",
        "#include <stdio.h>\n"
        "struct T { const char* n; T(const char* s) : n(s) { printf(\"+%s\\n\", n); } ~T() { printf(\"-%s\\n\", n); } };\n"
        "struct K { static T a; static T b[2]; };\n"
        "T g1(\"g1\");\n"
        "T K::a(\"K::a\");\n"
        "T g2(\"g2\");\n"
        "T K::b[2] = {T(\"K::b0\"), T(\"K::b1\")};\n");
  printf("load %d\n", G__loadfile("u.cxx"));
  printf("unload %d\n", G__unloadfile("u.cxx"));
  printf("load %d\n", G__loadfile("u.cxx"));
  printf("end\n");
  return 0;
}
