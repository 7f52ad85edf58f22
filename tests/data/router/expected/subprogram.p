Var
int:total;

(**** Le code exécutable commence ici ****)

{--- Procédures et fonctions ---}
Function Somme(int:a;int:b):int;
Var
int:s;
Begin                  // 4 `Somme de deux`
  s = a + b;           // 5 `Additionner`
  Somme := s;          // Paramètre de retour
End;                   // Fin de "Somme"
Procedure Montrer;
Begin                  // 7 `Affichage`
  printf("%d", total); // 8 `Afficher`
End;                   // Fin de "Montrer"

{--- Programme principal ---}

Begin                  // Programme principal
  total = Somme(2, 3); // 1 `Calculer`
  Montrer();           // 2 `Montrer`
End.                   // Fin du programme
{ Fin du texte }
