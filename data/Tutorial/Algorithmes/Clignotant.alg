// Clignotant à deux lampes
Éteindre les deux lampes
RépéterToujours
  Allumer la lampe gauche // gauche
  Attendre une demi-seconde
  Éteindre la lampe gauche
  Si mode double Alors
    Allumer la lampe droite
    Attendre une demi-seconde
    Éteindre la lampe droite
  FinSi
FinRépéterToujours
