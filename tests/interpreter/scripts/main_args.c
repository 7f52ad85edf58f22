/* Needs two arguments after the program name; argc becomes the exit status. */
int main(int argc, char** argv) {
  printf("%d %s %s %s\n", argc, argv[0], argv[1], argv[2]);
  return argc;
}
