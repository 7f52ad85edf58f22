
"Erreur_processus"
"Algorithme invalide"