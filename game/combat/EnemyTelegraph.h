#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class LineRenderer;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Pitfray {

class Enemy;

// Warns of an enemy's blow for exactly its wind-up, from the attack's start to its hit moment
// (the enemy's attack hit delay), on the game clock: a marker on the floor where the blow lands,
// filling as the moment nears, and an aim line from where a shot leaves to the target. It only
// reads the enemy, and names itself to it to be woken: the attack itself is the enemy's.
class EnemyTelegraph : public Engine::Component {
 public:
  Enemy* enemy = nullptr;
  // The floor marker: its ring shows the reach, its fill grows from nothing to the ring.
  Engine::Transform* marker = nullptr;
  Engine::Transform* markerFill = nullptr;
  // The aim line runs from `aimFrom` to the target's position raised by `aimHeight`.
  Engine::LineRenderer* aimLine = nullptr;
  Engine::Transform* aimFrom = nullptr;
  float aimHeight = 1.0f;

  // How far into the wind-up it is, 0 to 1; negative while no wind-up runs.
  float windUp() const { return _showing ? _progress : -1.0f; }
  // Its enemy's attack began. Between attacks the telegraph has nothing to do and lies idle, out
  // of the frame's walk, until this wakes it.
  void OnAttackStart();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool show);
  Engine::Vector3 _fillScale;
  float _elapsed = 0.0f;
  float _progress = 0.0f;
  bool _attacking = false;
  bool _showing = true;
};

}  // namespace Pitfray
