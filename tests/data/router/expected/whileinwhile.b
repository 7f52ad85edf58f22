G int i;
G int j;
' *** Le code exécutable commence ici ***
i = 0;             '' 1 `Initialiser`
While  i < 3  Do   '' 2 `i < 3 ?`
  j = 0;           '' 3 `Remettre j`
  While  j < i  Do '' 4 `j < i ?`
    j++;           '' 5 `Compter j`
  EndWhile         '' Fin de "While"
  i++;             '' 6 `Suivant`
EndWhile           '' Fin de "While"
End
