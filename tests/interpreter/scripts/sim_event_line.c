/* An event line of the debugger always starts a line of its own: the program's last
   output has no line end when main returns in step mode, and "!Retour de main()" still
   begins at the start of a line. */
int main()
{
  printf("fin");
}
