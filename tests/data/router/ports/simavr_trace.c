/* Runs an AVR program in the simulator library and prints the values written to one port
   register, one per line in hexadecimal, each time the value changes (the first line is
   the value at reset).
   Usage: simavr_trace FILE.elf MCU FREQUENCY PORT CYCLES
   Stops after CYCLES cycles, or when the program ends or sleeps with interrupts off. */
#include <stdio.h>
#include <stdlib.h>

#include "avr_ioport.h"
#include "sim_avr.h"
#include "sim_elf.h"

static int last = -1;

static void written(struct avr_irq_t* irq, uint32_t value, void* param) {
  (void)irq;
  (void)param;
  if ((int)(value & 0xFF) == last) return;
  last = (int)(value & 0xFF);
  printf("%02x\n", last);
}

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: simavr_trace FILE.elf MCU FREQUENCY PORT CYCLES\n");
    return 2;
  }
  elf_firmware_t firmware = {{0}};
  if (elf_read_firmware(argv[1], &firmware) != 0) {
    fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  avr_t* avr = avr_make_mcu_by_name(argv[2]);
  if (!avr) {
    fprintf(stderr, "unknown controller %s\n", argv[2]);
    return 2;
  }
  avr_init(avr);
  avr->log = 0;
  firmware.frequency = (uint32_t)strtoul(argv[3], NULL, 10);
  avr_load_firmware(avr, &firmware);
  avr_irq_t* port = avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(argv[4][0]), IOPORT_IRQ_REG_PORT);
  if (!port) {
    fprintf(stderr, "no port %s\n", argv[4]);
    return 2;
  }
  written(port, 0, NULL);
  avr_irq_register_notify(port, written, NULL);
  const avr_cycle_count_t limit = strtoull(argv[5], NULL, 10);
  int state = cpu_Running;
  while (avr->cycle < limit && (state == cpu_Running || state == cpu_Sleeping)) {
    state = avr_run(avr);
    if (state == cpu_Sleeping && !avr->sreg[S_I]) break;
  }
  return 0;
}
