/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned int t;                 // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
void main(void)                 // 7 `Début` (Appelé au RESET)
{
  TRISB = 0x00;                 // 1 `Sorties`
  do
  {
    PORTB = 0x01;               // 2 `Allumer`
    for (t = 0; t < 200; t++) ; // 3 `Attendre`
    __asm
    nop                         // 4 `Pause`
    __endasm;
    PORTB = 0x00;               // 5 `Eteindre`
    for (t = 0; t < 200; t++) ; // 6 `Attendre encore`
  }                             // Fin de "do"
  while(1);
}                               // Fin de la fonction "main"
/* Fin du texte */
