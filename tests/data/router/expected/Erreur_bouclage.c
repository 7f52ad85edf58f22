
"Erreur_bouclage"
"Algorithme invalide"