/*
 * Checks in child processes, whose end can be observed, that SIGTERM only records a request while
 * the loop still responds, and that it kills a process whose frame outlasts the grace given to
 * Install.
 */
#include "platform/engine/TerminationSignal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

TEST(TerminationSignalTest, ASignalBetweenFramesAsksToQuit) {
  EXPECT_EXIT(
      {
        Engine::TerminationSignal::Install(1);
        raise(SIGTERM);
        if (!Engine::TerminationSignal::Requested()) _exit(3);
        Engine::TerminationSignal::Disarm();
        sleep(2);  // past the grace: nothing ends the process once the loop has ended
        _exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(TerminationSignalTest, AFrameThatDoesNotEndIsEndedByTheSignal) {
  EXPECT_EXIT(
      {
        Engine::TerminationSignal::Install(1);
        raise(SIGTERM);
        volatile unsigned long spin = 0;
        while (true) spin = spin + 1;
      },
      testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
