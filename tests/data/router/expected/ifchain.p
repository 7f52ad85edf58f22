Var
int:a;
int:b;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                    // Programme principal
  If(a > b) Then         // 1 `a > b ?`
  Begin
    a = a + b;           // 2 `Échanger`
    b = a - b;
    a = a - b;
  End                    // Fin branche IF "a > b ?"
  Else                   // "a > b ?" decision
  Begin
    If(a == 0) Then      // 3 `a nul ?`
      a = 1              // 4 `Un`
    Else                 // "a nul ?" decision
      b = 2;             // 5 `Deux`
  End;                   // Fin branche ELSE "a > b ?"
  printf("%d %d", a, b); // 6 `Afficher`
End.                     // Fin du programme
{ Fin du texte }
