/*
 * Turns the first SIGTERM or SIGINT into a flag to be polled and starts an alarm that ends the
 * process if it outlasts the grace period.
 */
#include "platform/engine/TerminationSignal.h"

#include <signal.h>
#include <unistd.h>

namespace Engine {
namespace {

volatile sig_atomic_t g_signal = 0;  // the termination signal received, 0 before one
unsigned g_grace = 5;

void OnTermination(int signal) {
  if (g_signal != 0) {
    // A second signal: no more waiting.
    ::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  g_signal = signal;
  alarm(g_grace);
}

void OnGraceOver(int) {
  // Dies by the signal that came first, so the exit status names it.
  const int signal = g_signal != 0 ? g_signal : SIGTERM;
  ::signal(signal, SIG_DFL);
  raise(signal);
}

}  // namespace

void TerminationSignal::Install(unsigned graceSeconds) {
  g_signal = 0;
  // alarm(0) would cancel instead of firing, so zero becomes one second.
  g_grace = graceSeconds > 0 ? graceSeconds : 1;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnTermination;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  action.sa_handler = OnGraceOver;
  sigaction(SIGALRM, &action, nullptr);
}

bool TerminationSignal::Requested() {
  return g_signal != 0;
}

void TerminationSignal::Disarm() {
  alarm(0);
}

}  // namespace Engine
