#include "game/pooling/ObjectPool.h"

#include <stdexcept>

#include "game/pooling/PoolableBehaviour.h"
#include "platform/engine/World.h"

namespace Tintmarch::Helpers::Pooling {

PoolableBehaviour* ObjectPool::GetOrCreateObject() {
  // Instances destroyed while they waited are gone for good; they are dropped, not handed out.
  while (!_availableObjects.empty() && !_availableObjects.front()) _availableObjects.pop_front();
  if (_availableObjects.empty()) {
    if (!CreateObject()) return nullptr;
  }
  PoolableBehaviour* instance = _availableObjects.front().get();
  _availableObjects.pop_front();
  instance->_inPool = false;
  return instance;
}

void ObjectPool::ReturnObject(PoolableBehaviour& instance) {
  if (instance.gameObject().isDestroyed()) return;
  // An instance still waiting here is switched off again but not queued twice, which would hand
  // it to two users later.
  const bool queued = instance._inPool;
  instance._inPool = true;
  instance.gameObject().SetActive(false);
  if (!queued) _availableObjects.emplace_back(&instance);
}

PoolableBehaviour* ObjectPool::CreateObject() {
  if (!_template) return nullptr;
  Engine::GameObject& go =
      Engine::World::Current().Instantiate(*_template.get(), kCreatePosition, Engine::Quaternion::identity());
  auto* instance = go.GetComponent<PoolableBehaviour>();
  if (!instance) {
    Engine::Destroy(go);
    throw std::logic_error("ObjectPool: template '" + _template.Name() + "' builds no pooled component");
  }
  instance->SetPoolOfOrigin(shared_from_this());
  ReturnObject(*instance);
  return instance;
}

}  // namespace Tintmarch::Helpers::Pooling
