G int x;
' *** Le code exécutable commence ici ***
If  x < 0  Then  '' 1 `x négatif ?`
  x = -x;        '' 2 `Changer le signe`
Else             '' "x négatif ?" decision
EndIf            '' Fin branche ELSE "x négatif ?"
printf("%d", x); '' 3 `Afficher`
End
