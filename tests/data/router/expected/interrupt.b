G volatile int ticks;
' *** Le code exécutable commence ici ***
ticks = 0;           '' 1 `Initialiser`
while (ticks < 10) ; '' 2 `Attendre`
  Sleep  ' Sécurité
  '--- Sous-programmes ---
  Horloge
  ticks++;           '' 5 `Compter`
  Return             '' Fin de "Horloge"

  End
