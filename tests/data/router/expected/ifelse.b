G int x;
' *** Le code exécutable commence ici ***
If  x > 0  Then  '' 1 `x positif ?`
  x = x - 1;     '' 2 `Diminuer`
Else             '' "x positif ?" decision
  x = x + 1;     '' 3 `Augmenter`
EndIf            '' Fin branche ELSE "x positif ?"
printf("%d", x); '' 4 `Afficher`
End
