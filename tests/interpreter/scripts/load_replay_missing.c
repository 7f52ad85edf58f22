/* Option -X with a file that cannot be opened ends the session before any loading. */
int main()
{
  printf("jamais\n");
  return 0;
}
