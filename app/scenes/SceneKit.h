#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace Engine {
class SphereCollider;
}

namespace Pitfray {

// The pieces every assembly builds objects from, the same in a scene build and in a template's
// recipe: a child is made in its parent's scene.
Engine::GameObject& Child(Engine::GameObject& parent, std::string name);

// A mesh of one kind and colour on `go`.
Engine::MeshRenderer& AddMesh(Engine::GameObject& go, Engine::MeshRenderer::MeshKind kind,
                              Engine::Color color);

// `color` darkened or lightened by `factor`, still opaque: a translucent part would leave the
// instanced batches and cost a draw of its own.
constexpr Engine::Color Shade(Engine::Color color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// A child that is only a mesh: placed, scaled and turned (Euler degrees) in its parent. Models
// are made of these.
Engine::MeshRenderer& Part(Engine::GameObject& parent, std::string name, Engine::MeshRenderer::MeshKind kind,
                           Engine::Vector3 at, Engine::Vector3 scale, Engine::Color color,
                           Engine::Vector3 euler = {});

// A trigger sphere that code moves (held weapons, coins): physics never pushes it.
Engine::SphereCollider& MovedTrigger(Engine::GameObject& go, float radius);

}  // namespace Pitfray
