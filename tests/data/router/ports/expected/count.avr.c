/** Programme pour ATmega32 - compilateur avr-gcc **/
//Cible : ATmega32 à 8 MHz (F_CPU)
//Compiler : avr-gcc -mmcu=atmega32 -Os programme.c
#define F_CPU 8000000UL
#include <avr/io.h>
#include <avr/interrupt.h>
#include <util/delay.h>
#define BIT(n) (1<<(n))

unsigned char n;  // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)    // 9 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;    // 1 `Sorties`
  n = 0;          // 2 `Départ`
  do
  {
    PORTB = n;    // 3 `Afficher`
    _delay_ms(1); // 4 `Attendre`
    n = n + 1;    // 5 `Compter`
  }
  while(n < 8);   // 6 `n < 8 ?`
  PORTB = 0xFF;   // 7 `Tout allumer`
  return 0;
}                 // Fin de la fonction "main"
/* Fin du texte */
