/* Option -d names a file that receives the trace coverage of the loaded files when they
   are closed: here when a file loaded at the debugger's prompt is unloaded ("U"); the
   prompt flushes the file before the shell shows it. */
int main()
{
  int i = 0;
  i = i + 1;
  return 0;
}
