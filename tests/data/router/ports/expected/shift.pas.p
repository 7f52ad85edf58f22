//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,v:Byte;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin                   // Programme principal
  DDRB := $FF;          // 1 `Sorties`
  v := 1;
  Repeat
    PORTB := v;         // 2 `Afficher`
    Delay(1);           // 3 `Attendre`
    v := Byte(v shl 1); // 4 `Décaler`
    If(v = 0) Then      // 5 `Sorti ?`
      v := 1;           // 6 `Recommencer`
  Until FALSE;
End.                    // Fin du programme
{ Fin du texte }
