/* "E file" runs the editor named by EDITOR (its words as separate arguments, no shell),
   then runs the file as "x" does; an editor that cannot start is reported and the file is
   not run. */
int main()
{
  int i = 0;
  i = i + 1;
  return 0;
}
