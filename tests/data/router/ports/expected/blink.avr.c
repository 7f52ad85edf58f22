/** Programme pour ATmega32 - compilateur avr-gcc **/
//Cible : ATmega32 à 8 MHz (F_CPU)
//Compiler : avr-gcc -mmcu=atmega32 -Os programme.c
#define F_CPU 8000000UL
#include <avr/io.h>
#include <avr/interrupt.h>
#include <util/delay.h>
#define BIT(n) (1<<(n))

/*** Le code exécutable commence ici ***/
int main(void)    // 7 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;    // 1 `Sorties`
  do
  {
    PORTB = 0x01; // 2 `Allumer`
    _delay_ms(1); // 3 `Attendre`
    asm volatile (
    "nop"         // 4 `Pause`
    );
    PORTB = 0x00; // 5 `Eteindre`
    _delay_ms(1); // 6 `Attendre encore`
  }               // Fin de "do"
  while(1);
  return 0;
}                 // Fin de la fonction "main"
/* Fin du texte */
