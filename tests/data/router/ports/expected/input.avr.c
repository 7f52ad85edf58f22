/** Programme pour ATmega32 - compilateur avr-gcc **/
//Cible : ATmega32 à 8 MHz (F_CPU)
//Compiler : avr-gcc -mmcu=atmega32 -Os programme.c
#define F_CPU 8000000UL
#include <avr/io.h>
#include <avr/interrupt.h>
#include <util/delay.h>
#define BIT(n) (1<<(n))

/*** Le code exécutable commence ici ***/
int main(void)             // 7 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;             // 1 `Sorties`
  DDRD = 0x00;
  do
  {
    if((PIND & 0x01) != 0) // 2 `Bouton ?`
      PORTB = 0x0F;        // 3 `Bas`
    else                   // "Bouton ?" decision
      PORTB = 0xF0;        // 4 `Haut`
    _delay_ms(1);          // 5 `Attendre`
    PORTB = 0x00;          // 6 `Eteindre`
  }                        // Fin de "do"
  while(1);
  return 0;
}                          // Fin de la fonction "main"
/* Fin du texte */
