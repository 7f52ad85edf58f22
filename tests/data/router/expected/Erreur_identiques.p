
"Erreur_identiques"
"Algorithme invalide"