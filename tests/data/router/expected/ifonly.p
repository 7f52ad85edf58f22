Var
int:x;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin              // Programme principal
  If(x < 0) Then   // 1 `x négatif ?`
    x = -x;        // 2 `Changer le signe`
  printf("%d", x); // 3 `Afficher`
End.               // Fin du programme
{ Fin du texte }
