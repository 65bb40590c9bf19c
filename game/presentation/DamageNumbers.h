#pragma once
#include <vector>

#include "platform/camera/CameraView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class Canvas;
class RectanglePlane;
class Text;
}  // namespace Engine

namespace Pitfray {

// Numbers that pop up over whatever was hurt and fade as they rise: a fixed set of labels on a
// screen canvas, made once by the assembly and reused oldest first, so a crowd of hits creates
// nothing. The level's one set is found through Active().
class DamageNumbers : public Engine::Component {
 public:
  Engine::Canvas* canvas = nullptr;
  Engine::Camera* camera = nullptr;  // the main camera when not set
  std::vector<Engine::Text*> labels;  // inactive until shown
  float lifetime = 0.75f;
  float rise = 110.0f;      // canvas units over its life
  float popScale = 1.7f;    // scale at the start, easing to 1
  float popSeconds = 0.12f;
  float height = 2.0f;      // world units above the point hit

  static DamageNumbers* Active();
  // Shows `amount` over the world point `at`.
  void Show(Engine::Vector3 at, int amount, Engine::Color color);
  int shownCount() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Live {
    Engine::Vector3 at;
    Engine::Color color;
    float age = -1.0f;  // negative: free
  };
  // The camera to place by, or null when there is none.
  const Engine::Camera* PlacingCamera() const;
  // Puts label i where its number is now, as seen by the camera's view, onto the canvas plane.
  void Place(size_t i, const Engine::CameraView& view, const Engine::RectanglePlane& plane);
  std::vector<Live> _live;
  size_t _next = 0;
};

}  // namespace Pitfray
