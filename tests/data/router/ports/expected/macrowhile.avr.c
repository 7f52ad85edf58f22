/** Programme pour ATmega32 - compilateur avr-gcc **/
//Cible : ATmega32 à 8 MHz (F_CPU)
//Compiler : avr-gcc -mmcu=atmega32 -Os programme.c
#define F_CPU 8000000UL
#include <avr/io.h>
#include <avr/interrupt.h>
#include <util/delay.h>
#define BIT(n) (1<<(n))

unsigned char n; // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)   // 6 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;   // 1 `Sorties`
  n = 0;
  while(n < 5)   // 2 `n < 5 ?`
  {
    PORTB = n;
    n = n + 1;
  }
  PORTB = 0xFF;  // 4 `Tout allumer`
  return 0;
}                // Fin de la fonction "main"
/* Fin du texte */
