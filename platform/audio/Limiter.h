#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

// The master bus's peak limiter: a short look-ahead so the gain is already down when a peak
// arrives, then a slow release. No output sample exceeds the threshold (a final clamp catches
// rounding); below the threshold it passes the signal untouched, only delayed.
class Limiter {
 public:
  static constexpr size_t kLookahead = 96;  // frames (2 ms)
  static constexpr size_t kDelay = kLookahead - 1;

  explicit Limiter(float thresholdDb = -1.0f, float releaseSeconds = 0.08f);
  // Interleaved stereo, in place.
  void Process(float* samples, size_t frames);
  float threshold() const { return _threshold; }
  // The gain applied to the last frame (1 when idle).
  float gain() const { return _lastGain; }

 private:
  float _threshold;
  float _release;  // per-frame recovery coefficient
  float _held = 1.0f;
  float _lastGain = 1.0f;
  std::array<float, kDelay * 2> _delay{};
  size_t _delayPos = 0;
  // Sliding minimum of the held gain over the look-ahead (a monotonic queue in a ring).
  std::array<float, kLookahead + 1> _minValue{};
  std::array<uint64_t, kLookahead + 1> _minIndex{};
  size_t _minHead = 0, _minCount = 0;
  // Moving average of that minimum over the look-ahead: a ramp instead of a step.
  std::array<float, kLookahead> _average{};
  size_t _averagePos = 0;
  double _averageSum = static_cast<double>(kLookahead);
  uint64_t _frame = 0;
};

}  // namespace Engine
