#pragma once
#include <cstdint>

namespace Pitfray {

// The game clock of a level: frame delta, physics step and seconds since the level was created.
// One per process; the level set-up restarts it and advances it once per frame.
//
// CurrentTime is derived from an integer count of engine time units, so it equals the sum of the
// frame deltas exactly instead of drifting like a running float sum. A value written into
// CurrentTime from outside (a test placing the clock) becomes the base the next Advance adds to.
class TimeSystem {
 public:
  static float DeltaTime;
  static float FixedDeltaTime;
  static float CurrentTime;

  // Level creation: the physics step is taken from the engine and the clock goes back to 0.
  static void Restart();
  // Once per frame: DeltaTime becomes the engine's scaled frame delta and is added to CurrentTime.
  static void Advance();

 private:
  static int64_t _elapsedUnits;
  static float _publishedTime;  // CurrentTime as Advance or Restart last wrote it
};

}  // namespace Pitfray
