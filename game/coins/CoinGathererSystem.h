#pragma once
#include <vector>

#include "game/shared/LevelEndData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/GameEventOf.h"

namespace Engine {
class Transform;
}

namespace Pitfray {

class CoinScript;

// Keeps track of the level's dropped coins: at a wave end the loose ones are pulled to the
// player, at the level's end the ones still registered are credited on the spot.
class CoinGathererSystem : public Engine::Component {
 public:
  static CoinGathererSystem* instance;

  Engine::Transform* playerTransform = nullptr;
  Engine::GameEvent* waveEndEvent = nullptr;
  Engine::GameEventOf<LevelEndData>* gameEndEvent = nullptr;

  void RegisterCoin(CoinScript& coin);
  void OnWaveEnd();
  void OnGameEnd();

  size_t registeredCount() const { return _coinsSpawned.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Pooled coins come back: one coin may be listed more than once, so each step checks whether
  // it was already credited.
  std::vector<Engine::Ref<CoinScript>> _coinsSpawned;
};

}  // namespace Pitfray
