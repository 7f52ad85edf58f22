#define DOUBLE(x) ((x) * 2)

Var
int:compteur;
char:c;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                           // Programme principal
  c = 'a';                      // 1 `Préparer les valeurs`
  compteur = DOUBLE(compteur);
  printf("%c %d", c, compteur); // 2 `Afficher`
End.                            // Fin du programme
{ Fin du texte }
