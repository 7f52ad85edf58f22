/* "+P" among the files turns the external preprocessor on for the files after it; an
   error in the preprocessed text names this file and its own line. */
#define NAME(x) #x
int main()
{
  int n;
  n = 42;
  printf("%s=%d\n", NAME(n), n);
  return n +;
}
