/* Plexo Desk - Sous programme partagé */
int Carre(int x) // 3 `Carré`
{
  x = x * x;     // 1 `Calculer`
  return x;      // Paramètre de retour
}                // Fin de "Carre"


