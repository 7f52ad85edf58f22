Var
int:x;
int:y;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin            // Programme principal
  x = getchar(); // 1 `Lire`
  Case x Of      // 2 `Cas 1`
1:
  Begin
    y = 10;
  End;
2:
  Begin
    y = 20;
  End;
  Else
    y = 0;
End;
putchar(y);      // 7 `Écrire`
End.             // Fin du programme
{ Fin du texte }
