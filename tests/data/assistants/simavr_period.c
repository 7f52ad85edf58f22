/* Runs an AVR program in the simulator library and prints, for each change of bit 0 of
   one port register, the cycle count at which it happened, one per line.
   Usage: simavr_period FILE.elf MCU FREQUENCY PORT CHANGES CYCLES
   Stops after CHANGES changes or CYCLES cycles. */
#include <stdio.h>
#include <stdlib.h>

#include "avr_ioport.h"
#include "sim_avr.h"
#include "sim_elf.h"

static avr_t* avr;
static int last = -1;
static long changes;

static void written(struct avr_irq_t* irq, uint32_t value, void* param) {
  (void)irq;
  (void)param;
  if ((int)(value & 1) == last) return;
  last = (int)(value & 1);
  ++changes;
  printf("%llu\n", (unsigned long long)avr->cycle);
}

int main(int argc, char** argv) {
  if (argc != 7) {
    fprintf(stderr, "usage: simavr_period FILE.elf MCU FREQUENCY PORT CHANGES CYCLES\n");
    return 2;
  }
  elf_firmware_t firmware = {{0}};
  if (elf_read_firmware(argv[1], &firmware) != 0) return 2;
  avr = avr_make_mcu_by_name(argv[2]);
  if (!avr) return 2;
  avr_init(avr);
  avr->log = 0;
  firmware.frequency = (uint32_t)strtoul(argv[3], NULL, 10);
  avr_load_firmware(avr, &firmware);
  avr_irq_t* port = avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(argv[4][0]), IOPORT_IRQ_REG_PORT);
  if (!port) return 2;
  last = 0;
  avr_irq_register_notify(port, written, NULL);
  const long wanted = strtol(argv[5], NULL, 10);
  const avr_cycle_count_t limit = strtoull(argv[6], NULL, 10);
  int state = cpu_Running;
  while (changes < wanted && avr->cycle < limit && (state == cpu_Running || state == cpu_Sleeping))
    state = avr_run(avr);
  return 0;
}
