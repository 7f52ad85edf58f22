G int compteur = 3;
G char c;
#define DOUBLE(x) ((x) * 2)
' *** Le code exécutable commence ici ***
c = 'a';                      '' 1 `Préparer les valeurs`
compteur = DOUBLE(compteur);
printf("%c %d", c, compteur); '' 2 `Afficher`
End
