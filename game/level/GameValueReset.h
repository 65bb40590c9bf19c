#pragma once
#include "platform/engine/Component.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

// Zeroes the per-level shared variables when a level is created. They outlive scenes, so every
// level would otherwise start from the last one's values.
class GameValueReset : public Engine::Component {
 public:
  Engine::Variable<int>* totalEnemies = nullptr;
  Engine::Variable<int>* trapsBuiltCounter = nullptr;
  Engine::Variable<int>* coinGainThisRun = nullptr;
  Engine::Variable<bool>* hasSetMinimumTraps = nullptr;
  Engine::Variable<bool>* waveStarted = nullptr;

 protected:
  void Awake() override;
};

}  // namespace Pitfray
