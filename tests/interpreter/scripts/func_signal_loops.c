/* A handler of the script runs while a loop that calls no library function waits for the
   variable it sets: the loop takes the signal at its head, compiled or interpreted, with
   a call in its body, with a statement alone, or with none. */
#include <stdio.h>
#include <stdlib.h>
#include <signal.h>

volatile int got;

int work(int x) { return (x * 3 + 1) & 1023; }

void on_usr1(int number) {
  got++;
  signal(SIGUSR1, on_usr1);
}

int main() {
  int v = 0;
  signal(SIGUSR1, on_usr1);
  /* a helper sends SIGUSR1 every 20 ms until it finds its stop file; removing that file is
     the last thing it does, after its last signal */
  system("rm -f /tmp/tavrin_sigstop_$PPID;"
         " (while [ ! -e /tmp/tavrin_sigstop_$PPID ] && kill -USR1 $PPID 2>/dev/null;"
         " do sleep 0.02; done; rm -f /tmp/tavrin_sigstop_$PPID) >/dev/null 2>&1 </dev/null &");
  while (got < 3) { v = work(v); }
  printf("call %d\n", got >= 3);
  got = 0;
  while (got < 3) { v = (v * 5 + 3) & 1023; }
  printf("statement %d\n", got >= 3);
  got = 0;
  while (got < 3) ;
  printf("empty %d\n", got >= 3);
  /* stop the helper and wait, however long it takes, until it has removed its stop file:
     no signal can follow, and one arriving after the run has put back the default handling
     would kill the process */
  signal(SIGUSR1, SIG_IGN);
  system("touch /tmp/tavrin_sigstop_$PPID;"
         " while [ -e /tmp/tavrin_sigstop_$PPID ]; do sleep 0.01; done");
  return 0;
}
