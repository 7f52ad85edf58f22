/* Runs an AVR program in the simulator library and prints the cycle count at every change
   of pin 0 of port B, one per line.
   Usage: simavr_period FILE.elf MCU FREQUENCY CYCLES */
#include <stdio.h>
#include <stdlib.h>

#include "avr_ioport.h"
#include "sim_avr.h"
#include "sim_elf.h"

static avr_t* avr;
static int last = -1;

static void written(struct avr_irq_t* irq, uint32_t value, void* param) {
  (void)irq;
  (void)param;
  const int pin = (int)(value & 1);
  if (pin == last) return;
  last = pin;
  printf("%llu\n", (unsigned long long)avr->cycle);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: simavr_period FILE.elf MCU FREQUENCY CYCLES\n");
    return 2;
  }
  elf_firmware_t firmware = {{0}};
  if (elf_read_firmware(argv[1], &firmware) != 0) {
    fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  avr = avr_make_mcu_by_name(argv[2]);
  if (!avr) {
    fprintf(stderr, "unknown controller %s\n", argv[2]);
    return 2;
  }
  avr_init(avr);
  avr->log = 0;
  firmware.frequency = (uint32_t)strtoul(argv[3], NULL, 10);
  avr_load_firmware(avr, &firmware);
  avr_irq_t* port = avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), IOPORT_IRQ_REG_PORT);
  last = 0;
  avr_irq_register_notify(port, written, NULL);
  const avr_cycle_count_t limit = strtoull(argv[4], NULL, 10);
  int state = cpu_Running;
  while (avr->cycle < limit && (state == cpu_Running || state == cpu_Sleeping)) state = avr_run(avr);
  return 0;
}
