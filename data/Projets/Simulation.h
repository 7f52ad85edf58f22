// Fichier "\work\wt\shell\data\Projets\Simulation.h"

#include <stdio.h>
#include "plexosim.h"

// Prototypes des fonctions:
void main(void);
