/** Plexo Desk - asmtest **/
#define LIMITE 10
#include <stdio.h>

int x;              // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)      // 6 `Début` (Appelé au RESET)
{
  __asm__(
  "nop\n"           // 1 `Préparer`
  "nop"
  );
  __asm__ goto (
  "jz %l[AsmElse2]" // 2 `Test asm`
  : : : : AsmElse2
  );
  {
    x = 1;          // 3 `Oui`
  }                 // Fin branche IF "Test asm"
  goto AsmFin2;
  AsmElse2:         // decision 'Test asm'
  {
    x = 2;          // 4 `Non`
  }                 // Fin branche ELSE "Test asm"
  AsmFin2: ;
  return 0;
}                   // Fin de la fonction "main"
/* Fin du texte */
