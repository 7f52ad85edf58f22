G int x;
' *** Le code exécutable commence ici ***
x = 0;        '' 1 `Initialiser`
while(x < 10) '' 2 `Pas fini ?`
  {
  x = x + 1;
  }
  putchar(x); '' 4 `Afficher`
  End
