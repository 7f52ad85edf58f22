// The C++ names of the C headers give the C library's declarations.
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <cctype>
#include <climits>
#include <iostream>
using namespace std;
int main() {
  char mot[20];
  strcpy(mot, "bonjour");
  mot[0] = (char)toupper(mot[0]);
  cout << sqrt(16.0) << " " << pow(2.0, 10) << " " << strlen(mot) << " " << mot << endl;
  cout << abs(-3) << " " << atoi("42") << " " << INT_MAX << " " << (isdigit('7') != 0) << endl;
  printf("%5.2f|%s\n", floor(2.75), strchr(mot, 'j'));
  time_t t = time(0);
  cout << (t > 0) << endl;
  return 0;
}
