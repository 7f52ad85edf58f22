Var
int:x;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin              // Programme principal
  If(x > 0) Then   // 1 `x positif ?`
    x = x - 1      // 2 `Diminuer`
  Else             // "x positif ?" decision
    x = x + 1;     // 3 `Augmenter`
  printf("%d", x); // 4 `Afficher`
End.               // Fin du programme
{ Fin du texte }
