/*
 * Turns the time since the previous play into a semitone step, and the step into a pitch ratio.
 */
#include "game/audio/RisingPitchRun.h"

#include <algorithm>
#include <cmath>

namespace Pitfray {

float RisingPitchRun::Next(double now) {
  const bool inRun = now >= _last && now - _last <= window;
  _step = inRun ? std::min(_step + 1, std::max(maxSteps, 0)) : 0;
  _last = now;
  // Twelve semitones double the pitch: step 0 gives 1, step 12 gives 2.
  return std::exp2(static_cast<float>(_step) / 12.0f);
}

}  // namespace Pitfray
