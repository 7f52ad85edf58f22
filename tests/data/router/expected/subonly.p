/* Plexo Desk - Sous programme partagé */
Begin          // 3 `Carré`
  x = x * x;   // 1 `Calculer`
  Result := x; // Paramètre de retour
End;           // Fin de "Carre"


