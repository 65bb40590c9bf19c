#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/render/Material.h"

namespace Engine {

void RenderQueue::Clear() {
  _staged.clear();
  _items.clear();
  _materials.clear();
  _meshes.clear();
  _transparent.clear();
  _instances.clear();
  _batches.clear();
}

void RenderQueue::Add(MeshRenderer::MeshKind mesh, const Material& material, const Matrix4x4& model,
                      Color color, float depth) {
  const Color c = color * material.color;
  const bool transparent = material.transparent() || c.a < 0.999f;
  // Opaque first, grouped by material then mesh; translucent after, far to near.
  uint64_t key = transparent ? (uint64_t{1} << 63) : 0;
  if (!transparent)
    key |= (static_cast<uint64_t>(material.InstanceId() & 0x7fffffff) << 8) | static_cast<uint64_t>(mesh);
  _items.push_back({key, depth, static_cast<int>(_staged.size())});
  _staged.push_back({model, c});
  _materials.push_back(&material);
  _meshes.push_back(mesh);
  _transparent.push_back(transparent);
}

void RenderQueue::Finish() {
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.key >> 63) return a.depth > b.depth;
    return a.index < b.index;
  });
  _instances.clear();
  _batches.clear();
  for (const Item& item : _items) {
    const int i = item.index;
    DrawBatch* last = _batches.empty() ? nullptr : &_batches.back();
    if (!last || last->mesh != _meshes[i] || last->material != _materials[i] ||
        last->transparent != _transparent[i])
      last = &_batches.emplace_back(
          DrawBatch{_meshes[i], _materials[i], _transparent[i], static_cast<int>(_instances.size()), 0});
    _instances.push_back(_staged[i]);
    ++last->count;
  }
}

}  // namespace Engine
