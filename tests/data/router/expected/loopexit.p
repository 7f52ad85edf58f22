Var
int:c;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                 // Programme principal
  Repeat
    c = getchar();    // 1 `Lire`
    If(c == EOF) Then // 2 `Fin de fichier ?`
      Break;          // Sortir de la boucle
    putchar(c);       // 3 `Écrire`
  Until FALSE;
End.                  // Fin du programme
{ Fin du texte }
