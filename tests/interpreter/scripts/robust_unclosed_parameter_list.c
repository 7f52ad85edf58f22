/* A parameter list never closed runs to the end of the file: an error, not the
   interactive mode with exit code 0. */
int main( {
  return 0;
}
