/* plexosim.h : helpers of the simulator's toolchain (Filieres/Tavrin.ini).
   The simulated program does not wait for real: each delay routine adds its
   duration to plexo_temps_us, which the variable grid shows. The interrupt
   switches only record whether interrupts are enabled. The registers of the
   controller come from its own header (ATmega32.h, PIC16F877A.h...), included
   after this one for a program routed for that controller's toolchain. */

#ifndef PLEXOSIM_H
#define PLEXOSIM_H

#include <stdint.h>

long plexo_temps_us = 0;            /* simulated time elapsed, in microseconds (a long:
                                       the grid lists it in decimal) */
unsigned char plexo_inter = 0;      /* 1 while interrupts are enabled */

void delay_us(unsigned int n) { plexo_temps_us = plexo_temps_us + n; }
void delay_ms(unsigned int n) { plexo_temps_us = plexo_temps_us + 1000UL * n; }
void delay_s(unsigned int n) { plexo_temps_us = plexo_temps_us + 1000000UL * n; }

void enable(void) { plexo_inter = 1; }
void disable(void) { plexo_inter = 0; }

#endif
