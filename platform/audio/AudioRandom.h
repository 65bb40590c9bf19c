#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

// The audio's own generator (xorshift32 behind a splitmix seed). Sound synthesis and pitch
// variation draw from it so they never move the game's seeded generator.
class AudioRandom {
 public:
  explicit AudioRandom(uint64_t seed = 0xA0D10) { Seed(seed); }
  void Seed(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    _state = static_cast<uint32_t>(z ^ (z >> 31));
    if (_state == 0) _state = 0x6d2b79f5u;
  }
  uint32_t Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
  }
  // [-1, 1)
  float Bipolar() { return static_cast<float>(static_cast<int32_t>(Next())) * (1.0f / 2147483648.0f); }
  // [0, 1)
  float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

  // A stable seed for a name (FNV-1a), so a sound renders the same whatever the load order.
  static uint64_t SeedOf(std::string_view name) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    return h;
  }

 private:
  uint32_t _state;
};

}  // namespace Engine
