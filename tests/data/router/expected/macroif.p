Var
int:x;
int:y;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin             // Programme principal
  x = getchar();  // 1 `Lire`
  If (x > 0) Then // 2 `Positif ?`
    y = 1 
  Else
    y = -1;
  putchar(y);     // 5 `Après`
End.              // Fin du programme
{ Fin du texte }
