//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,i,j:Byte;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                      // Programme principal
  DDRB := $FF;             // 1 `Sorties`
  i := 0;
  While (i < 3) Do         // 2 `i < 3 ?`
  Begin
    j := 0;                // 3 `Remettre j`
    While (j < 3) Do       // 4 `j < 3 ?`
    Begin
      PORTB := i * 16 + j; // 5 `Afficher`
      j := j + 1;
    End;                   // Fin de "While"
    i := i + 1;            // 6 `Suivant`
  End;                     // Fin de "While"
  PORTB := $FF;            // 7 `Tout allumer`
End.                       // Fin du programme
{ Fin du texte }
