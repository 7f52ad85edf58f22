' *** Le code exécutable commence ici ***
printf("%d", Factorielle(5)); '' 1 `Appeler`
Sleep  ' Sécurité
'--- Sous-programmes ---
Factorielle:
f = 1;                        '' 4 `Initialiser`
While  n > 1  Do              '' 5 `n > 1 ?`
  f *= n--;                   '' 6 `Multiplier`
EndWhile                      '' Fin de "While"
Return                        '' Fin de "Factorielle"

End
