/* Statement mode with continuation lines, a block whose output goes to a file, and the
   setting commands. */
int compteur;

int main()
{
  int i;
  i = 0;
  compteur = 1;
  return 0;
}
