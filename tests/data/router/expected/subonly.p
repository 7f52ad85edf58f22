{ Plexo Desk - Sous programme partagé }
Function Carre(int:x):int;
Begin         // 3 `Carré`
  x = x * x;  // 1 `Calculer`
  Carre := x; // Paramètre de retour
End;          // Fin de "Carre"


