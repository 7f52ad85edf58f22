//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,n:Byte;

(**** Le code exécutable commence ici ****)

{--- Procédures et fonctions ---}
Function Double(v:Byte):Byte;
Begin                   // 8 `Doubler`
  v := v * 2;           // 9 `Calculer`
  Double := v;          // Paramètre de retour
End;                    // Fin de "Double"

{--- Programme principal ---}

Begin                   // Programme principal
  DDRB := $FF;          // 1 `Sorties`
  n := 0;               // 2 `Départ`
  Repeat
    PORTB := Double(n); // 3 `Afficher`
    Delay(1);           // 4 `Attendre`
    n := n + 1;         // 5 `Compter`
  Until Not(n < 6);     // 6 `n < 6 ?`
End.                    // Fin du programme
{ Fin du texte }
