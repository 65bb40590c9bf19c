#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/vars/Subscription.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Camera;
class Canvas;
class Transform;
}  // namespace Engine

namespace Pitfray {

class SimpleUITweener;

// Every rise of the run's coin counter sends a coin from where it was gathered (at the
// gatherer's feet) up to the counter on the HUD, which bumps as it arrives. The flying coins
// are a fixed set of images made by the assembly and reused; a rise while all are flying
// bumps the counter straight away.
class CoinFlight : public Engine::Component {
 public:
  Engine::Variable<int>* coins = nullptr;
  Engine::Transform* gatherer = nullptr;  // the player
  Engine::Canvas* canvas = nullptr;
  Engine::Camera* camera = nullptr;  // the main camera when not set
  Engine::Transform* counter = nullptr;
  SimpleUITweener* counterTweener = nullptr;
  std::string bumpAnim = "Bump";
  std::vector<Engine::Transform*> flyers;  // inactive until sent
  float flightSeconds = 0.5f;
  float arc = 160.0f;  // canvas units the path bows up by

  int flying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Flight {
    Engine::Vector3 from;
    float age = -1.0f;
  };
  void OnCoins(int value);
  void Bump();
  std::vector<Flight> _flights;
  Engine::Subscription _subscription;
  int _last = 0;
};

}  // namespace Pitfray
