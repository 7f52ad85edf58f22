Var
int:i;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin               // Programme principal
  i = 0;            // 1 `Initialiser`
  While (i < 10) Do // 2 `i < 10 ?`
  Begin
    i = i + 1;      // 3 `Compter`
  End;              // Fin de "While"
  printf("%d", i);  // 4 `Afficher`
End.                // Fin du programme
{ Fin du texte }
