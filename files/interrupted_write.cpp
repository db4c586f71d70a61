#include "files/interrupted_write.h"

#include <limits.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Far more than a sheet's files; a name the system takes fits PATH_MAX.
constexpr std::size_t kMostTemporaries = 64;

// Plain arrays: the handler reads them without calling anything unsafe.
char temporaries[kMostTemporaries][PATH_MAX];
volatile sig_atomic_t noted[kMostTemporaries];
pthread_t writer;

sigset_t TheSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

// Only async-signal-safe calls. The writer's thread alone may remove files:
// there the handler runs only between the deferred steps, never inside one.
extern "C" void RemoveTemporariesAndEnd(int signal) {
  if (!pthread_equal(pthread_self(), writer)) {
    pthread_kill(writer, signal);
    return;
  }
  for (std::size_t i = 0; i < kMostTemporaries; ++i)
    if (noted[i] != 0) unlink(temporaries[i]);
  struct sigaction plain = {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal, &plain, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the signal ends the process
}

}  // namespace

InterruptCleanup::InterruptCleanup() {
  writer = pthread_self();
  struct sigaction action = {};
  action.sa_handler = RemoveTemporariesAndEnd;
  action.sa_mask = TheSignals();
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &old_[i]);
    // A signal ignored from the start (nohup, a background job) stays ignored.
    if (old_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
}

InterruptCleanup::~InterruptCleanup() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &old_[i], nullptr);
}

SignalsDeferred::SignalsDeferred() {
  const sigset_t set = TheSignals();
  pthread_sigmask(SIG_BLOCK, &set, &old_);
}

SignalsDeferred::~SignalsDeferred() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

bool NoteTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return false;
  for (std::size_t i = 0; i < kMostTemporaries; ++i) {
    if (noted[i] != 0) continue;
    std::memcpy(temporaries[i], path.c_str(), path.size() + 1);
    noted[i] = 1;
    return true;
  }
  return false;
}

void ForgetTemporary(const std::string& path) {
  for (std::size_t i = 0; i < kMostTemporaries; ++i)
    if (noted[i] != 0 && path == temporaries[i]) noted[i] = 0;
}

void PauseForTests(const char* stage) {
  const char* wanted = std::getenv("FORMTOOL_TEST_PAUSE");
  if (wanted == nullptr || std::string_view(wanted) != stage) return;
  const std::string line = std::string("paused at ") + stage + "\n";
  [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
  // A signal not held back ends the process in the sleep; a deferred one
  // waits as pending, and the step goes on once it is there.
  const struct timespec tick = {0, 1000000};
  for (int ticks = 0; ticks < 5000; ++ticks) {
    sigset_t pending;
    sigpending(&pending);
    for (int signal : kSignals)
      if (sigismember(&pending, signal)) return;
    nanosleep(&tick, nullptr);
  }
}
