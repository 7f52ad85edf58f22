/* PIC16F877A.h : the PIC16F877A's registers for the simulator, included by the programs
   routed in simulation mode for a PIC16F877A toolchain. The port registers (PORTx) are
   declared by the simulation window itself, in the program, so that the variable grid
   and the pin view show them. The registers whose bits the toolchain's own text names
   (INTCONbits.GIE) are a byte and its bits at once. */

#ifndef PLEXOSIM_PIC16F877A_H
#define PLEXOSIM_PIC16F877A_H

unsigned char TRISA = 0x3F, TRISB = 0xFF, TRISC = 0xFF, TRISD = 0xFF, TRISE = 0x07;
unsigned char TMR0, PCL, FSR, PCLATH, TMR1L, TMR1H, T1CON, TMR2, T2CON, PR2 = 0xFF;
unsigned char SSPBUF, SSPCON, SSPCON2, SSPSTAT, SSPADD, CCPR1L, CCPR1H, CCP1CON, CCPR2L, CCPR2H, CCP2CON;
unsigned char RCSTA, TXREG, RCREG, SPBRG, ADRESH, ADRESL, ADCON1, CMCON = 0x07, CVRCON, VRCON;
unsigned char EEDATA, EEADR, EEDATH, EEADRH, EECON1, EECON2, PIE2, PIR2, PCON;

struct plexo_intcon_bits { unsigned char RBIF : 1, INTF : 1, T0IF : 1, RBIE : 1, INTE : 1, T0IE : 1, PEIE : 1, GIE : 1; };
union plexo_intcon { unsigned char reg; struct plexo_intcon_bits bits; };
union plexo_intcon plexo_INTCON;
#define INTCON plexo_INTCON.reg
#define INTCONbits plexo_INTCON.bits

struct plexo_option_bits { unsigned char PS0 : 1, PS1 : 1, PS2 : 1, PSA : 1, T0SE : 1, T0CS : 1, INTEDG : 1, NOT_RBPU : 1; };
union plexo_option { unsigned char reg; struct plexo_option_bits bits; };
union plexo_option plexo_OPTION_REG = {0xFF};
#define OPTION_REG plexo_OPTION_REG.reg
#define OPTION_REGbits plexo_OPTION_REG.bits

struct plexo_status_bits { unsigned char C : 1, DC : 1, Z : 1, NOT_PD : 1, NOT_TO : 1, RP0 : 1, RP1 : 1, IRP : 1; };
union plexo_status { unsigned char reg; struct plexo_status_bits bits; };
union plexo_status plexo_STATUS = {0x18};
#define STATUS plexo_STATUS.reg
#define STATUSbits plexo_STATUS.bits

struct plexo_pir1_bits { unsigned char TMR1IF : 1, TMR2IF : 1, CCP1IF : 1, SSPIF : 1, TXIF : 1, RCIF : 1, ADIF : 1, PSPIF : 1; };
union plexo_pir1 { unsigned char reg; struct plexo_pir1_bits bits; };
/* The USART's transmit buffer is empty (TXIF set). */
union plexo_pir1 plexo_PIR1 = {0x10};

struct plexo_pie1_bits { unsigned char TMR1IE : 1, TMR2IE : 1, CCP1IE : 1, SSPIE : 1, TXIE : 1, RCIE : 1, ADIE : 1, PSPIE : 1; };
union plexo_pie1 { unsigned char reg; struct plexo_pie1_bits bits; };
union plexo_pie1 plexo_PIE1;
#define PIE1 plexo_PIE1.reg
#define PIE1bits plexo_PIE1.bits

struct plexo_txsta_bits { unsigned char TX9D : 1, TRMT : 1, BRGH : 1, unused : 1, SYNC : 1, TXEN : 1, TX9 : 1, CSRC : 1; };
union plexo_txsta { unsigned char reg; struct plexo_txsta_bits bits; };
/* The transmit shift register is empty (TRMT set). */
union plexo_txsta plexo_TXSTA = {0x02};
#define TXSTA plexo_TXSTA.reg
#define TXSTAbits plexo_TXSTA.bits

/* A conversion started by GO (bit 2) ends before ADCON0 or PIR1 is looked at again: GO is
   then clear and ADIF set. A program may wait on either. */
unsigned char plexo_adcon0 = 0;
void plexo_adc_end(void) {
  if (plexo_adcon0 & 0x04) {
    plexo_adcon0 = plexo_adcon0 & 0xFB;
    plexo_PIR1.reg = plexo_PIR1.reg | 0x40;
  }
}
unsigned char* plexo_adcon0_reg(void) {
  plexo_adc_end();
  return &plexo_adcon0;
}
union plexo_pir1* plexo_pir1_reg(void) {
  plexo_adc_end();
  return &plexo_PIR1;
}
#define ADCON0 (*plexo_adcon0_reg())
#define PIR1 (plexo_pir1_reg()->reg)
#define PIR1bits (plexo_pir1_reg()->bits)

/* The flags and enables that the interrupt routine tests, by their names. */
#define plexo_bit(reg, n) (((reg) >> (n)) & 1)
#define RBIF plexo_bit(INTCON, 0)
#define INTF plexo_bit(INTCON, 1)
#define T0IF plexo_bit(INTCON, 2)
#define TMR0IF plexo_bit(INTCON, 2)
#define TMR1IF plexo_bit(PIR1, 0)
#define TMR2IF plexo_bit(PIR1, 1)
#define CCP1IF plexo_bit(PIR1, 2)
#define SSPIF plexo_bit(PIR1, 3)
#define TXIF plexo_bit(PIR1, 4)
#define RCIF plexo_bit(PIR1, 5)
#define ADIF plexo_bit(PIR1, 6)
#define PSPIF plexo_bit(PIR1, 7)
#define CCP2IF plexo_bit(PIR2, 0)
#define BCLIF plexo_bit(PIR2, 3)
#define EEIF plexo_bit(PIR2, 4)
#define CMIF plexo_bit(PIR2, 6)

#endif
