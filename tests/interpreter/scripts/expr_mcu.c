/*
 * Simulates a port-driven main loop: tick advances a global counter and clears running, while main
 * updates two ports with masks and prints them on each pass. Afterwards it checks how complement,
 * shift and addition wrap in 8 bits.
 */
#include <stdio.h>
/* Microcontroller-style program: 8-bit ports handled with masks and shifts, a main loop
   that never ends by itself and leaves through a counter kept in a global. */
#define LED_PIN 3
#define LED_MASK (1 << LED_PIN)
#define BUTTON_MASK 0x01
#define LED_ON porta |= LED_MASK
#define LED_OFF porta &= ~LED_MASK
#define TOGGLE(port, bit) ((port) ^= (unsigned char)(1 << (bit)))
#define IS_SET(port, bit) (((port) >> (bit)) & 1)

unsigned char porta = 0;
unsigned char portb = 0xF0;
unsigned char ddra = 0;
volatile unsigned int ticks = 0;
int running = 1;

void tick(void) {
  ticks++;
  /* The twelfth tick ends the run; main breaks before count++, so count finishes at 11. */
  if (ticks >= 12) running = 0;
}

unsigned char reverse_bits(unsigned char v) {
  unsigned char r = 0;
  int k;
  for (k = 0; k < 8; k++) {
    /* The lowest bit of v enters r first and ends up highest: 0x1D becomes 0xB8. */
    r = (unsigned char)((r << 1) | (v & 1));
    v >>= 1;
  }
  return r;
}

int main() {
  unsigned char shadow;
  int count = 0;
  ddra = 0xFF & ~BUTTON_MASK;
  printf("ddra=%02X mask=%02X\n", ddra, LED_MASK);
  while (1) {
    tick();
    if (ticks % 3 == 0) {
      LED_ON;
    } else {
      LED_OFF;
    }
    TOGGLE(portb, ticks & 7);
    shadow = porta;
    /* Swaps the two nibbles: 0x08 becomes 0x80. */
    shadow = (unsigned char)(shadow << 4) | (shadow >> 4);
    printf("t=%2u porta=%02X portb=%02X led=%d shadow=%02X\n", ticks, porta, portb, IS_SET(porta, LED_PIN), shadow);
    if (!running) break;
    count++;
  }
  printf("count=%d ticks=%u\n", count, ticks);
  portb = 0xA5;
  portb = ~portb;
  printf("~A5=%02X rev(0x1D)=%02X\n", portb, reverse_bits(0x1D));
  portb = 0x80;
  portb <<= 1;
  printf("overflow=%d\n", portb);
  portb = 200;
  /* 300 does not fit in 8 bits, leaving 44 (0x2C): high 2, low 12. */
  portb += 100;
  printf("wrap=%d high=%d low=%d\n", portb, (portb & 0xF0) >> 4, portb & 0x0F);
  return 0;
}
