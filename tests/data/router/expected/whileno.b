G int n;
' *** Le code exécutable commence ici ***
n = 1;              '' 1 `Initialiser`
While  n <= 100  Do '' 2 `n > 100 ?`
  n = n * 2;        '' 3 `Doubler`
EndWhile            '' Fin de "While"
printf("%d", n);    '' 4 `Afficher`
End
