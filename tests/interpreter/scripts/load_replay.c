/* Option -X: the debugger's prompt reads its commands from the file (here the standard
   input) and echoes each one after the prompt. */
int total = 40;
int ajoute(int n)
{
  return total + n;
}
