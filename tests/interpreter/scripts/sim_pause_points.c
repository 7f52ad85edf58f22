/* Pause points of a step session: declarations of plain variables run without a pause,
   stepping into a function echoes its parameters and braces and lists each parameter on
   its header line, an if pauses after its condition, "S" steps over the calls of an if
   condition and of a return expression, and "r" gives the caller the value typed. */
unsigned char porta, ddra;
int b;
int carre(int x)
{
  int y = x * x;
  return y;
}
int fact(int n)
{
  if (n <= carre(1)) return 1;
  return n * fact(n - 1);
}
int somme(void)
{
  return b + carre(1);
}
void main(void){
  int i=0;
  ddra=255;
  i = carre(2);
  if (i == 4)
    porta = 1;
  i = fact(3);
  b = somme();
  b = carre(5);
  porta = b;
}
