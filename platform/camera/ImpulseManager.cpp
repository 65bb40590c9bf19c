/*
 * Holds the running shakes and adds them into one camera offset for a given time. Add stores the
 * start time and a random phase, and Displacement derives everything else from the time elapsed.
 */
#include "platform/camera/ImpulseManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace Engine {

ImpulseManager::ImpulseManager() : _pattern(0x5A4E1ull) {
  _impulses.reserve(16);
}

void ImpulseManager::Add(const ImpulseDefinition& shape, Vector3 position, Vector3 velocity, int64_t now) {
  Impulse i;
  i.shape = shape;
  i.position = position;
  i.velocity = velocity;
  i.start = now;
  i.phase = _pattern.Range(0.0f, 2 * Mathf::PI);
  _impulses.push_back(i);
}

Vector3 ImpulseManager::Displacement(int64_t now) {
  Vector3 sum;
  // One pass both sums and prunes: returning true drops the impulse.
  std::erase_if(_impulses, [&](const Impulse& i) {
    const double t = Clock::ToSeconds(now - i.start);
    const ImpulseDefinition& s = i.shape;
    // This test also guards the division by `decay` below, which a decay of 0 never reaches.
    if (t >= static_cast<double>(s.duration) + s.decay) return true;
    if (t < 0) return false;
    double envelope = 1;
    if (t > s.duration) {
      // With duration 0.2 and decay 0.3, t = 0.35 gives u = 0.5 and a quarter of full strength.
      double u = 1 - (t - s.duration) / s.decay;
      envelope = u * u;
    }
    // Starts from rest; a slow wobble of the swing keeps two shakes from looking alike.
    const double w = 2 * 3.14159265358979323846 * s.frequency * t;
    const double wave = std::sin(w) * (0.8 + 0.2 * std::sin(2.13 * w + i.phase));
    sum += i.velocity * static_cast<float>(s.amplitude * envelope * wave);
    return false;
  });
  return sum;
}

}  // namespace Engine
