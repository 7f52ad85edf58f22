G int x;
G int y;
' *** Le code exécutable commence ici ***
x = getchar(); '' 1 `Lire`
If x > 0 Then  '' 2 `Positif ?`
  y = 1;
Else
  y = -1;
EndIf
putchar(y);    '' 5 `Après`
End
