/** Programme pour ATmega32 - compilateur avr-gcc **/
//Cible : ATmega32 à 8 MHz (F_CPU)
//Compiler : avr-gcc -mmcu=atmega32 -Os programme.c
#define F_CPU 8000000UL
#include <avr/io.h>
#include <avr/interrupt.h>
#include <util/delay.h>
#define BIT(n) (1<<(n))

unsigned char i;          // Déclarée dans "Début"
unsigned char j;

/*** Le code exécutable commence ici ***/
int main(void)            // 9 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;            // 1 `Sorties`
  i = 0;
  while(i < 3)            // 2 `i < 3 ?`
  {
    j = 0;                // 3 `Remettre j`
    while(j < 3)          // 4 `j < 3 ?`
    {
      PORTB = i * 16 + j; // 5 `Afficher`
      j++;
    }                     // Fin de "while"
    i++;                  // 6 `Suivant`
  }                       // Fin de "while"
  PORTB = 0xFF;           // 7 `Tout allumer`
  return 0;
}                         // Fin de la fonction "main"
/* Fin du texte */
