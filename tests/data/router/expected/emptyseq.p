Var
int:x;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin    // Programme principal
  x = 1; // 2 `Calculer`
End.     // Fin du programme
{ Fin du texte }
