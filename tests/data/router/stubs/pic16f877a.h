/* Stand-in for the controller's register header: enough for syntax checks. */
#ifndef STUB_PIC16F877A_H
#define STUB_PIC16F877A_H
/* Declares the registers as extern volatile objects and defines none, so code using them compiles
   but cannot link from this header alone. */
extern volatile unsigned char PORTA, PORTB, PORTC, PORTD, PORTE;
extern volatile unsigned char TRISA, TRISB, TRISC, TRISD, TRISE;
extern volatile unsigned char INTCON, OPTION_REG, STATUS, TMR0, ADCON1, PIE1, PIR1;
extern volatile unsigned char ADCON0, ADRESH, ADRESL, SPBRG, TXSTA, RCSTA, TXREG, RCREG;
extern volatile struct {
  /* Listed from bit 0 up, so 0xA0 in INTCON corresponds to GIE and T0IE. */
  unsigned RBIF : 1, INTF : 1, T0IF : 1, RBIE : 1, INTE : 1, T0IE : 1, PEIE : 1, GIE : 1;
} INTCONbits;
#endif
