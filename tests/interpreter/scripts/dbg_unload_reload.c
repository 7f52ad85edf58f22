/* Loading a file at the debugger's prompt, unloading it with "U", changing it and loading
   it again: the new definitions hold, and no old function, variable, class, typedef or
   macro is left in the listings. "L" on a loaded file reads it again. */
int main()
{
  int i = 0;
  i = i + 1;
  return 0;
}
