/** Plexo Desk - asmtest **/
#define LIMITE 10
#include <stdio.h>

int x;           // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)   // 6 `Début` (Appelé au RESET)
{
  __asm__(
  "nop"          // 1 `Préparer`
  "nop"
  );
  __asm__(
  "jz AsmElse1:" // 2 `Test asm`
  );
  {
    x = 1;       // 3 `Oui`
  }              // Fin branche IF "Test asm"
  AsmElse1:      // decision 'Test asm'
  {
    x = 2;       // 4 `Non`
  }              // Fin branche ELSE "Test asm"
  return 0;
}                // Fin de la fonction "main"
/* Fin du texte */
