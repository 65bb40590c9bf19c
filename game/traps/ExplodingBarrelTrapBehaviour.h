#pragma once
#include <string>

#include "game/traps/ExplodingBarrel.h"
#include "game/traps/IBuildPointTrap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Engine {
class Animator;
class Collider;
class GameObject;
}  // namespace Engine

namespace Pitfray {

class TrapBuildPointSystem;
struct ExplodingBarrelTrapGameSettings;

// The base of the barrel trap: holds one barrel at a time and, a cooldown after each explosion,
// plays the spawn animation whose states bring the next one.
//
// Built from a point where the hero stands, its barrel would be set off by his own circling
// weapons a moment later. So its barrels ignore the weapons he holds until he has left that
// point once; thrown weapons, enemies and fire count from the start.
class ExplodingBarrelTrapBehaviour : public Engine::Component, public IBuildPointTrap {
 public:
  ExplodingBarrelTrapGameSettings* enemySettings = nullptr;  // not read by the base
  // Its record sets the respawn cooldown.
  ExplodingBarrelTrapGameSettings* playerSettings = nullptr;
  Engine::Template<ExplodingBarrel> barrelTemplate;
  std::string spawnAnim = "Spawn";
  Engine::GameObject* visualBarrel = nullptr;
  Engine::Animator* trapAnimator = nullptr;
  Engine::Collider* holeCollider = nullptr;

  void OnBarrelDeath();
  void TriggerNewBarrelAnimation();
  void EnableBarrelVisual();
  void SpawnNewBarrel();
  void OnBuiltOnPoint(const TrapBuildPointSystem& points, int index) override;
  // False from the build until the hero has stepped off its build point.
  bool armedAgainstHeldWeapons() const { return _armedAgainstHeldWeapons; }

  bool needNewBarrel() const { return _needNewBarrel; }
  float timeToNextBarrel() const { return _timeToNextBarrel; }
  ExplodingBarrel* spawnedBarrel() const { return _spawnedBarrel.get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool _needNewBarrel = false;
  Engine::Ref<ExplodingBarrel> _spawnedBarrel;
  float _timeToNextBarrel = 0.0f;
  bool _armedAgainstHeldWeapons = true;
  Engine::Ref<const TrapBuildPointSystem> _buildPoints;
  int _buildPointIndex = -1;
};

}  // namespace Pitfray
