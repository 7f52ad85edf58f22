/* PIC16F877A.h : the PIC16F877A's registers for the simulator, included by the programs
   routed in simulation mode for a PIC16F877A toolchain. The port registers (PORTx) are
   declared by the simulation window itself, in the program, so that the variable grid
   and the pin view show them. The registers whose bits the toolchain's own text names
   (INTCONbits.GIE, PIR1bits.TMR1IF) are a byte and its bits at once. */

#ifndef PLEXOSIM_PIC16F877A_H
#define PLEXOSIM_PIC16F877A_H

unsigned char TRISA = 0x3F, TRISB = 0xFF, TRISC = 0xFF, TRISD = 0xFF, TRISE = 0x07;
unsigned char TMR0, PCL, FSR, PCLATH, TMR1L, TMR1H, T1CON, TMR2, T2CON, PR2 = 0xFF;
unsigned char SSPBUF, SSPCON, SSPCON2, SSPSTAT, SSPADD, CCPR1L, CCPR1H, CCP1CON, CCPR2L, CCPR2H, CCP2CON;
unsigned char RCSTA, TXREG, SPBRG, ADRESH, ADRESL, ADCON1, CMCON = 0x07, CVRCON, VRCON;
unsigned char EEDATA, EEADR, EEDATH, EEADRH, EECON1, EECON2, PIE2, PIR2, PCON;

struct plexo_intcon_bits { unsigned char RBIF : 1, INTF : 1, T0IF : 1, RBIE : 1, INTE : 1, T0IE : 1, PEIE : 1, GIE : 1; };
union plexo_intcon { unsigned char reg; struct plexo_intcon_bits bits; };
/* A one-element array: the register's macro indexes it with the call that brings its
   flags up to date, which keeps it a place the program can assign to. */
union plexo_intcon plexo_INTCON[1];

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
union plexo_pir1 plexo_PIR1[1] = {{0x10}};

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

/* Timers and the USART: their flags come up as the simulated time passes (plexosim.h), at
   the toolchain's 4 MHz crystal (1 MHz instruction clock). The program clears them, as on
   the chip, by writing 0 to them; reading RCREG clears RCIF. */
#define PLEXO_FCY 1000000L

long plexo_t0if = -1, plexo_tmr1if = -1, plexo_tmr2if = -1, plexo_rcif = -1;
struct plexo_attente plexo_intcon_att = {-1, 0, 0}, plexo_pir1_att = {-1, 0, 0};

/* Timer 0 overflows from TMR0 on the instruction clock (T0CS clear), through the
   prescaler unless it is given to the watchdog (PSA). */
long plexo_t0_periode(void) {
  if (plexo_OPTION_REG.reg & 0x20) return 0;
  return plexo_duree(256L - TMR0, (plexo_OPTION_REG.reg & 0x08) ? 1 : 2L << (plexo_OPTION_REG.reg & 7), PLEXO_FCY);
}

int plexo_intcon_maj(void) {
  unsigned char f = plexo_source(&plexo_t0if, plexo_t0_periode(), 0x04);
  if (plexo_attendre(&plexo_intcon_att, (plexo_INTCON[0].reg | f) & 0x04, plexo_t0if))
    f = f | plexo_source(&plexo_t0if, plexo_t0_periode(), 0x04);
  plexo_INTCON[0].reg = plexo_INTCON[0].reg | f;
  return 0;
}

/* Timer 1 overflows from TMR1H:TMR1L (TMR1ON, internal clock, prescaler T1CKPS); timer 2
   matches PR2 (TMR2ON, prescaler and postscaler of T2CON); a character arrives while the
   receiver is on (SPEN and CREN) every ten bit times of SPBRG (BRGH). */
unsigned char plexo_pir1_sources(void) {
  long t1 = 0, t2 = 0, rc = 0;
  unsigned char f = 0;
  if ((T1CON & 0x03) == 0x01) t1 = plexo_duree(65536L - (TMR1H * 256L + TMR1L), 1L << ((T1CON >> 4) & 3), PLEXO_FCY);
  if (T2CON & 0x04)
    t2 = plexo_duree((PR2 + 1L) * (((T2CON >> 3) & 15) + 1), (T2CON & 2) ? 16 : (T2CON & 1) ? 4 : 1, PLEXO_FCY);
  if ((RCSTA & 0x90) == 0x90) rc = plexo_duree(10L * (SPBRG + 1), (plexo_TXSTA.reg & 0x04) ? 16 : 64, 4 * PLEXO_FCY);
  f = f | plexo_source(&plexo_tmr1if, t1, 0x01);
  f = f | plexo_source(&plexo_tmr2if, t2, 0x02);
  f = f | plexo_source(&plexo_rcif, rc, 0x20);
  return f;
}

/* A conversion started by GO (bit 2) ends before ADCON0 or PIR1 is looked at again: GO is
   then clear and ADIF set. A program may wait on either. */
unsigned char plexo_adcon0 = 0;
void plexo_adc_end(void) {
  if (plexo_adcon0 & 0x04) {
    plexo_adcon0 = plexo_adcon0 & 0xFB;
    plexo_PIR1[0].reg = plexo_PIR1[0].reg | 0x40;
  }
}
unsigned char* plexo_adcon0_reg(void) {
  plexo_adc_end();
  return &plexo_adcon0;
}
int plexo_pir1_maj(void) {
  unsigned char f;
  plexo_adc_end();
  f = plexo_pir1_sources();
  if (plexo_attendre(&plexo_pir1_att, (plexo_PIR1[0].reg | f) & 0x23,
                    plexo_plus_tot(plexo_tmr1if, plexo_plus_tot(plexo_tmr2if, plexo_rcif))))
    f = f | plexo_pir1_sources();
  plexo_PIR1[0].reg = plexo_PIR1[0].reg | f;
  return 0;
}
unsigned char plexo_rcreg = 0;
unsigned char* plexo_rcreg_reg(void) {
  plexo_PIR1[0].reg = plexo_PIR1[0].reg & 0xDF;
  return &plexo_rcreg;
}
#define INTCON plexo_INTCON[plexo_intcon_maj()].reg
#define INTCONbits plexo_INTCON[plexo_intcon_maj()].bits
#define ADCON0 (*plexo_adcon0_reg())
#define PIR1 plexo_PIR1[plexo_pir1_maj()].reg
#define PIR1bits plexo_PIR1[plexo_pir1_maj()].bits
#define RCREG (*plexo_rcreg_reg())

#ifdef __cplusplus
/* The flags and enables of INTCON, PIR1 and PIE1 also go by their bare names (T0IF = 0;
   if (T0IF) ...), as the compiler's header has them beside INTCONbits.T0IF: each is a bit
   of its register, brought up to date when it is read. Not macros: a macro T0IF would
   also replace the member's name in INTCONbits.T0IF. */
unsigned char* plexo_bit_reg(int which) {
  if (which == 0) {
    plexo_intcon_maj();
    return &plexo_INTCON[0].reg;
  }
  if (which == 1) {
    plexo_pir1_maj();
    return &plexo_PIR1[0].reg;
  }
  return &plexo_PIE1.reg;
}
class plexo_bit {
 public:
  int which;
  unsigned char mask;
  operator int() { return (*plexo_bit_reg(which) & mask) != 0; }
  plexo_bit& operator=(int v) {
    unsigned char* r = plexo_bit_reg(which);
    if (v) *r = *r | mask;
    else *r = *r & ~mask;
    return *this;
  }
};
plexo_bit RBIF = {0, 0x01}, INTF = {0, 0x02}, T0IF = {0, 0x04}, RBIE = {0, 0x08}, INTE = {0, 0x10},
          T0IE = {0, 0x20}, PEIE = {0, 0x40}, GIE = {0, 0x80};
plexo_bit TMR1IF = {1, 0x01}, TMR2IF = {1, 0x02}, CCP1IF = {1, 0x04}, SSPIF = {1, 0x08}, TXIF = {1, 0x10},
          RCIF = {1, 0x20}, ADIF = {1, 0x40}, PSPIF = {1, 0x80};
plexo_bit TMR1IE = {2, 0x01}, TMR2IE = {2, 0x02}, CCP1IE = {2, 0x04}, SSPIE = {2, 0x08}, TXIE = {2, 0x10},
          RCIE = {2, 0x20}, ADIE = {2, 0x40}, PSPIE = {2, 0x80};
#endif

#endif
