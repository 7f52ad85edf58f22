Var
int:i;
int:j;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                // Programme principal
  i = 0;             // 1 `Initialiser`
  Repeat
    j = i;           // 2 `Remettre j`
    While (j > 0) Do // 3 `j > 0 ?`
    Begin
      j--;           // 4 `Décompter`
    End;             // Fin de "While"
    i++;             // 5 `Suivant`
  Until Not(i < 4);  // 6 `i < 4 ?`
End.                 // Fin du programme
{ Fin du texte }
