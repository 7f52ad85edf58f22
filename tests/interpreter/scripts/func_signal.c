/* A handler of the script installed with signal runs once when the signal comes; the
   value 1 ignores a signal; an unknown number is refused. */
#include <stdio.h>
#include <signal.h>

int caught = 0;

void on_signal(int number) {
  caught = caught + 1;
  printf("handler: signal %d\n", number);
}

int main() {
  signal(SIGUSR1, on_signal);
  raise(SIGUSR1);
  printf("caught %d\n", caught);
  signal(SIGUSR2, on_signal);
  raise(SIGUSR2);
  signal(SIGUSR2, SIG_IGN);
  raise(SIGUSR2);
  printf("caught %d\n", caught);
  signal(99, on_signal);
  printf("not reached\n");
  return 0;
}
