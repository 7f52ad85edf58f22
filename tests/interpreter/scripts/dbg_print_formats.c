/* Each format of the debugger's print command on the same values: every base letter in
   lower and upper case, "n" and an unknown letter printing plainly, a bare count of 0,
   and a dump in binary. */
int v = 45;
short neg = -3;
unsigned char c = 200;
int t[3] = {5, 6, 7};

int main()
{
  v = 0;
  return 0;
}
