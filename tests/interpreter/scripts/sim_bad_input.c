/* Bad debugger input leaves the session paused and usable: an over-long line is refused
   whole (its tail never runs as a command), a block with a syntax error is reported and
   undone, unknown commands and a line starting with the byte 0xFF are reported, an open
   block is abandoned with "@", and a line ending in CR LF is read as the command. */
int compteur;

int main()
{
  compteur = 1;
  compteur = 2;
  return 0;
}
