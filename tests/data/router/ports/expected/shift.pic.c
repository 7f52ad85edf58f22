/** Programme pour PIC16F877A - compilateur SDCC **/
//Cible : PIC16F877A, quartz 4 MHz
//Compiler : sdcc -mpic14 -p16f877a --use-non-free programme.c
#include <pic16f877a.h>

unsigned char v;                // Déclarée dans "Début"
unsigned int t;

/*** Le code exécutable commence ici ***/
void main(void)                 // 7 `Début` (Appelé au RESET)
{
  TRISB = 0x00;                 // 1 `Sorties`
  v = 1;
  do
  {
    PORTB = v;                  // 2 `Afficher`
    for (t = 0; t < 200; t++) ; // 3 `Attendre`
    v = v << 1;                 // 4 `Décaler`
    if(v == 0)                  // 5 `Sorti ?`
      v = 1;                    // 6 `Recommencer`
  }                             // Fin de "do"
  while(1);
}                               // Fin de la fonction "main"
/* Fin du texte */
