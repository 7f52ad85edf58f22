(**** Le code exécutable commence ici ****)

{--- Procédures et fonctions ---}
Function Factorielle(int:n):long;
Var
long:f;
Begin                           // 3 `Factorielle`
  f = 1;                        // 4 `Initialiser`
  While (n > 1) Do              // 5 `n > 1 ?`
  Begin
    f *= n--;                   // 6 `Multiplier`
  End;                          // Fin de "While"
  Factorielle := f;             // Paramètre de retour
End;                            // Fin de "Factorielle"

{--- Programme principal ---}

Begin                           // Programme principal
  printf("%d", Factorielle(5)); // 1 `Appeler`
End.                            // Fin du programme
{ Fin du texte }
