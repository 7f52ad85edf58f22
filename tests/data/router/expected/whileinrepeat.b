G int i;
G int j;
' *** Le code exécutable commence ici ***
i = 0;             '' 1 `Initialiser`
Repeat
  j = i;           '' 2 `Remettre j`
  While  j > 0  Do '' 3 `j > 0 ?`
    j--;           '' 4 `Décompter`
  EndWhile         '' Fin de "While"
  i++;             '' 5 `Suivant`
Until  i >= 4      '' 6 `i < 4 ?`
End
