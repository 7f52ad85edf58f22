// The interpreter's fault guard against what a script does with signal(): a real fault
// still ends the process with the French report, whatever the script asked.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "exec/scriptutil.h"
#include "frontend/signals.h"
#include "frontend/state.h"
#include "exec/functable.h"

namespace {

void scriptSignal(int number, long handler) {
  auto args = std::make_unique<G__param>();
  args->paran = 2;
  args->para[0] = G__makeint('i', number);
  args->para[1] = G__makeint('i', handler);
  G__value result;
  G__scriptsignal(&result, args.get());
}

#if !defined(__SANITIZE_ADDRESS__)
// Faults for real, as a wild access in the interpreter itself would.
void fault(int number) {
  if (number == SIGFPE) {
    volatile int zero = 0;
    volatile int n = 100 / zero;
    (void)n;
  } else {
    *reinterpret_cast<volatile int*>(static_cast<long>(number)) = 1;
  }
}

TEST(FaultGuard, ScriptIgnoringAFaultDoesNotRemoveTheGuard) {
  for (int number : {SIGSEGV, SIGBUS, SIGFPE}) {
    EXPECT_EXIT(
        {
          G__errstream = stderr;
          G__installsignalhandlers();
          scriptSignal(number, 1);  // SIG_IGN
          fault(number);
        },
        ::testing::ExitedWithCode(1), number == SIGFPE ? "Erreur: Exception en virgule flottante" : "Erreur de segmentation mémoire")
        << number;
  }
}
#endif

TEST(FaultGuard, RaisedFaultSignalsFollowTheScriptsChoice) {
  G__errstream = stderr;
  G__installsignalhandlers();
  struct sigaction before {};
  sigaction(SIGSEGV, nullptr, &before);
  scriptSignal(SIGSEGV, 1);
  scriptSignal(SIGBUS, 1);
  // A signal sent to the program is ignored as the script asked; the guard stays.
  EXPECT_EQ(raise(SIGSEGV), 0);
  EXPECT_EQ(raise(SIGBUS), 0);
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
  EXPECT_TRUE(after.sa_flags & SA_SIGINFO);
  scriptSignal(SIGSEGV, 0);
  scriptSignal(SIGBUS, 0);
  signal(SIGSEGV, SIG_DFL);
  signal(SIGBUS, SIG_DFL);
  signal(SIGFPE, SIG_DFL);
}

}  // namespace
