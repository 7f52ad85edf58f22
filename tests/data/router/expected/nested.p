Var
int:i;
int:j;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                   // Programme principal
  i = 0;                // 1 `Initialiser`
  While (i < 5) Do      // 2 `i < 5 ?`
  Begin
    If(i % 2 == 0) Then // 3 `i pair ?`
    Begin
      j = 0;            // 4 `Remettre j`
      While (j < i) Do  // 5 `j < i ?`
      Begin
        j++;            // 6 `Compter j`
      End;              // Fin de "While"
    End                 // Fin branche IF "i pair ?"
    Else                // "i pair ?" decision
      printf("%d", i);  // 7 `Afficher i`
    i++;                // 8 `Suivant`
  End;                  // Fin de "While"
  puts("fin");          // 9 `Terminer`
End.                    // Fin du programme
{ Fin du texte }
