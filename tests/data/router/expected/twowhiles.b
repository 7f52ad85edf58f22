G int i;
' *** Le code exécutable commence ici ***
i = 0;           '' 1 `Initialiser`
While  i < 3  Do '' 2 `i < 3 ?`
  i++;           '' 3 `Monter`
EndWhile         '' Fin de "While"
While  i > 0  Do '' 4 `i > 0 ?`
  i--;           '' 5 `Descendre`
EndWhile         '' Fin de "While"
End
