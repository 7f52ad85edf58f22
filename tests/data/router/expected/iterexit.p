Var
int:i;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                     // Programme principal
  for(i = 0; i < 10; i++) // 1 `Début de boucle`
  {
  i = i * 2;              // 2 `Doubler`
  If(i > 100) Then        // 3 `Trop grand ?`
    Break;                // Sortir de la boucle
  }                       // 4 `Fin de boucle`
End.                      // Fin du programme
{ Fin du texte }
