// Compter les pièces qui passent devant le capteur
Mettre le compteur à zéro
Répéter
  Attendre une pièce // pièce
  Ajouter 1 au compteur
  Afficher le compteur
Jusqu`à compteur = 100
Allumer le voyant plein
