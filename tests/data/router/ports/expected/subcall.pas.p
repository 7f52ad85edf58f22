//Programme Pascal pour PC, compiler avec : fpc programme.pas
Uses Crt;

Var
PORTB,DDRB,n:Byte;

(**** Le code exécutable commence ici ****)

{--- Procédures et fonctions ---}
Procedure Afficher(v:Byte);
Begin            // 6 `Affichage`
  PORTB := v;    // 7 `Ecrire`
End;             // Fin de "Afficher"

{--- Programme principal ---}

Begin            // Programme principal
  DDRB := $FF;   // 1 `Sorties`
  n := 1;        // 2 `Départ`
  Repeat
    Afficher(n); // 3 `Montrer`
    n := n + 3;  // 4 `Suivant`
    Delay(1);    // 5 `Attendre`
  Until FALSE;
End.             // Fin du programme
{ Fin du texte }
