//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,n:Byte;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin               // Programme principal
  DDRB := $FF;      // 1 `Sorties`
  n := 0;           // 2 `Départ`
  Repeat
    PORTB := n;     // 3 `Afficher`
    Delay(1);       // 4 `Attendre`
    n := n + 1;     // 5 `Compter`
  Until Not(n < 8); // 6 `n < 8 ?`
  PORTB := $FF;     // 7 `Tout allumer`
End.                // Fin du programme
{ Fin du texte }
