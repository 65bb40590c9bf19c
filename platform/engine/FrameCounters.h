#pragma once
#include <cstdint>

namespace Engine {

// Running counts of work that is costly once and should happen ahead of play, for a frame log to
// tell what a slow frame was spent on. Main thread only; never reset.
struct FrameCounters {
  static inline uint64_t glyphsBaked = 0;   // glyph distance fields baked
  static inline uint64_t instantiated = 0;  // objects built from templates
  static inline uint64_t sceneLoads = 0;
  static inline uint64_t saves = 0;  // save games written
};

}  // namespace Engine
