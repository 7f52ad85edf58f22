/* The end of the debugger's input ends the session even when a block opened at the
   prompt is left open: the block is dropped and the run quits with exit code 0. */
int main()
{
  int i = 0;
  while (i < 10) i++;
  return i;
}
