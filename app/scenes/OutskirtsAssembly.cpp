#include "app/scenes/OutskirtsAssembly.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/scenes/SceneKit.h"
#include "platform/engine/GameObject.h"

namespace Pitfray {
namespace {

using Engine::Vector3;

// The dressing's own numbers: the same layout every run, whatever the game's generator does.
class Pattern {
 public:
  explicit Pattern(uint32_t seed) : _state(seed * 2654435761u + 0x9e3779b9u) {}
  float Next() {  // in [0, 1)
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(std::pair<float, float> r) { return r.first + (r.second - r.first) * Next(); }

 private:
  uint32_t _state;
};

}  // namespace

void BuildOutskirts(Engine::Scene& scene, const ArenaContent& arena, const OutskirtsContent& content) {
  const float halfWidth = arena.width / 2 + arena.wallThickness;
  const float halfDepth = arena.depth / 2 + arena.wallThickness;
  const float reach = content.band.second;
  Engine::GameObject& root = scene.CreateObject("Outskirts");
  // A plane wide enough for a landscape view at the camera's farthest; just under the arena's.
  Engine::GameObject& ground = Child(root, "Ground");
  ground.transform().SetPosition({0, -0.02f, 0});
  const float side = 2 * (std::max(halfWidth, halfDepth) + reach) + 60;
  ground.transform().SetLocalScale({side / 10, 1, side / 10});
  AddMesh(ground, Engine::MeshRenderer::MeshKind::Plane, content.ground);

  Pattern pattern(content.pattern);
  for (size_t kind = 0; kind < content.props.size(); ++kind) {
    const OutskirtsPropContent& prop = content.props[kind];
    for (int i = 0; i < prop.count; ++i) {
      // A point in the band around the walls: drawn in the band's outer rectangle until it
      // falls outside the inner one.
      float x = 0, z = 0;
      for (int tries = 0; tries < 64; ++tries) {
        x = (pattern.Next() * 2 - 1) * (halfWidth + reach);
        z = (pattern.Next() * 2 - 1) * (halfDepth + reach);
        if (std::abs(x) > halfWidth + content.band.first || std::abs(z) > halfDepth + content.band.first)
          break;
      }
      const float size = pattern.Range(prop.size), height = pattern.Range(prop.height);
      const float yaw = pattern.Next() * 360;
      // Mesh heights: the cylinder is 2 high, the others 1.
      const float unitHeight = prop.mesh == Engine::MeshRenderer::MeshKind::Cylinder ? 2.0f : 1.0f;
      Part(root, "Prop" + std::to_string(kind), prop.mesh, {x, height * (0.5f - prop.sink), z},
           {size, height / unitHeight, size * (0.7f + 0.3f * pattern.Next())}, prop.color, {0, yaw, 0});
    }
  }
}

}  // namespace Pitfray
