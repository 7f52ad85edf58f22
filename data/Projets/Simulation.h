// Fichier "\work\wt\route2\data\Projets\Simulation.h"

#include <stdio.h>
#include "plexosim.h"

// Prototypes des fonctions:
void main(void);
