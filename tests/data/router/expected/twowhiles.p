Var
int:i;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin              // Programme principal
  i = 0;           // 1 `Initialiser`
  While (i < 3) Do // 2 `i < 3 ?`
  Begin
    i++;           // 3 `Monter`
  End;             // Fin de "While"
  While (i > 0) Do // 4 `i > 0 ?`
  Begin
    i--;           // 5 `Descendre`
  End;             // Fin de "While"
End.               // Fin du programme
{ Fin du texte }
