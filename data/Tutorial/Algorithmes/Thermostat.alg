// Régulation de la température d'une serre
Lire la consigne
Lire la température
Si température < consigne Alors // trop froid
  Allumer le chauffage
Sinon
  Éteindre le chauffage
FinSi
TantQue fenêtre ouverte Faire // aérer
  Attendre une minute
  Lire la température
FinTantQue
Afficher la température
