#include "game/combat/HealthSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/logging/DevLog.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/Utils.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Pitfray {

using Engine::Vector2;
using Engine::Vector3;

// The camera and the canvas as they stand, taken once for every bar placed in one go: placing a
// bar moves neither.
class HealthSystem::Placement {
 public:
  Placement(const Engine::Camera& camera, Engine::Canvas& canvas)
      : _view(camera.view()),
        _canvas(canvas),
        _plane(Engine::RectanglePlane::OfCanvas(canvas)),
        _depth(canvas.transform().position().z),
        _overlay(canvas.renderMode == Engine::Canvas::RenderMode::ScreenSpaceOverlay) {
    const Engine::Transform& t = canvas.transform();
    const Engine::Quaternion q = t.localRotation();
    _flat = _overlay && !t.parent() && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f;
    _origin = t.localPosition();
    _canvasScale = t.localScale();
    const Vector3 scale = t.lossyScale();
    _scale = {std::fabs(scale.x), std::fabs(scale.y)};
    const Vector3 at = canvas.transform().position();
    _layout = {_view.pixelWidth, _view.pixelHeight,     at.x, at.y, at.z, scale.x,
               scale.y,          _overlay ? 1.0f : 0.0f};
  }

  const std::array<float, 8>& layout() const { return _layout; }

  Vector3 Project(const Engine::Transform& entity) const {
    return _view.WorldToScreenPoint(entity.position());
  }

  void Place(Vector3 screen, Engine::GameObject& bar, Vector2 offset) const {
    Engine::Transform& t = bar.transform();
    if (_flat && t.parent() == &_canvas.transform()) {
      // The screen overlay as it lays itself out: a root canvas, not turned. The conversion onto
      // it and back into its space make these sums, and a turn by the identity on the way, which
      // leaves every finite coordinate as it is (a zero may change sign).
      auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
      const float lx = div(screen.x - _origin.x, _canvasScale.x),
                  ly = div(screen.y - _origin.y, _canvasScale.y);
      const float x = _canvasScale.x * lx + _origin.x + offset.x,
                  y = _canvasScale.y * ly + _origin.y + offset.y;
      t.SetLocalPosition({div(x - _origin.x, _canvasScale.x), div(y - _origin.y, _canvasScale.y),
                          div(_depth - _origin.z, _canvasScale.z)});
      return;
    }
    const Vector2 point = Utils::ConvertScreenPoint(_canvas, _plane, Vector2(screen.x, screen.y)) + offset;
    t.SetPosition(Vector3(point.x, point.y, _depth));
  }

  // Whether a bar over this screen point would lie wholly off the screen. Only known on an
  // overlay, where canvas space is screen pixels and a screen point lands where it is. Twice the
  // measured reach leaves room for what the bar's elements do after it was made; a point that is
  // not a number is never off the screen.
  bool OffScreen(Vector3 screen, const HealthBarData& data) const {
    if (!_overlay) return false;
    const float x = screen.x + data.offset.x, y = screen.y + data.offset.y;
    const float rx = 2.0f * data.reach.x * _scale.x, ry = 2.0f * data.reach.y * _scale.y;
    return x + rx < 0.0f || x - rx > _view.pixelWidth || y + ry < 0.0f || y - ry > _view.pixelHeight;
  }

  // How far the bar's elements reach from its pivot, in canvas units.
  Vector2 Reach(Engine::GameObject& bar, std::vector<Engine::RectTransform*>& rects) const {
    rects.clear();
    bar.GetComponentsInChildren(rects, true);
    const Vector3 pivot = bar.transform().position();
    Vector2 reach;
    for (const Engine::RectTransform* rect : rects) {
      Vector3 corners[4];
      rect->GetWorldCorners(corners);
      for (const Vector3& c : corners) {
        reach.x = std::max(reach.x, std::fabs(c.x - pivot.x));
        reach.y = std::max(reach.y, std::fabs(c.y - pivot.y));
      }
    }
    return {_scale.x > 0.0f ? reach.x / _scale.x : 0.0f, _scale.y > 0.0f ? reach.y / _scale.y : 0.0f};
  }

 private:
  Engine::CameraView _view;
  Engine::Canvas& _canvas;
  Engine::RectanglePlane _plane;
  float _depth;
  bool _overlay;
  bool _flat;
  Vector3 _origin;
  Vector3 _canvasScale;
  Vector2 _scale;
  std::array<float, 8> _layout;
};

void HealthSystem::AddData(HealthComponent& target) {
  if (!healthCanvas || !target.HealthBarTemplate()) {
    // Without a canvas or a bar to make the entity is still brought to full health, as
    // registration promises; it just shows no bar.
    Korvelsoft::DevLog::LogWarning(
        LOG_CATEGORY, healthCanvas ? "Missing health bar template for '" + target.gameObject().Name() + "'"
                                   : std::string("Missing health canvas"));
    target.ResetHealth();
    return;
  }
  HealthBar& bar = Engine::Instantiate(target.HealthBarTemplate(), &healthCanvas->transform());
  HealthBarData data{&target.gameObject(), &bar.gameObject(), target.HealthBarOffset()};
  if (const Engine::Camera* camera = mainCamera ? mainCamera : Engine::Camera::main()) {
    const Placement placement(*camera, *healthCanvas);
    placement.Place(placement.Project(target.transform()), bar.gameObject(), data.offset);
    data.reach = placement.Reach(bar.gameObject(), _rects);
  }
  target.AssignHealthBar(bar);
  _targets.push_back(data);
}

void HealthSystem::RemoveData(Engine::Transform& target) {
  for (size_t i = _targets.size(); i-- > 0;) {
    Engine::GameObject* entity = _targets[i].t.get();
    if (!entity || &entity->transform() != &target) continue;
    if (Engine::GameObject* bar = _targets[i].healthBar.get()) Engine::Destroy(*bar);
    _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void HealthSystem::LateUpdate() {
  const Engine::Camera* camera = mainCamera ? mainCamera : Engine::Camera::main();
  std::optional<Placement> placement;
  bool keepParked = false;
  if (camera && healthCanvas) {
    placement.emplace(*camera, *healthCanvas);
    keepParked = placement->layout() == _parkedLayout;
    _parkedLayout = placement->layout();
  }
  constexpr size_t kAhead = 8;  // entities, bars and their liveness lie apart in memory
  for (size_t i = _targets.size(); i-- > 0;) {
    if (i >= kAhead) {
      _targets[i - kAhead].t.Prefetch(4);
      _targets[i - kAhead].healthBar.Prefetch(4);
    }
    HealthBarData& data = _targets[i];
    Engine::GameObject* entity = data.t.get();
    if (!entity || entity->isDestroyed()) {
      // The bar stays where it was last placed.
      _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!placement) continue;
    Engine::GameObject* bar = data.healthBar.get();
    if (!bar) continue;
    const Vector3 screen = placement->Project(entity->transform());
    // A bar that is out of sight and stays out of sight is not moved: wherever it is placed
    // there, nothing of it shows, and it is placed afresh the frame it would come into view.
    const bool off = placement->OffScreen(screen, data);
    if (off && data.parkedOffScreen && keepParked) continue;
    data.parkedOffScreen = off;
    placement->Place(screen, *bar, data.offset);
  }
}

}  // namespace Pitfray
