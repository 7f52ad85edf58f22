/* ATmega32.h : the ATmega32's registers and bit names for the simulator, included
   by the programs routed in simulation mode for an ATmega32 toolchain. The port and
   direction registers (PORTx, DDRx) are declared by the simulation window itself, in
   the program, so that the variable grid and the pin view show them. */

#ifndef PLEXOSIM_ATMEGA32_H
#define PLEXOSIM_ATMEGA32_H

/* Registers */
unsigned char SREG;
unsigned char SPL;
unsigned char SPH;
unsigned char TWBR;
unsigned char TWSR;
unsigned char TWAR;
unsigned char TWDR;
unsigned int ADC;
unsigned char ADCL;
unsigned char ADCH;
unsigned char ADMUX;
unsigned char ACSR;
unsigned char UBRRL;
unsigned char UCSRB;
unsigned char UDR;
unsigned char SPCR;
unsigned char SPSR;
unsigned char SPDR;
unsigned char PIND;
unsigned char PINC;
unsigned char PINB;
unsigned char PINA;
unsigned char EECR;
unsigned char EEDR;
unsigned int EEAR;
unsigned char EEARL;
unsigned char EEARH;
unsigned char UBRRH;
unsigned char WDTCR;
unsigned char ASSR;
unsigned char OCR2;
unsigned char TCNT2;
unsigned char TCCR2;
unsigned int ICR1;
unsigned char ICR1L;
unsigned char ICR1H;
unsigned int OCR1B;
unsigned char OCR1BL;
unsigned char OCR1BH;
unsigned int OCR1A;
unsigned char OCR1AL;
unsigned char OCR1AH;
unsigned int TCNT1;
unsigned char TCNT1L;
unsigned char TCNT1H;
unsigned char TCCR1B;
unsigned char TCCR1A;
unsigned char SFIOR;
unsigned char OSCCAL;
unsigned char TCNT0;
unsigned char TCCR0;
unsigned char MCUSR;
unsigned char MCUCR;
unsigned char TWCR;
unsigned char SPMCR;
unsigned char TIMSK;
unsigned char GIFR;
unsigned char GIMSK;
unsigned char OCR0;
#define ADCW ADC
#define UCSRC UBRRH
#define OCDR OSCCAL
#define MCUCSR MCUSR
#define GICR GIMSK


/* A conversion started by ADSC ends before the converter's control register is read
   again: ADSC is then clear, ADIF set. */
unsigned char plexo_adcsra = 0;
unsigned char* plexo_adcsra_reg(void) {
  if (plexo_adcsra & 0x40) plexo_adcsra = (plexo_adcsra & 0xBF) | 0x10;
  return &plexo_adcsra;
}
#define ADCSRA (*plexo_adcsra_reg())
#define ADCSR ADCSRA

/* Timers and the USART: their flags come up as the simulated time passes (plexosim.h),
   at the toolchain's 8 MHz clock. A flag the program has seen set is taken as cleared at
   its next access to the register: on the chip the program clears it by writing 1 to it
   (or its interrupt routine does), and that write cannot be told here from the flag
   itself. What the program writes to a flag register is otherwise dropped, as the chip
   does. */
#define PLEXO_F_CPU 8000000L

/* Clock divider of a timer's clock-select bits CS2..0 (0: stopped or external clock). */
long plexo_avr_diviseur(unsigned char cs) {
  cs = cs & 7;
  if (cs == 1) return 1;
  if (cs == 2) return 8;
  if (cs == 3) return 64;
  if (cs == 4) return 256;
  if (cs == 5) return 1024;
  return 0;
}

long plexo_tov0 = -1, plexo_ocf0 = -1, plexo_tov1 = -1, plexo_ocf1a = -1;
unsigned char plexo_tifr = 0;
unsigned char plexo_tifr_flags = 0, plexo_tifr_vus = 0;
struct plexo_attente plexo_tifr_att = {-1, 0, 0};

/* Timer 0 overflows from TCNT0 (normal mode) or matches OCR0 (CTC, WGM01); timer 1
   overflows from TCNT1 (normal mode) and matches OCR1A (every OCR1A + 1 ticks in CTC mode,
   WGM12; once per turn otherwise). */
unsigned char plexo_tifr_sources(void) {
  long d0 = plexo_avr_diviseur(TCCR0), d1 = plexo_avr_diviseur(TCCR1B);
  int ctc0 = (TCCR0 & 0x08) != 0, ctc1 = (TCCR1B & 0x08) != 0;
  unsigned char f = 0;
  f = f | plexo_source(&plexo_tov0, d0 && !ctc0 ? plexo_duree(256L - TCNT0, d0, PLEXO_F_CPU) : 0, 0x01);
  f = f | plexo_source(&plexo_ocf0, d0 && ctc0 ? plexo_duree(OCR0 + 1L, d0, PLEXO_F_CPU) : 0, 0x02);
  f = f | plexo_source(&plexo_tov1, d1 && !ctc1 ? plexo_duree(65536L - TCNT1, d1, PLEXO_F_CPU) : 0, 0x04);
  f = f | plexo_source(&plexo_ocf1a, d1 ? plexo_duree(ctc1 ? OCR1A + 1L : 65536L, d1, PLEXO_F_CPU) : 0, 0x10);
  return f;
}

unsigned char* plexo_tifr_reg(void) {
  long next;
  plexo_tifr_flags = (plexo_tifr_flags & ~plexo_tifr_vus) | plexo_tifr_sources();
  next = plexo_plus_tot(plexo_plus_tot(plexo_tov0, plexo_ocf0), plexo_plus_tot(plexo_tov1, plexo_ocf1a));
  if (plexo_attendre(&plexo_tifr_att, plexo_tifr_flags, next))
    plexo_tifr_flags = plexo_tifr_flags | plexo_tifr_sources();
  plexo_tifr_vus = plexo_tifr_flags;
  plexo_tifr = plexo_tifr_flags;
  return &plexo_tifr;
}
#define TIFR (*plexo_tifr_reg())

/* The USART: the transmit buffer is always free (UDRE); while the transmitter is enabled a
   frame ends (TXC) every ten bit times, and while the receiver is enabled a character
   arrives (RXC) as often, UDR holding what the variable grid gives it. */
long plexo_txc = -1, plexo_rxc = -1;
unsigned char plexo_ucsra = 0x20;
unsigned char plexo_ucsra_flags = 0, plexo_ucsra_vus = 0;
struct plexo_attente plexo_ucsra_att = {-1, 0, 0};

long plexo_trame(void) {
  long ubrr = UBRRL;
  if (!(UBRRH & 0x80)) ubrr = ubrr + (UBRRH & 0x0F) * 256L;
  return plexo_duree(10L * (ubrr + 1), (plexo_ucsra & 0x02) ? 8 : 16, PLEXO_F_CPU);
}

unsigned char* plexo_ucsra_reg(void) {
  unsigned char f = plexo_ucsra_flags & ~plexo_ucsra_vus;
  f = f | plexo_source(&plexo_txc, (UCSRB & 0x08) ? plexo_trame() : 0, 0x40);
  f = f | plexo_source(&plexo_rxc, (UCSRB & 0x10) ? plexo_trame() : 0, 0x80);
  if (plexo_attendre(&plexo_ucsra_att, f, plexo_plus_tot(plexo_txc, plexo_rxc))) {
    f = f | plexo_source(&plexo_txc, (UCSRB & 0x08) ? plexo_trame() : 0, 0x40);
    f = f | plexo_source(&plexo_rxc, (UCSRB & 0x10) ? plexo_trame() : 0, 0x80);
  }
  plexo_ucsra_flags = f;
  plexo_ucsra_vus = f;
  plexo_ucsra = (plexo_ucsra & 0x03) | 0x20 | f;
  return &plexo_ucsra;
}
#define UCSRA (*plexo_ucsra_reg())

/* Bit numbers */
#define INT1 7
#define INT0 6
#define INT2 5
#define IVSEL 1
#define IVCE 0
#define INTF1 7
#define INTF0 6
#define INTF2 5
#define OCIE2 7
#define TOIE2 6
#define TICIE1 5
#define OCIE1A 4
#define OCIE1B 3
#define TOIE1 2
#define OCIE0 1
#define TOIE0 0
#define OCF2 7
#define TOV2 6
#define ICF1 5
#define OCF1A 4
#define OCF1B 3
#define TOV1 2
#define OCF0 1
#define TOV0 0
#define SPMIE 7
#define RWWSB 6
#define RWWSRE 4
#define BLBSET 3
#define PGWRT 2
#define PGERS 1
#define SPMEN 0
#define TWINT 7
#define TWEA 6
#define TWSTA 5
#define TWSTO 4
#define TWWC 3
#define TWEN 2
#define TWIE 0
#define TWA6 7
#define TWA5 6
#define TWA4 5
#define TWA3 4
#define TWA2 3
#define TWA1 2
#define TWA0 1
#define TWGCE 0
#define TWS7 7
#define TWS6 6
#define TWS5 5
#define TWS4 4
#define TWS3 3
#define TWPS1 1
#define TWPS0 0
#define SE 7
#define SM2 6
#define SM1 5
#define SM0 4
#define ISC11 3
#define ISC10 2
#define ISC01 1
#define ISC00 0
#define JTD 7
#define ISC2 6
#define JTRF 4
#define WDRF 3
#define BORF 2
#define EXTRF 1
#define PORF 0
#define ADTS2 7
#define ADTS1 6
#define ADTS0 5
#define ACME 3
#define PUD 2
#define PSR2 1
#define PSR10 0
#define FOC0 7
#define WGM00 6
#define COM01 5
#define COM00 4
#define WGM01 3
#define CS02 2
#define CS01 1
#define CS00 0
#define FOC2 7
#define WGM20 6
#define COM21 5
#define COM20 4
#define WGM21 3
#define CS22 2
#define CS21 1
#define CS20 0
#define AS2 3
#define TCN2UB 2
#define OCR2UB 1
#define TCR2UB 0
#define COM1A1 7
#define COM1A0 6
#define COM1B1 5
#define COM1B0 4
#define FOC1A 3
#define FOC1B 2
#define WGM11 1
#define WGM10 0
#define ICNC1 7
#define ICES1 6
#define WGM13 4
#define WGM12 3
#define CS12 2
#define CS11 1
#define CS10 0
#define WDTOE 4
#define WDE 3
#define WDP2 2
#define WDP1 1
#define WDP0 0
#define PA7 7
#define PA6 6
#define PA5 5
#define PA4 4
#define PA3 3
#define PA2 2
#define PA1 1
#define PA0 0
#define DDA7 7
#define DDA6 6
#define DDA5 5
#define DDA4 4
#define DDA3 3
#define DDA2 2
#define DDA1 1
#define DDA0 0
#define PINA7 7
#define PINA6 6
#define PINA5 5
#define PINA4 4
#define PINA3 3
#define PINA2 2
#define PINA1 1
#define PINA0 0
#define PB7 7
#define PB6 6
#define PB5 5
#define PB4 4
#define PB3 3
#define PB2 2
#define PB1 1
#define PB0 0
#define DDB7 7
#define DDB6 6
#define DDB5 5
#define DDB4 4
#define DDB3 3
#define DDB2 2
#define DDB1 1
#define DDB0 0
#define PINB7 7
#define PINB6 6
#define PINB5 5
#define PINB4 4
#define PINB3 3
#define PINB2 2
#define PINB1 1
#define PINB0 0
#define PC7 7
#define PC6 6
#define PC5 5
#define PC4 4
#define PC3 3
#define PC2 2
#define PC1 1
#define PC0 0
#define DDC7 7
#define DDC6 6
#define DDC5 5
#define DDC4 4
#define DDC3 3
#define DDC2 2
#define DDC1 1
#define DDC0 0
#define PINC7 7
#define PINC6 6
#define PINC5 5
#define PINC4 4
#define PINC3 3
#define PINC2 2
#define PINC1 1
#define PINC0 0
#define PD7 7
#define PD6 6
#define PD5 5
#define PD4 4
#define PD3 3
#define PD2 2
#define PD1 1
#define PD0 0
#define DDD7 7
#define DDD6 6
#define DDD5 5
#define DDD4 4
#define DDD3 3
#define DDD2 2
#define DDD1 1
#define DDD0 0
#define PIND7 7
#define PIND6 6
#define PIND5 5
#define PIND4 4
#define PIND3 3
#define PIND2 2
#define PIND1 1
#define PIND0 0
#define SPIF 7
#define WCOL 6
#define SPI2X 0
#define SPIE 7
#define SPE 6
#define DORD 5
#define MSTR 4
#define CPOL 3
#define CPHA 2
#define SPR1 1
#define SPR0 0
#define RXC 7
#define TXC 6
#define UDRE 5
#define FE 4
#define DOR 3
#define PE 2
#define U2X 1
#define MPCM 0
#define RXCIE 7
#define TXCIE 6
#define UDRIE 5
#define RXEN 4
#define TXEN 3
#define UCSZ2 2
#define RXB8 1
#define TXB8 0
#define URSEL 7
#define UMSEL 6
#define UPM1 5
#define UPM0 4
#define USBS 3
#define UCSZ1 2
#define UCSZ0 1
#define UCPOL 0
#define ACD 7
#define ACBG 6
#define ACO 5
#define ACI 4
#define ACIE 3
#define ACIC 2
#define ACIS1 1
#define ACIS0 0
#define ADEN 7
#define ADSC 6
#define ADATE 5
#define ADIF 4
#define ADIE 3
#define ADPS2 2
#define ADPS1 1
#define ADPS0 0
#define REFS1 7
#define REFS0 6
#define ADLAR 5
#define MUX4 4
#define MUX3 3
#define MUX2 2
#define MUX1 1
#define MUX0 0
#define EERIE 3
#define EEMWE 2
#define EEWE 1
#define EERE 0

/* The toolchain's own macro ([EnTete] MacA). */
#ifndef BIT
#define BIT(n) (1 << (n))
#endif

/* Interrupts: sei() and cli() record whether they are enabled (plexo_inter, plexosim.h);
   an interrupt routine is a function of the vector's name, which the program may call. */
#define sei() enable()
#define cli() disable()
#define ISR(vector) void vector(void)
#define SIGNAL(vector) void vector(void)

/* <util/delay.h>: the waits add their duration to the simulated time. */
void _delay_ms(double ms) { plexo_temps_us = plexo_temps_us + (long)(ms * 1000.0 + 0.5); }
void _delay_us(double us) { plexo_temps_us = plexo_temps_us + (long)(us + 0.5); }

#endif
