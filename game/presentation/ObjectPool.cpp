#include "game/presentation/ObjectPool.h"

#include <stdexcept>

#include "game/presentation/PoolableBehaviour.h"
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
  // A second return of an instance still waiting here would hand it to two users later.
  if (instance._inPool || instance.gameObject().isDestroyed()) return;
  instance._inPool = true;
  instance.gameObject().SetActive(false);
  _availableObjects.emplace_back(&instance);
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
