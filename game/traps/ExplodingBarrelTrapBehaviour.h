#pragma once
#include <string>

#include "game/traps/ExplodingBarrel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Engine {
class Animator;
class Collider;
class GameObject;
}  // namespace Engine

namespace Pitfray {

struct ExplodingBarrelTrapGameSettings;

// The base of the barrel trap: holds one barrel at a time and, a cooldown after each explosion,
// plays the spawn animation whose states bring the next one.
class ExplodingBarrelTrapBehaviour : public Engine::Component {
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
};

}  // namespace Pitfray
