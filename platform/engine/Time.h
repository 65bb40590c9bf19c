#pragma once
#include <cstdint>

namespace Engine {

// Game time is integer units, never a sum of floats: 300000 units a second, so a headless
// 1/60 s frame is exactly 5000 (five 1/300 s ticks) and a 0.02 s physics step exactly 6000.
struct Clock {
  static constexpr int64_t kUnitsPerSecond = 300000;
  static constexpr int64_t kUnitsPerTick = 1000;
  static constexpr int64_t kHeadlessFrameUnits = 5000;
  static constexpr int64_t kFixedStepUnits = 6000;
  static constexpr int64_t kMaxFrameUnits = kUnitsPerSecond / 3;

  // The longest span FromSeconds gives (about 487,000 years): far beyond any game, and small enough
  // that adding it to any clock reading cannot overflow.
  static constexpr int64_t kMaxSpanUnits = INT64_MAX / 4;

  static constexpr double ToSeconds(int64_t units) { return static_cast<double>(units) / kUnitsPerSecond; }
  // Rounded to the nearest unit and held within +-kMaxSpanUnits; NaN gives 0.
  static int64_t FromSeconds(double seconds);

  int64_t frameCount = 0;
  int64_t time = 0;            // scaled game time of the current frame
  int64_t deltaTime = 0;       // scaled delta of the current frame
  int64_t unscaledTime = 0;
  int64_t unscaledDelta = 0;
  int64_t realtime = 0;        // real time since start-up (simulated in headless runs)
  int64_t fixedTime = 0;
  int64_t fixedAccumulator = 0;
  float timeScale = 1.0f;
  bool inFixedStep = false;
  // What presentation (poses, particles, the camera) advances by: the delta, or 0 while a
  // presentation freeze (a hit pause) runs. Game time and physics never stop for it.
  int64_t presentationDelta = 0;
  int64_t presentationFrozenUntil = -1;  // real time; frames that begin up to then are frozen
};

// Read access for game code; all values come from the current world's clock.
class Time {
 public:
  static float deltaTime();        // the fixed step inside FixedUpdate, as the engine does
  static float fixedDeltaTime();
  static float time();             // fixed time inside FixedUpdate
  static float unscaledDeltaTime();
  // deltaTime, or 0 in a frame held by a presentation freeze (World::FreezePresentation).
  static float presentationDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double timeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static int64_t timeUnits();
};

}  // namespace Engine
