/* Option -l: dictionary libraries cannot be loaded; the session ends before any loading. */
int main()
{
  printf("jamais\n");
  return 0;
}
