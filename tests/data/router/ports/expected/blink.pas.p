//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB:Byte;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin             // Programme principal
  DDRB := $FF;    // 1 `Sorties`
  Repeat
    PORTB := $01; // 2 `Allumer`
    Delay(1);     // 3 `Attendre`
    asm
      nop         // 4 `Pause`
    end;
    PORTB := $00; // 5 `Eteindre`
    Delay(1);     // 6 `Attendre encore`
  Until FALSE;
End.              // Fin du programme
{ Fin du texte }
