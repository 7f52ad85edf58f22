/* Stand-in for the interrupt header: vectors become plain functions. */
#ifndef STUB_AVR_INTERRUPT_H
#define STUB_AVR_INTERRUPT_H
#define ISR(vector) void vector(void)
static inline void cli(void) {}
static inline void sei(void) {}
#endif
