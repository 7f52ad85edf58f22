//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,PORTC,n:Byte;

(**** Le code exécutable commence ici ****)

{--- Procédures et fonctions ---}
Procedure Horloge;Interrupt;
Begin
  PORTC := PORTC + 1; // 7 `Compter C`
End;                  // Fin de "Horloge"

{--- Programme principal ---}

Begin                 // Programme principal
  DDRB := $FF;        // 1 `Sorties`
  n := 0;
  PORTC := 0;         // 2 `Timer`
  Repeat
    PORTB := n;       // 3 `Afficher`
    n := n + 1;       // 4 `Compter`
    Delay(1);         // 5 `Attendre`
  Until FALSE;
End.                  // Fin du programme
{ Fin du texte }
