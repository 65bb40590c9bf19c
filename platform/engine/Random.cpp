/*
 * Expands a 64-bit seed into a stream of 32-bit draws and shapes them into floats, ints and
 * points. The distributions all draw through NextUInt, so adding or removing one call shifts every
 * later result for that seed. Random forwards to one generator, created on first use, whose state
 * is shared by all its callers.
 */
#include "platform/engine/Random.h"

namespace Engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  _s[0] = static_cast<uint32_t>(a);
  _s[1] = static_cast<uint32_t>(a >> 32);
  _s[2] = static_cast<uint32_t>(b);
  _s[3] = static_cast<uint32_t>(b >> 32);
  // The xors and rotations map an all-zero state to itself, so one bit is set to get the stream
  // moving.
  if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
  uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

float RandomGenerator::Value() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable and exact in a float.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomGenerator::Range(int min, int max) {
  // An empty range returns without consuming a draw, and keeps span from being zero in the modulo
  // below.
  if (min == max) return min;
  bool swapped = max < min;
  int64_t lo = swapped ? max : min, hi = swapped ? min : max;
  uint64_t span = static_cast<uint64_t>(hi - lo);
  // Lemire's multiply-shift with rejection: unbiased for every span.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, the surplus that would favour some results: for span 10 it is 6, so
    // six of the 2^32 draws are repeated.
    uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  int64_t offset = static_cast<int64_t>(m >> 32);
  // Swapped bounds count down from hi: Range(5, 2) has offsets 0 to 2 and gives 5, 4 or 3.
  return static_cast<int>(swapped ? hi - offset : lo + offset);
}

Vector2 RandomGenerator::InsideUnitCircle() {
  for (;;) {
    float x = Value() * 2.0f - 1.0f, y = Value() * 2.0f - 1.0f;
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Vector3 RandomGenerator::InsideUnitSphere() {
  for (;;) {
    Vector3 v(Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f);
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 RandomGenerator::OnUnitSphere() {
  for (;;) {
    Vector3 v = InsideUnitSphere();
    // Very short vectors are redrawn, which also stays clear of the length at which normalized()
    // returns zero.
    if (v.sqrMagnitude() > 1e-6f) return v.normalized();
  }
}

RandomGenerator& Random::generator() {
  static RandomGenerator g;
  return g;
}
void Random::InitState(uint64_t seed) { generator().Seed(seed); }
float Random::value() { return generator().Value(); }
float Random::Range(float min, float max) { return generator().Range(min, max); }
int Random::Range(int min, int max) { return generator().Range(min, max); }
Vector2 Random::insideUnitCircle() { return generator().InsideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return generator().InsideUnitSphere(); }
Vector3 Random::onUnitSphere() { return generator().OnUnitSphere(); }

}  // namespace Engine
