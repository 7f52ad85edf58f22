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

/* Flags set by the passing of the simulated time (timer overflows and matches, the serial
   link's transfers). The time moves only in the delay routines, so a program that polls a
   flag would wait for ever: a flag register read a third time in a row with the same
   timed flags and no time gone by is a program waiting, and the time then jumps to the
   register's next event, as it would pass on the chip (two accesses are a test and the
   clearing of a flag, which must not move the time).
   Each source of events keeps the time of its next event (-1 while it is stopped). */

/* Duration in microseconds of counts ticks of a clock of hz hertz divided by prescale
   (at least 1: the simulated time has no finer step). */
long plexo_duree(long counts, long prescale, long hz) {
  long us = counts * prescale * 1000000L / hz;
  return us > 0 ? us : 1;
}

/* Brings a source up to date: period 0 stops it; a stopped source starts now. Returns mask
   when its event time has come (the next one is then scheduled), else 0. */
unsigned char plexo_source(long* next, long period, unsigned char mask) {
  if (period <= 0) {
    *next = -1;
    return 0;
  }
  if (*next < 0) *next = plexo_temps_us + period;
  if (plexo_temps_us < *next) return 0;
  *next = *next + ((plexo_temps_us - *next) / period + 1) * period;
  return mask;
}

/* The earlier of two event times, -1 standing for none. */
long plexo_plus_tot(long a, long b) {
  if (a < 0) return b;
  if (b < 0 || a < b) return a;
  return b;
}

/* The polls of one flag register: time and timed flags of the last access, and how many
   accesses in a row found them. */
struct plexo_attente { long t; int n; unsigned char f; };

/* Counts one access that found the timed flags flags; on the third alike, moves the time
   to next (when an event is to come; -1 none) and returns 1. */
int plexo_attendre(struct plexo_attente* a, unsigned char flags, long next) {
  if (a->t == plexo_temps_us && a->f == flags) {
    a->n = a->n + 1;
  } else {
    a->t = plexo_temps_us;
    a->f = flags;
    a->n = 1;
  }
  if (a->n < 3) return 0;
  /* Nothing to come: the count starts again, so that the accesses made while the sources
     were stopped do not make a wait of the first access after one is started. */
  a->n = 0;
  if (next <= plexo_temps_us) return 0;
  plexo_temps_us = next;
  a->t = -1;
  return 1;
}

#endif
