
"Erreur_non_relie"
"Algorithme invalide"