/* Stand-in for the controller's register header: enough for syntax checks. */
#ifndef STUB_AVR_IO_H
#define STUB_AVR_IO_H
#include <stdint.h>
extern volatile uint8_t PORTA, PORTB, PORTC, PORTD;
extern volatile uint8_t DDRA, DDRB, DDRC, DDRD;
extern volatile uint8_t PINA, PINB, PINC, PIND;
#endif
