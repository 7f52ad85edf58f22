G int i;
G int j;
' *** Le code exécutable commence ici ***
i = 0;                 '' 1 `Initialiser`
While  i < 5  Do       '' 2 `i < 5 ?`
  If  i % 2 == 0  Then '' 3 `i pair ?`
    j = 0;             '' 4 `Remettre j`
    While  j < i  Do   '' 5 `j < i ?`
      j++;             '' 6 `Compter j`
    EndWhile           '' Fin de "While"
  Else                 '' "i pair ?" decision
    printf("%d", i);   '' 7 `Afficher i`
  EndIf                '' Fin branche ELSE "i pair ?"
  i++;                 '' 8 `Suivant`
EndWhile               '' Fin de "While"
puts("fin");           '' 9 `Terminer`
End
