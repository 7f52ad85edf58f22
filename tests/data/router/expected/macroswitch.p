Var
int:x;
int:y;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin            // Programme principal
  x = getchar(); // 1 `Lire`
  switch(x)      // 2 `Cas 1`
  {
case 1:
  {
  y = 10;
  break;
  }
case 2:
  {
  y = 20;
  break;
  }
default:
  {
  y = 0;
  }
  }
  putchar(y);    // 7 `Écrire`
End.             // Fin du programme
{ Fin du texte }
