/** Programme pour ATmega32 - compilateur avr-gcc **/
//Cible : ATmega32 à 8 MHz (F_CPU)
//Compiler : avr-gcc -mmcu=atmega32 -Os programme.c
#define F_CPU 8000000UL
#include <avr/io.h>
#include <avr/interrupt.h>
#include <util/delay.h>
#define BIT(n) (1<<(n))

unsigned char n;     // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)       // 9 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;       // 1 `Sorties`
  n = 0;
  do
  {
    _delay_ms(1);    // 2 `Attendre`
    if((n & 1) != 0) // 3 `Impair ?`
      PORTB = 0x55;
    else
      PORTB = 0xAA;
    n = n + 1;       // 6 `Compter`
  }
  while(n < 4);      // 7 `n < 4 ?`
  return 0;
}                    // Fin de la fonction "main"
/* Fin du texte */
