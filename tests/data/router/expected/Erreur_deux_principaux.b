
"Erreur_deux_principaux"
"Algorithme invalide"