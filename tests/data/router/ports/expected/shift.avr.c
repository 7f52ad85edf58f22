/** Programme pour ATmega32 - compilateur avr-gcc **/
//Cible : ATmega32 à 8 MHz (F_CPU)
//Compiler : avr-gcc -mmcu=atmega32 -Os programme.c
#define F_CPU 8000000UL
#include <avr/io.h>
#include <avr/interrupt.h>
#include <util/delay.h>
#define BIT(n) (1<<(n))

unsigned char v;  // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)    // 7 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;    // 1 `Sorties`
  v = 1;
  do
  {
    PORTB = v;    // 2 `Afficher`
    _delay_ms(1); // 3 `Attendre`
    v = v << 1;   // 4 `Décaler`
    if(v == 0)    // 5 `Sorti ?`
      v = 1;      // 6 `Recommencer`
  }               // Fin de "do"
  while(1);
  return 0;
}                 // Fin de la fonction "main"
/* Fin du texte */
