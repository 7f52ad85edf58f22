// The large-stack thread and the stack guard.
#include "exec/bigstack.h"

#include <pthread.h>
#include <signal.h>

#include <cstdint>
#include <initializer_list>

namespace {

constexpr std::size_t kStackSize = 1024u << 20;  // reserved address space; pages come on use

thread_local std::uintptr_t stackLow = 0;  // lowest usable address of this thread's stack

void noteStackBounds() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* base = nullptr;
  std::size_t size = 0;
  if (pthread_attr_getstack(&attr, &base, &size) == 0 && base) stackLow = reinterpret_cast<std::uintptr_t>(base);
  pthread_attr_destroy(&attr);
}

struct Job {
  int (*routine)(int, char**);
  int argc;
  char** argv;
  int result;
  sigset_t mask;  // the signal mask of the starting thread
};

// The signals a user or another process sends: they must reach the interpreting thread,
// so that an interrupt ends a blocked read of a debugger command there.
sigset_t asyncSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM}) sigaddset(&set, s);
  return set;
}

void* runJob(void* p) {
  auto* job = static_cast<Job*>(p);
  pthread_sigmask(SIG_SETMASK, &job->mask, nullptr);
  noteStackBounds();
  job->result = job->routine(job->argc, job->argv);
  return nullptr;
}

}  // namespace

int G__runonlargestack(int (*routine)(int, char**), int argc, char** argv) {
  Job job{routine, argc, argv, 0, {}};
  pthread_attr_t attr;
  pthread_t thread;
  if (pthread_attr_init(&attr) == 0) {
    // The waiting thread takes none of the sent signals: they go to the interpreting one.
    const sigset_t blocked = asyncSignals();
    pthread_sigmask(SIG_BLOCK, &blocked, &job.mask);
    const bool sized = pthread_attr_setstacksize(&attr, kStackSize) == 0;
    const bool made = sized && pthread_create(&thread, &attr, runJob, &job) == 0;
    pthread_attr_destroy(&attr);
    if (made) {
      pthread_join(thread, nullptr);
      pthread_sigmask(SIG_SETMASK, &job.mask, nullptr);
      return job.result;
    }
    pthread_sigmask(SIG_SETMASK, &job.mask, nullptr);
  }
  noteStackBounds();
  return routine(argc, argv);
}

std::size_t G__stackleft() {
  if (!stackLow) noteStackBounds();
  if (!stackLow) return static_cast<std::size_t>(-1);
  volatile char here = 0;
  const auto at = reinterpret_cast<std::uintptr_t>(&here);
  return at > stackLow ? at - stackLow : 0;
}
