Var
volatile:int;

(**** Le code exécutable commence ici ****)

{--- Procédures et fonctions ---}
Procedure Horloge;Interrupt;
Begin
  ticks++;             // 5 `Compter`
End;                   // Fin de "Horloge"

{--- Programme principal ---}

Begin                  // Programme principal
  ticks = 0;           // 1 `Initialiser`
  while (ticks < 10) ; // 2 `Attendre`
  End.                 // Fin du programme
{ Fin du texte }
