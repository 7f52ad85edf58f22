G int a;
G int b;
' *** Le code exécutable commence ici ***
If  a > b  Then        '' 1 `a > b ?`
  a = a + b;           '' 2 `Échanger`
  b = a - b;
  a = a - b;
Else                   '' "a > b ?" decision
  If  a == 0  Then     '' 3 `a nul ?`
    a = 1;             '' 4 `Un`
  Else                 '' "a nul ?" decision
    b = 2;             '' 5 `Deux`
  EndIf                '' Fin branche ELSE "a nul ?"
EndIf                  '' Fin branche ELSE "a > b ?"
printf("%d %d", a, b); '' 6 `Afficher`
End
