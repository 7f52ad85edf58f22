Var
int:i;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                // Programme principal
  i = 0;             // 1 `Initialiser`
  Repeat
    i = i + 1;       // 2 `Compter`
    printf("%d", i); // 3 `Afficher`
  Until Not(i < 10); // 4 `i < 10 ?`
End.                 // Fin du programme
{ Fin du texte }
