/* The debugger's memory dump ("p name\count" and a base letter) shows the elements of the
   object and stops at its end, however many were asked: a 10-byte array shows 10 elements,
   an int array its 3, a scalar itself once. */
char nom[10] = "abc";
int t[3] = {1, 2, 3};
double d = 2.5;

int main()
{
  nom[0] = 'x';
  return 0;
}
