#pragma once
#include <string_view>

#include "platform/audio/AudioTypes.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Pitfray {

// Sounds of things in the arena, heard from where they stand: panned by their place on the
// screen through the main camera (centred without one), and quieter the farther they are from
// the listener (the hero), so a trap across the arena sits behind his own blows. Once the level
// has ended the arena goes quiet (its traps go on under the result screen, unheard) until the
// next level.
class SpatialSound {
 public:
  // How far to the sides the screen's edges pan: not fully, so nothing sounds in one ear only.
  static constexpr float PAN_WIDTH = 0.6f;
  // Full volume up to NEAR_DISTANCE from the listener, FARTHEST_VOLUME from FAR_DISTANCE on.
  static constexpr float NEAR_DISTANCE = 3.0f;
  static constexpr float FAR_DISTANCE = 14.0f;
  static constexpr float FARTHEST_VOLUME = 0.45f;

  // Followed until it is gone; null hears everything at full volume.
  static void SetListener(Engine::GameObject* listener);
  static void SetArenaQuiet(bool quiet);
  static bool arenaQuiet();

  static float PanAt(Engine::Vector3 worldPosition);
  static float VolumeAt(Engine::Vector3 worldPosition);
  // Nothing while the arena is quiet.
  static Engine::SoundHandle Play(std::string_view name, Engine::Vector3 worldPosition, float volume = 1.0f,
                                  float pitch = 1.0f);
};

}  // namespace Pitfray
