/* Debugger commands at the prompt: a break point by line and one by function, "c" to
   them, "c" past the last line refused, the call stack, expressions with a format,
   skipping a statement with "i", finishing a function with "e", and deleting a break
   point. */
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
  compteur = 100;
  k = ajoute(3);
  k = ajoute(4);
  return k;
}
