#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace Engine {

class Material;

// What one mesh instance needs on the GPU.
struct MeshInstance {
  Matrix4x4 model;
  Color color;
};

// One instanced draw: `count` instances of a mesh with a material, from `first` on.
struct DrawBatch {
  MeshRenderer::MeshKind mesh = MeshRenderer::MeshKind::Box;
  const Material* material = nullptr;
  bool transparent = false;
  int first = 0;
  int count = 0;
};

// Groups a frame's mesh renderers into instanced draws: one per mesh and material for opaque
// objects, so the number of draws does not grow with the number of enemies. Translucent
// instances follow the opaque ones, sorted far to near, grouped where neighbours share mesh and
// material. The buffers are kept from frame to frame.
class RenderQueue {
 public:
  void Clear();
  // `depth` is the distance from the camera, for sorting translucent instances.
  void Add(MeshRenderer::MeshKind mesh, const Material& material, const Matrix4x4& model, Color color,
           float depth);
  // Sorts and groups what was added; instances() and batches() are valid afterwards.
  void Finish();

  const std::vector<MeshInstance>& instances() const { return _instances; }
  const std::vector<DrawBatch>& batches() const { return _batches; }

 private:
  struct Item {
    uint64_t key;
    float depth;
    int index;  // into _staged
  };
  std::vector<MeshInstance> _staged;
  struct Group {
    uint64_t key;
    size_t count;
  };
  std::vector<Item> _items;
  std::vector<Item> _sorted;
  std::vector<Item> _translucent;
  std::vector<Group> _groups;
  std::vector<const Material*> _materials;  // the material of each staged instance
  std::vector<MeshRenderer::MeshKind> _meshes;
  std::vector<bool> _transparent;
  std::vector<MeshInstance> _instances;
  std::vector<DrawBatch> _batches;
};

}  // namespace Engine
