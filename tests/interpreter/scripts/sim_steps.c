/* The simulation link: "s" repeated from the first statement of main, through a counted
   loop and into a small function, each step followed by the global listing, the local
   listing and the position line; closing the input ends the session. */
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
