/*
 * Looks up a template's pool by instance id, building it on the first request, when operator[] has
 * just inserted a null pointer.
 */
#include "game/pooling/ObjectPooler.h"

namespace Tintmarch::Helpers::Pooling {

std::unordered_map<int32_t, std::shared_ptr<ObjectPool>> ObjectPooler::ObjectPools;

ObjectPool& ObjectPooler::PoolFor(const Engine::Template<PoolableBehaviour>& tmpl) {
  auto& pool = ObjectPools[tmpl.InstanceId()];
  if (!pool) pool = std::make_shared<ObjectPool>(tmpl);
  return *pool;
}

}  // namespace Tintmarch::Helpers::Pooling
