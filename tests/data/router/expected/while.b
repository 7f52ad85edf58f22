G int i;
' *** Le code exécutable commence ici ***
i = 0;            '' 1 `Initialiser`
While  i < 10  Do '' 2 `i < 10 ?`
  i = i + 1;      '' 3 `Compter`
EndWhile          '' Fin de "While"
printf("%d", i);  '' 4 `Afficher`
End
