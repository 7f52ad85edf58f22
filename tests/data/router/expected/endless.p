Var
int:x;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin               // Programme principal
  x = 0;            // 1 `Initialiser`
  Repeat
    x = getchar();  // 2 `Lire`
    If(x == 0) Then // 3 `x nul ?`
      x = 1         // 4 `Remettre`
    Else            // "x nul ?" decision
      putchar(x);   // 5 `Afficher`
  Until FALSE;
End.                // Fin du programme
{ Fin du texte }
