#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Camera;
class Canvas;
class Transform;
}  // namespace Engine

namespace Pitfray {

class HealthComponent;

// The level's health bars: one per registered entity on a screen canvas, placed over its
// entity's projected position after every frame's updates.
class HealthSystem : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Health";

  class HealthBarData {
   public:
    Engine::Ref<Engine::GameObject> t;          // the entity; its transform is followed
    Engine::Ref<Engine::GameObject> healthBar;  // the bar's object
    Engine::Vector2 offset;
  };

  Engine::Canvas* healthCanvas = nullptr;
  // Null falls back to the main camera.
  Engine::Camera* mainCamera = nullptr;

  // Creates the entity's bar on the canvas, places it and binds it, which restores full health.
  void AddData(HealthComponent& target);
  // Destroys the bar of the latest registration of `target`; nothing when it has none.
  void RemoveData(Engine::Transform& target);

  const std::vector<HealthBarData>& targets() const { return _targets; }

 protected:
  void LateUpdate() override;

 private:
  void Place(const Engine::Transform& entity, Engine::GameObject& bar, Engine::Vector2 offset) const;

  std::vector<HealthBarData> _targets;
};

}  // namespace Pitfray
