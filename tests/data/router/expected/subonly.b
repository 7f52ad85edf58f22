'' Plexo Desk - Sous programme partagé
Carre:
x = x * x; '' 1 `Calculer`
Return     '' Fin de "Carre"


