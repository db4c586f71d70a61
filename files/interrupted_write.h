#pragma once
// An interrupt (SIGINT, SIGTERM, SIGHUP) while files are being replaced:
// the temporary files go, and the process then ends by the signal that came,
// as it would have without this.
#include <signal.h>

#include <string>

// While one is alive, each of the three signals removes every temporary
// noted below and then ends the process by that signal; one ignored from
// the start (nohup, a background job) stays ignored. The earlier
// handlers come back when it ends. One at a time, made by the thread that
// writes: a signal that another thread takes is passed on to that one.
class InterruptCleanup {
 public:
  InterruptCleanup();
  ~InterruptCleanup();
  InterruptCleanup(const InterruptCleanup&) = delete;
  InterruptCleanup& operator=(const InterruptCleanup&) = delete;

 private:
  struct sigaction old_[3];
};

// Holds the three signals back in this thread while alive; one that comes
// meanwhile takes effect once it ends. Keeps steps that must not be cut in
// two (a file made and noted, a set of renames) whole.
class SignalsDeferred {
 public:
  SignalsDeferred();
  ~SignalsDeferred();
  SignalsDeferred(const SignalsDeferred&) = delete;
  SignalsDeferred& operator=(const SignalsDeferred&) = delete;

 private:
  sigset_t old_;
};

// The temporaries an interrupt removes. Called with the signals deferred, so
// that the handler never meets a half-made list or an unnoted file. False
// when the list is full: the caller must not keep such a file.
bool NoteTemporary(const std::string& path);
void ForgetTemporary(const std::string& path);

// Test hook: where FORMTOOL_TEST_PAUSE names `stage`, says "paused at STAGE"
// on standard error and waits, at most a few seconds, until one of the three
// signals comes, so that a test can interrupt a write at a known point.
// Nothing in normal runs.
void PauseForTests(const char* stage);
