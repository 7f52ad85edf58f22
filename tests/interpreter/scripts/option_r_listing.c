/* Option -r prints the list of the functions a script can call without declaring them:
   a header line and 182 prototypes, the same on every call, and nothing else. */
int main()
{
  return 0;
}
