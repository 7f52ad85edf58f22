Var
int:x;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin               // Programme principal
  x = 0;            // 1 `Initialiser`
  While (x < 10) Do // 2 `Pas fini ?`
    x = x + 1;
  putchar(x);       // 4 `Afficher`
End.                // Fin du programme
{ Fin du texte }
