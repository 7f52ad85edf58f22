/* A file the external preprocessor refuses is not loaded: nothing of it runs. */
#error arret voulu
int main()
{
  printf("jamais\n");
  return 0;
}
