/*
 * Fills 64 records from a seeded generator, then in each of 6000 rounds alters them, packs them
 * into one buffer, unpacks them for comparison and adds checksums of the whole buffer to the
 * totals. The CRC table has to be built before the first round, because crc8 only looks values up
 * in it. The records keep their changes from round to round, so the buffer differs as the run goes
 * on.
 */
#include <stdio.h>
#include <string.h>
/* Records packed into bytes: each field written into an unsigned char buffer by shifts and
   masks (low byte first), read back the same way, and the buffer summed by an 8-bit sum,
   a Fletcher-16 sum, an XOR and a CRC-8 from a table built at start. */
#define NREC 64
/* 2 bytes of id, 4 of amount, 1 of flags and 5 of name; sizeof(struct record) can be larger
   because of padding. */
#define RECSIZE 12

struct record {
  unsigned short id;
  unsigned int amount;
  unsigned char flags;
  unsigned char name[5];
};

unsigned char crctable[256];

void buildcrc(void) {
  int i, b;
  for (i = 0; i < 256; i++) {
    unsigned char c = (unsigned char)i;
    /* The top bit decides whether 0x07 is folded in after the shift. Entry 1 reaches 0x80 after
       seven passes and becomes 0x07 on the eighth. */
    for (b = 0; b < 8; b++) c = (c & 0x80) ? (unsigned char)((c << 1) ^ 0x07) : (unsigned char)(c << 1);
    crctable[i] = c;
  }
}

void pack(const struct record *r, unsigned char *out) {
  int k;
  out[0] = r->id & 0xff;
  out[1] = (r->id >> 8) & 0xff;
  out[2] = r->amount & 0xff;
  out[3] = (r->amount >> 8) & 0xff;
  out[4] = (r->amount >> 16) & 0xff;
  out[5] = (unsigned char)(r->amount >> 24);
  out[6] = r->flags;
  for (k = 0; k < 5; k++) out[7 + k] = r->name[k];
}

void unpack(const unsigned char *in, struct record *r) {
  int k;
  r->id = (unsigned short)(in[0] | in[1] << 8);
  /* The casts come before the shifts because a byte promotes to signed int, where 0x80 << 24 would
     not fit. */
  r->amount = (unsigned int)in[2] | (unsigned int)in[3] << 8 | (unsigned int)in[4] << 16 | (unsigned int)in[5] << 24;
  r->flags = in[6];
  for (k = 0; k < 5; k++) r->name[k] = in[7 + k];
}

unsigned char sum8(const unsigned char *p, int n) {
  unsigned char s = 0;
  while (n-- > 0) s += *p++;
  return s;
}

unsigned int fletcher16(const unsigned char *p, int n) {
  unsigned int a = 0, b = 0;
  int i;
  for (i = 0; i < n; i++) {
    /* Reducing at every byte keeps both sums within 0 to 254, so each fits its own half of the
       16-bit result. */
    a = (a + p[i]) % 255;
    b = (b + a) % 255;
  }
  return b << 8 | a;
}

unsigned char crc8(const unsigned char *p, int n) {
  unsigned char c = 0;
  int i;
  for (i = 0; i < n; i++) c = crctable[c ^ p[i]];
  return c;
}

unsigned seed = 3;
unsigned rnd(void) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

int main(void) {
  static unsigned char buf[NREC * RECSIZE];
  struct record recs[NREC], back;
  unsigned long total = 0;
  unsigned char x = 0;
  int round, i, k, bad = 0;
  buildcrc();
  for (i = 0; i < NREC; i++) {
    recs[i].id = (unsigned short)rnd();
    recs[i].amount = rnd() * 2654435761u;
    recs[i].flags = (unsigned char)(rnd() & 0x0f);
    for (k = 0; k < 5; k++) recs[i].name[k] = (unsigned char)('a' + rnd() % 26);
  }
  for (round = 0; round < 6000; round++) {
    for (i = 0; i < NREC; i++) {
      recs[i].amount += (unsigned int)round * 7u;
      recs[i].flags ^= (unsigned char)(1 << (round % 8));
      pack(&recs[i], buf + i * RECSIZE);
    }
    for (i = 0; i < NREC; i++) {
      unpack(buf + i * RECSIZE, &back);
      if (back.amount != recs[i].amount || back.id != recs[i].id || memcmp(back.name, recs[i].name, 5) != 0) bad++;
    }
    total += sum8(buf, sizeof buf) + fletcher16(buf, sizeof buf) + crc8(buf, sizeof buf);
    for (i = 0; i < (int)sizeof buf; i++) x ^= buf[i];
  }
  printf("%lu %u %d %u\n", total, x, bad, fletcher16(buf, sizeof buf));
  return 0;
}
