#pragma once
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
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
    // How far the bar's elements reach from its pivot, in the canvas's units, measured when it
    // was made; and whether it was last placed wholly off the screen, where it waits unmoved
    // until its entity comes back into view (only on a screen overlay canvas).
    Engine::Vector2 reach{};
    bool parkedOffScreen = false;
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
  class Placement;

  std::vector<HealthBarData> _targets;
  std::vector<Engine::RectTransform*> _rects;  // reused when measuring a new bar
  // The screen size and the canvas's place and scale the parked bars were judged against: when
  // these change, every bar is placed again.
  std::array<float, 8> _parkedLayout{};
};

}  // namespace Pitfray
