#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SpriteBatch.h"

namespace Engine {

class Camera;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class SpriteSet;
class Transform;
class World;

// Gathers what a camera sees of the world: enabled mesh renderers into instanced batches, and
// sprites, lines and particles into flat pieces sorted by sorting order, then far to near. The
// light comes from the first enabled Light. Nothing here touches the GPU, so it runs headless.
class SceneBatcher {
 public:
  explicit SceneBatcher(SpriteSet& sprites);

  void Collect(World& world, const Camera& camera);

  const RenderQueue& meshes() const { return _meshes; }
  const SpriteBatch& flat() const { return _flat; }
  // Direction the light travels, normalised, and its colour times its intensity.
  Vector3 lightDirection() const { return _lightDirection; }
  Color lightColor() const { return _lightColor; }

 private:
  // World matrices of the parents of this frame's mesh renderers, by transform.
  struct ParentMemo {
    struct Slot {
      const Transform* transform = nullptr;
      uint32_t stamp = 0;  // the frame it belongs to
      Matrix4x4 matrix;
    };
    std::vector<Slot> slots;
    uint32_t stamp = 0;
    size_t used = 0;
    void Begin(size_t renderers);
  };
  const Matrix4x4& ParentMatrix(const Transform& t);

  void AddSprite(SpriteRenderer& sprite, Vector3 eye);
  void AddLine(LineRenderer& line, Vector3 eye);
  void AddParticles(ParticleSystem& system, Vector3 eye, Vector3 right, Vector3 up);

  SpriteSet& _sprites;
  RenderQueue _meshes;
  SpriteBatch _flat;
  std::vector<MeshRenderer*> _meshRenderers;
  std::vector<SpriteRenderer*> _spriteRenderers;
  std::vector<LineRenderer*> _lineRenderers;
  std::vector<Vector3> _linePoints;
  std::vector<float> _lineDistances;
  ParentMemo _parents;
  Matrix4x4 _spare;
  Vector3 _lightDirection;
  Color _lightColor;
};

}  // namespace Engine
