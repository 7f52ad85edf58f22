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

/* Interruption Horloge : vecteur TIMER0_OVF_vect */
ISR(TIMER0_OVF_vect) // 6 `Horloge`
{
  PORTC = PORTC + 1; // 7 `Compter C`
}                    // Fin de "Horloge"

int main(void)       // 9 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;       // 1 `Sorties`
  DDRC = 0xFF;
  n = 0;
  TCCR0 = 0x01;      // 2 `Timer`
  TIMSK = 0x01;
  sei();
  do
  {
    PORTB = n;       // 3 `Afficher`
    n = n + 1;       // 4 `Compter`
    _delay_ms(1);    // 5 `Attendre`
  }                  // Fin de "do"
  while(1);
  return 0;
}                    // Fin de la fonction "main"
/* Fin du texte */
