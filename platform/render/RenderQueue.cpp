#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/render/Material.h"

namespace Engine {

void RenderQueue::Clear() {
  _staged.clear();
  _items.clear();
  _sorted.clear();
  _translucent.clear();
  _groups.clear();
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
  // Opaque instances by key, each group in the order they came: a frame has a handful of groups,
  // so they are counted out, not sorted. Translucent ones far to near, the earlier first on a tie.
  _groups.clear();
  _translucent.clear();
  size_t last = 0;
  for (const Item& item : _items) {
    if (item.key >> 63) {
      _translucent.push_back(item);
      continue;
    }
    if (last >= _groups.size() || _groups[last].key != item.key) {
      last = 0;
      while (last < _groups.size() && _groups[last].key != item.key) ++last;
      if (last == _groups.size()) _groups.push_back({item.key, 0});
    }
    ++_groups[last].count;
  }
  std::sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) { return a.key < b.key; });
  size_t offset = 0;
  for (Group& g : _groups) {
    const size_t count = g.count;
    g.count = offset;  // from here on: where the group's next item goes
    offset += count;
  }
  _sorted.resize(offset);
  last = 0;
  for (const Item& item : _items) {
    if (item.key >> 63) continue;
    if (_groups[last].key != item.key) {
      // Binary search: the groups are sorted now.
      last = static_cast<size_t>(std::lower_bound(_groups.begin(), _groups.end(), item.key,
                                                  [](const Group& g, uint64_t key) { return g.key < key; }) -
                                 _groups.begin());
    }
    _sorted[_groups[last].count++] = item;
  }
  std::sort(_translucent.begin(), _translucent.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
  _sorted.insert(_sorted.end(), _translucent.begin(), _translucent.end());
  _instances.clear();
  _batches.clear();
  for (const Item& item : _sorted) {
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
