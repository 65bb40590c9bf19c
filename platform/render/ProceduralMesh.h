#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace Engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

// Triangles whose corners run counter-clockwise seen from outside, as the renderer culls.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

// The built-in meshes, sized as the platform's: box 1 x 1 x 1; sphere 1 across; cylinder 1
// across and 2 high; capsule 1 across and 2 high (its half-spheres included); plane 10 x 10 in
// x and z facing up; quad 1 x 1 in x and y facing -z (towards a camera looking along +z). All
// centred on the origin.
class ProceduralMesh {
 public:
  static MeshData Build(MeshRenderer::MeshKind kind);

  static MeshData Plane(int cells = 10);
  static MeshData Box();
  static MeshData Sphere(int segments = 24, int rings = 16);
  static MeshData Cylinder(int segments = 24);
  static MeshData Capsule(int segments = 24, int rings = 8);
  static MeshData Quad();
};

}  // namespace Engine
