Var
int:x;
int:y;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin            // Programme principal
  x = getchar(); // 1 `Lire`
  if(x > 0)      // 2 `Positif ?`
    {
  y = 1;
  }
  else
    {
  y = -1;
  }
  putchar(y);    // 5 `Après`
End.             // Fin du programme
{ Fin du texte }
