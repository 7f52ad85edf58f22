/* Stand-in for the delay header. */
#ifndef STUB_UTIL_DELAY_H
#define STUB_UTIL_DELAY_H
static inline void _delay_ms(double ms) { (void)ms; }
static inline void _delay_us(double us) { (void)us; }
#endif
