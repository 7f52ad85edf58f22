/* The simulation link: "c" to a later line, "S" over a call, "l" and "g" on their own, an
   assignment in braces seen by the next global listing, and "q" ending the process (the
   command after it is never read). */
#define LED 3
unsigned char PORTA;
unsigned char PORTB;
int compteur;
int table[4];

int double_val(int v)
{
  int r;
  r = v * 2;
  return r;
}

int main()
{
  int i;
  compteur = 0;
  PORTA = 0x0F;
  while (compteur < 2) {
    PORTB = compteur;
    compteur++;
  }
  i = double_val(compteur);
  table[1] = i;
  return 0;
}
