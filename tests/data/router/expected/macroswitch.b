G int x;
G int y;
' *** Le code exécutable commence ici ***
x = getchar(); '' 1 `Lire`
Select Case x  '' 2 `Cas 1`
Case 1
y = 10;
Case 2
y = 20;
Case Else
y = 0;
End Select
putchar(y);    '' 7 `Écrire`
End
