#pragma once
#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace Engine {

// One of the built-in procedural meshes, drawn at the object's transform in one colour. Unit
// sized: the box and the plane's sides, and the sphere's, cylinder's and capsule's diameters
// are 1 (the plane 10, lying in x and z, as the platform's plane); the cylinder and the capsule
// are 2 high, centred on the origin; scale the transform.
class MeshRenderer : public Renderer {
 public:
  enum class MeshKind { Plane = 0, Box = 1, Sphere = 2, Cylinder = 3, Capsule = 4, Quad = 5 };

  MeshRenderer() : Renderer(Kind::Mesh) {}

  MeshKind mesh = MeshKind::Box;
  Color color = Color::white();
};

}  // namespace Engine
