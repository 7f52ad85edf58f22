/* A listing redirected into a file keeps every part of it, and an output redirection
   still on when the session quits ends it cleanly. */
int g = 5;

int main()
{
  int i = 7;
  return i - 7;
}
