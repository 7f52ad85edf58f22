Var
int:x;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin              // Programme principal
  x = 0;           // 1 `Initialiser`
  Repeat
    x = getchar(); // 2 `Lire`
    putchar(x);    // 3 `Écrire`
  Until FALSE;
End.               // Fin du programme
{ Fin du texte }
