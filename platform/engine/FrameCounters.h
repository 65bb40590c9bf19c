#pragma once
#include <chrono>
#include <cstdint>

namespace Engine {

// Running counts of work that is costly once and should happen ahead of play, for a frame log to
// tell what a slow frame was spent on. Main thread only; never reset.
struct FrameCounters {
  static inline uint64_t glyphsBaked = 0;   // glyph distance fields baked
  static inline uint64_t instantiated = 0;  // objects built from templates
  static inline uint64_t sceneLoads = 0;
  static inline uint64_t saves = 0;  // save games written

  // Set by a frame log: the renderer then adds what its CPU side took (gathering the scene, the
  // canvases and overlays, glyphs baked included) and its shader and target set-up, so the rest
  // of its time is the driver's.
  static inline bool timeRender = false;
  static inline int64_t renderGatherNs = 0;
  static inline int64_t renderSetupNs = 0;

  static int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace Engine
