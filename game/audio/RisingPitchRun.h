#pragma once

namespace Pitfray {

// A quick run of the same sound climbs: each play within `window` seconds of the last is a
// semitone above it, up to `maxSteps`; a pause starts the run again at the bottom.
class RisingPitchRun {
 public:
  float window = 0.6f;
  int maxSteps = 12;

  // The pitch ratio for a play at `now` (seconds on any clock that only goes forward).
  float Next(double now);
  int step() const { return _step; }

 private:
  int _step = 0;
  double _last = -1.0e9;
};

}  // namespace Pitfray
