#pragma once

namespace Engine {

// SIGTERM and SIGINT ask the run loop to quit between frames, so the game saves on its way out.
// A frame that does not end within the grace period after the signal (a runaway frame) is not
// waited for: the signal then takes its default course and ends the process. The save survives
// that as it survives any kill, since each save is one commit.
class TerminationSignal {
 public:
  static void Install(unsigned graceSeconds = 5);
  // True once a termination signal arrived.
  static bool Requested();
  // The loop has ended: the quit that follows may take its time.
  static void Disarm();
};

}  // namespace Engine
