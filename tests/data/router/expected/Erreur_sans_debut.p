
"Erreur_sans_debut"
"Algorithme invalide"