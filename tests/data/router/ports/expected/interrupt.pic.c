/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned char n;                 // Déclarée dans "Début"
unsigned int t;

/*** Le code exécutable commence ici ***/

/* Interruption Horloge : drapeau Horloge */
void Horloge(void) __interrupt 0 // 6 `Horloge`
{
  PORTC = PORTC + 1;             // 7 `Compter C`
  INTCONbits.T0IF = 0;
}                                // Fin de "Horloge"

void main(void)                  // 9 `Début` (Appelé au RESET)
{
  TRISB = 0x00;                  // 1 `Sorties`
  TRISC = 0x00;
  n = 0;
  OPTION_REG = 0x08;             // 2 `Timer`
  INTCON = 0xA0;
  do
  {
    PORTB = n;                   // 3 `Afficher`
    n = n + 1;                   // 4 `Compter`
    for (t = 0; t < 200; t++) ;  // 5 `Attendre`
  }                              // Fin de "do"
  while(1);
}                                // Fin de la fonction "main"
/* Fin du texte */
