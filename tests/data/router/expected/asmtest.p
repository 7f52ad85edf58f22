
"asmtest"
"Algorithme invalide"