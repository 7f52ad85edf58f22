G int n;
' *** Le code exécutable commence ici ***
n = 0;        '' 1 `Initialiser`
Repeat
  n++;        '' 2 `Compter`
Until  n == 8 '' 3 `n vaut 8 ?`
End
