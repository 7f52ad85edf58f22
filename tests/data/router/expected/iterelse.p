Var
int:i;
int:n;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                     // Programme principal
  for(i = 0; i < 10; i++) // 1 `Boucle`
  {
  If(i % 2 == 0) Then     // 2 `Pair ?`
    n = n + 1             // 3 `Compter`
  Else                    // "Pair ?"
  Begin
    n = -1;               // 5 `Noter`
    Break;                // Sortie de boucle "Fin de boucle"
  End;                    // Fin branche ELSE "Pair ?"
  }                       // 4 `Fin de boucle`
End.                      // Fin du programme
{ Fin du texte }
