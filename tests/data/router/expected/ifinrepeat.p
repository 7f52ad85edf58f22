Var
int:i;
int:s;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                // Programme principal
  i = 0;             // 1 `Initialiser`
  s = 0;
  Repeat
    If(i & 1) Then   // 2 `i impair ?`
      s += i         // 3 `Ajouter`
    Else             // "i impair ?" decision
      s -= i;        // 4 `Retrancher`
    i++;             // 5 `Suivant`
  Until Not(i < 10); // 6 `i < 10 ?`
End.                 // Fin du programme
{ Fin du texte }
