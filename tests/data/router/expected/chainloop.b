G int x;
' *** Le code exécutable commence ici ***
x = 0;           '' 1 `Initialiser`
Repeat
  x = getchar(); '' 2 `Lire`
  putchar(x);    '' 3 `Écrire`
Until FALSE
End
