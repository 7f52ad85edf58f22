Var
int:a;
int:b;
int:c;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                // Programme principal
  If(a) Then         // 1 `a ?`
  Begin
    If(b) Then       // 2 `b ?`
    Begin
      If(c) Then     // 3 `c ?`
        puts("abc")  // 4 `Trois`
      Else           // "c ?" decision
        puts("ab");  // 5 `Deux`
    End              // Fin branche IF "b ?"
    Else             // "b ?" decision
      puts("a");     // 6 `Un`
  End                // Fin branche IF "a ?"
  Else               // "a ?" decision
    puts("-");       // 7 `Aucun`
  puts("");          // 8 `Fin de ligne`
End.                 // Fin du programme
{ Fin du texte }
