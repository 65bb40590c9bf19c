#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

// Turns game-frame durations into whole sample frames without drift: the fraction left over
// from one frame carries to the next, so sixty frames of 1/60 s are exactly one second.
class FrameClock {
 public:
  size_t Advance(double seconds) {
    if (!(seconds > 0)) return 0;
    _carry += seconds * _rate;
    // A frame duration is rarely exact in binary: a remainder within a millionth of a sample of
    // a whole number is rounding, not time owed, and is dropped so it cannot pile up.
    double whole = static_cast<double>(static_cast<uint64_t>(_carry + 1e-6));
    _carry -= whole;
    if (_carry < 1e-6) _carry = 0;
    _total += static_cast<uint64_t>(whole);
    return static_cast<size_t>(whole);
  }
  uint64_t total() const { return _total; }

  explicit FrameClock(double rate) : _rate(rate) {}

 private:
  double _rate;
  double _carry = 0;
  uint64_t _total = 0;
};

}  // namespace Engine
