/* In statement mode an unfinished statement at the end of the debugger's input is
   dropped and the session quits with exit code 0. */
int main()
{
  int i = 0;
  while (i < 10) i++;
  return i;
}
