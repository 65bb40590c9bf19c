#pragma once
#include <deque>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Tintmarch::Helpers::Pooling {

class PoolableBehaviour;

// A first-in first-out store of inactive copies of one template. A copy is made only when the
// store is empty, one at a time; the store never shrinks.
class ObjectPool : public std::enable_shared_from_this<ObjectPool> {
 public:
  explicit ObjectPool(Engine::Template<PoolableBehaviour> tmpl) : _template(std::move(tmpl)) {}
  virtual ~ObjectPool() = default;

  // An inactive instance, not yet placed or activated.
  virtual PoolableBehaviour* GetOrCreateObject();
  // Makes the instance inactive and queues it behind the others.
  virtual void ReturnObject(PoolableBehaviour& instance);

  const Engine::Template<PoolableBehaviour>& poolTemplate() const { return _template; }
  size_t availableCount() const { return _availableObjects.size(); }

  // Where new copies are made: out of sight above the level.
  static constexpr Engine::Vector3 kCreatePosition{0.0f, 100.0f, 0.0f};

 private:
  PoolableBehaviour* CreateObject();

  // Refs, because a queued instance can still be destroyed by others (a scene change).
  std::deque<Engine::Ref<PoolableBehaviour>> _availableObjects;
  Engine::Template<PoolableBehaviour> _template;
};

}  // namespace Tintmarch::Helpers::Pooling
