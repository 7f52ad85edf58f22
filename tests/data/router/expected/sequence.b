G int x;
G int y;
' *** Le code exécutable commence ici ***
x = 0;     '' 1 `Initialiser`
y = 1;
x = x + y; '' 2 `Calculer`
End
