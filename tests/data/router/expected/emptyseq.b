G int x;
' *** Le code exécutable commence ici ***
x = 1; '' 2 `Calculer`
End
