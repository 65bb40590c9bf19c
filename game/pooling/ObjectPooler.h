#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "game/pooling/ObjectPool.h"
#include "game/pooling/PoolableBehaviour.h"
#include "platform/engine/Template.h"

namespace Tintmarch::Helpers::Pooling {

// The registry of pools, one per template object, keyed by the template's instance id.
class ObjectPooler {
 public:
  static std::unordered_map<int32_t, std::shared_ptr<ObjectPool>> ObjectPools;

  // An inactive instance of the template, not yet placed or activated: the caller places it
  // and then activates it. Null for an empty template.
  template <class T>
  static T* GetOrCreateAvailableObject(const Engine::Template<T>& tmpl) {
    static_assert(std::is_base_of_v<PoolableBehaviour, T>, "pooled templates carry a PoolableBehaviour");
    PoolableBehaviour* instance = PoolFor(Engine::Template<PoolableBehaviour>(tmpl)).GetOrCreateObject();
    return dynamic_cast<T*>(instance);
  }

  // Forgets every pool; instances made by them keep their pool until they go away.
  static void Purge() { ObjectPools.clear(); }

  static ObjectPool& PoolFor(const Engine::Template<PoolableBehaviour>& tmpl);
};

}  // namespace Tintmarch::Helpers::Pooling
