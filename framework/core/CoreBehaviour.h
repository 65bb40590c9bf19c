#pragma once
#include "framework/core/Core.h"
#include "platform/engine/Component.h"

namespace Korvelsoft {

// The framework's entry point, placed in the application's first scene: starts the Core asset
// when created and forwards the engine's frame, pause and quit callbacks to it.
class CoreBehaviour : public Engine::Component {
 public:
  Core* core = nullptr;

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // Set once this component has handed its Core the start-up; only then does it forward.
  bool _forwarding = false;
};

}  // namespace Korvelsoft
