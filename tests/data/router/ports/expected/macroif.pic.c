/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned char n;                // Déclarée dans "Début"
unsigned int t;

/*** Le code exécutable commence ici ***/
void main(void)                 // 9 `Début` (Appelé au RESET)
{
  TRISB = 0x00;                 // 1 `Sorties`
  n = 0;
  do
  {
    for (t = 0; t < 200; t++) ; // 2 `Attendre`
    if((n & 1) != 0)            // 3 `Impair ?`
      PORTB = 0x55;
    else
      PORTB = 0xAA;
    n = n + 1;                  // 6 `Compter`
  }
  while(n < 4);                 // 7 `n < 4 ?`
}                               // Fin de la fonction "main"
/* Fin du texte */
