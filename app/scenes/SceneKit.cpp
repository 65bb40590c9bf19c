/*
 * Makes scene objects in small steps that build on each other: Part creates its object through
 * Child and gives it a mesh through AddMesh. Each function returns a reference to what it made, so
 * the caller can go on setting it up, for example by changing the material.
 */
#include "app/scenes/SceneKit.h"

#include "platform/engine/World.h"
#include "platform/physics/SphereCollider.h"

namespace Pitfray {

Engine::GameObject& Child(Engine::GameObject& parent, std::string name) {
  return parent.world().CreateGameObject(std::move(name), &parent.transform());
}

Engine::MeshRenderer& AddMesh(Engine::GameObject& go, Engine::MeshRenderer::MeshKind kind,
                              Engine::Color color) {
  auto& mesh = go.AddComponent<Engine::MeshRenderer>();
  mesh.mesh = kind;
  mesh.color = color;
  return mesh;
}

Engine::MeshRenderer& Part(Engine::GameObject& parent, std::string name, Engine::MeshRenderer::MeshKind kind,
                           Engine::Vector3 at, Engine::Vector3 scale, Engine::Color color,
                           Engine::Vector3 euler) {
  Engine::GameObject& go = Child(parent, std::move(name));
  // All three are local to the parent, so a part follows when its parent moves, turns or is
  // scaled.
  go.transform().SetLocalPosition(at);
  go.transform().SetLocalScale(scale);
  go.transform().SetLocalEulerAngles(euler);
  return AddMesh(go, kind, color);
}

Engine::SphereCollider& MovedTrigger(Engine::GameObject& go, float radius) {
  auto& collider = go.AddComponent<Engine::SphereCollider>();
  collider.radius = radius;
  collider.isTrigger = true;
  collider.movedByCode = true;
  return collider;
}

}  // namespace Pitfray
