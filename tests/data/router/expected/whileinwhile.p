Var
int:i;
int:j;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                // Programme principal
  i = 0;             // 1 `Initialiser`
  While (i < 3) Do   // 2 `i < 3 ?`
  Begin
    j = 0;           // 3 `Remettre j`
    While (j < i) Do // 4 `j < i ?`
    Begin
      j++;           // 5 `Compter j`
    End;             // Fin de "While"
    i++;             // 6 `Suivant`
  End;               // Fin de "While"
End.                 // Fin du programme
{ Fin du texte }
