Var
int:x;
int:y;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin        // Programme principal
  x = 0;     // 1 `Initialiser`
  y = 1;
  x = x + y; // 2 `Calculer`
End.         // Fin du programme
{ Fin du texte }
