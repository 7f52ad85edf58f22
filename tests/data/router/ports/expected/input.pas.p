//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,PIND:Byte;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                            // Programme principal
  DDRB := $FF;                   // 1 `Sorties`
  Repeat
    If((PIND and $01) <> 0) Then // 2 `Bouton ?`
      PORTB := $0F               // 3 `Bas`
    Else                         // "Bouton ?" decision
      PORTB := $F0;              // 4 `Haut`
    Delay(1);                    // 5 `Attendre`
    PORTB := $00;                // 6 `Eteindre`
  Until FALSE;
End.                             // Fin du programme
{ Fin du texte }
