#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/vars/SharedList.h"

namespace Pitfray {

// Where enemies appear: one of the level's spawn positions, drawn independently every time.
class EnemySpawnPositionSystem : public Engine::Component {
 public:
  Engine::SharedList<Engine::Vector3>* spawnLocations = nullptr;

  // The origin when the level has no spawn positions (content refuses such a level).
  Engine::Vector3 GetRandomSpawnPosition() const;
};

}  // namespace Pitfray
