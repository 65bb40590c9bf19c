#pragma once
#include <memory>

#include "platform/engine/Component.h"

namespace Tintmarch::Helpers::Pooling {

class ObjectPool;

// Base of every pooled component. It remembers the pool it came from so that a user can hand
// it back with Deactivate when done with it.
class PoolableBehaviour : public Engine::Component {
 public:
  static constexpr const char* LOG_TAG = "PoolableBehaviour";

  // Makes the instance's object active.
  virtual void Activate();
  // Back to the pool of origin; an instance that never came from a pool is destroyed instead.
  virtual void Deactivate();

  // The instance keeps its pool alive: a purged registry forgets the pool, not its instances.
  void SetPoolOfOrigin(std::shared_ptr<ObjectPool> pool) { _poolOfOrigin = std::move(pool); }
  const std::shared_ptr<ObjectPool>& poolOfOrigin() const { return _poolOfOrigin; }
  // True while the instance waits in its pool's queue.
  bool inPool() const { return _inPool; }

 private:
  friend class ObjectPool;
  std::shared_ptr<ObjectPool> _poolOfOrigin;
  bool _inPool = false;
};

}  // namespace Tintmarch::Helpers::Pooling
