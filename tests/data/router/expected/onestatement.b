' *** Le code exécutable commence ici ***
puts("bonjour"); '' 1 `Afficher`
End
