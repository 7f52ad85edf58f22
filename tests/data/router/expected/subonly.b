/* Plexo Desk - Sous programme partagé */
x = x * x; '' 1 `Calculer`
Return     '' Fin de "Carre"


