// Barrière de parking
Itérer
  Lire le badge
  SortirSi badge valide
  Clignoter le voyant rouge
FinItérer
Ouvrir la barrière
Faire // attendre le passage
  Attendre une seconde
TantQue voiture présente
Fermer la barrière
