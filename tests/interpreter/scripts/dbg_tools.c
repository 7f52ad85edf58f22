/* Debugger tools at the prompt: shell commands and the environment, the editor, loading
   and calling files, the frame view, output redirection and statement mode. */
int compteur;

int ajoute(int n)
{
  compteur = compteur + n;
  return compteur;
}

int main()
{
  int k;
  k = ajoute(2);
  k = ajoute(3);
  return k;
}
