//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,n:Byte;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                        // Programme principal
  DDRB := $FF;               // 1 `Sorties`
  n := 0;
  Repeat
    Delay(1);                // 2 `Attendre`
    If ((n and 1) <> 0) Then // 3 `Impair ?`
      PORTB := $55 
    Else
      PORTB := $AA;
    n := n + 1;              // 6 `Compter`
  Until Not(n < 4);          // 7 `n < 4 ?`
End.                         // Fin du programme
{ Fin du texte }
