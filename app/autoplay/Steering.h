#pragma once
#include <vector>

#include "app/autoplay/PointerIntent.h"
#include "platform/engine/Math.h"

namespace Pitfray {

class Enemy;
class Hazards;
struct Arena;

// How the bot moves its player: walking to a place around what is in the way, and, in a fight,
// the heading that keeps it farthest from harm.
class Steering {
 public:
  // The walking speed the bot assumes until it has seen one.
  static constexpr float kDefaultSpeed = 5.0f;

  // A new level, with the player at `start`.
  void Reset(Engine::Vector3 start);
  // A steer toward `target` around the reach of traps in the way, side-stepping when blocked;
  // a release once within `arriveRadius`. `held`: the joystick is being dragged.
  PointerIntent WalkTo(Engine::Vector3 player, Engine::Vector3 target, float arriveRadius,
                       const Hazards& hazards, bool held, float dt);
  // Picks, among sixteen headings and standing still, the one whose position a moment ahead is
  // farthest from harm: inside an enemy's reach is costly, walls and standing traps cost, and
  // when `engage`, closing in on the nearest enemy is rewarded, the more the higher
  // `aggression`.
  Engine::Vector3 Heading(const Engine::Vector3& player, const std::vector<Enemy*>& enemies,
                          const Arena& arena, const Hazards& hazards, float throwRange, bool engage,
                          float aggression);

 private:
  // Progress watch, to side-step what blocks the way.
  Engine::Vector3 _lastPosition;
  float _stuckTime = 0.0f;
  float _sidestepTime = 0.0f;
  float _sidestepSign = 1.0f;
  Engine::Vector3 _lastSteer;
};

}  // namespace Pitfray
