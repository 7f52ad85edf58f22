/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned int t;                 // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
void main(void)                 // 7 `Début` (Appelé au RESET)
{
  TRISB = 0x00;                 // 1 `Sorties`
  TRISD = 0xFF;
  do
  {
    if((PORTD & 0x01) != 0)     // 2 `Bouton ?`
      PORTB = 0x0F;             // 3 `Bas`
    else                        // "Bouton ?" decision
      PORTB = 0xF0;             // 4 `Haut`
    for (t = 0; t < 200; t++) ; // 5 `Attendre`
    PORTB = 0x00;               // 6 `Eteindre`
  }                             // Fin de "do"
  while(1);
}                               // Fin de la fonction "main"
/* Fin du texte */
