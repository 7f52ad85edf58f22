/** Programme pour ATmega32 - compilateur avr-gcc **/
//Cible : ATmega32 à 8 MHz (F_CPU)
//Compiler : avr-gcc -mmcu=atmega32 -Os programme.c
#define F_CPU 8000000UL
#include <avr/io.h>
#include <avr/interrupt.h>
#include <util/delay.h>
#define BIT(n) (1<<(n))

unsigned char n;               // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/

void Afficher(unsigned char v) // 6 `Affichage`
{
  PORTB = v;                   // 7 `Ecrire`
}                              // Fin de "Afficher"

int main(void)                 // 9 `Début` (Appelé au RESET)
{
  DDRB = 0xFF;                 // 1 `Sorties`
  n = 1;                       // 2 `Départ`
  do
  {
    Afficher(n);               // 3 `Montrer`
    n = n + 3;                 // 4 `Suivant`
    _delay_ms(1);              // 5 `Attendre`
  }                            // Fin de "do"
  while(1);
  return 0;
}                              // Fin de la fonction "main"
/* Fin du texte */
