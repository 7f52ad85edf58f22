/* A break point placed at the prompt while native code of a recursion waits on several
   levels: the calls the waiting levels make next stop there. */
#include <stdio.h>
int feuilles;

int feuille(int n)
{
  feuilles = feuilles + n;
  return n;
}

int autre(int n)
{
  return n;
}

int monte(int n, int x)
{
  if (n == 0) {
    if (x) return feuille(1);
    return autre(1);
  }
  return monte(n - 1, 0) + monte(n - 1, 1);
}

int main()
{
  printf("%d\n", monte(6, 0));
  printf("%d\n", feuilles);
  return 0;
}
