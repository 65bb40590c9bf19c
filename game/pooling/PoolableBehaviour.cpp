#include "game/pooling/PoolableBehaviour.h"

#include <string>

#include "framework/logging/DevLog.h"
#include "game/pooling/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Tintmarch::Helpers::Pooling {

void PoolableBehaviour::Activate() {
  gameObject().SetActive(true);
}

void PoolableBehaviour::Deactivate() {
  if (_poolOfOrigin) {
    // The pool may be the last owner of itself through this instance: keep it alive meanwhile.
    std::shared_ptr<ObjectPool> pool = _poolOfOrigin;
    pool->ReturnObject(*this);
    return;
  }
  Korvelsoft::DevLog::LogWarning(
      this, LOG_TAG,
      "Pool of origin was not set for " + gameObject().name() + ". Destroying object instead.");
  Engine::Destroy(gameObject());
}

}  // namespace Tintmarch::Helpers::Pooling
