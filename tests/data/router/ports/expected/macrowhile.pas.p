//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,n:Byte;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin              // Programme principal
  DDRB := $FF;     // 1 `Sorties`
  n := 0;
  While (n < 5) Do // 2 `n < 5 ?`
  Begin
    PORTB := n;
    n := n + 1;
  End;
  PORTB := $FF;    // 4 `Tout allumer`
End.               // Fin du programme
{ Fin du texte }
