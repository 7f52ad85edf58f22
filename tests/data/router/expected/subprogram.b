G int total;
' *** Le code exécutable commence ici ***
total = Somme(2, 3); '' 1 `Calculer`
Montrer();           '' 2 `Montrer`
Sleep  ' Sécurité
'--- Sous-programmes ---
Somme:
s = a + b;           '' 5 `Additionner`
Return               '' Fin de "Somme"
Montrer:
printf("%d", total); '' 8 `Afficher`
Return               '' Fin de "Montrer"

End
