G int x;
' *** Le code exécutable commence ici ***
x = 0;          '' 1 `Initialiser`
While x < 10 Do '' 2 `Pas fini ?`
  x = x + 1;
EndWhile
putchar(x);     '' 4 `Afficher`
End
