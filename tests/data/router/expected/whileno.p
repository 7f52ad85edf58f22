Var
int:n;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                   // Programme principal
  n = 1;                // 1 `Initialiser`
  While Not(n > 100) Do // 2 `n > 100 ?`
  Begin
    n = n * 2;          // 3 `Doubler`
  End;                  // Fin de "While"
  printf("%d", n);      // 4 `Afficher`
End.                    // Fin du programme
{ Fin du texte }
