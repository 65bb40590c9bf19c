/*
 * Carries out one intent per frame on the input state. Clicks and throws take two steps: Apply
 * presses or moves and sets _releaseNext, and FinishPress lets go on the next frame, so it has to
 * be called before Apply. Both keep _held in step with the pointer, which pairs each release with
 * a press. Clicks get their point from ClickPoint, which holds it back until the button is ready,
 * while drags start at Anchor and reach as far as DragLength says.
 */
#include "app/autoplay/Pointer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/combat/JoystickSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIModule.h"

namespace Pitfray {
namespace {

using Engine::Vector2;

// A raycast may hit a child of the button, such as its label, so the search climbs from the object
// hit. A null object gives false.
bool IsSelfOrAncestor(const Engine::GameObject* ancestor, Engine::GameObject* object) {
  for (Engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

}  // namespace

bool Pointer::FinishPress(Engine::InputState& state) {
  if (!_releaseNext) return false;
  _releaseNext = false;
  if (_held) state.ReleasePointer();
  _held = false;
  return true;
}

PointerIntent Pointer::ClickWhenReady(Engine::Button* button) {
  PointerIntent intent;
  Vector2 point;
  if (button && ClickPoint(*button, point)) {
    intent.kind = PointerIntent::Kind::Click;
    intent.point = point;
  }
  return intent;
}

void Pointer::ForgetClick() {
  _clickCandidate.Reset();
  _stableFrames = 0;
}

// `point` may be written even when the result is false, so it counts only after true.
bool Pointer::ClickPoint(Engine::Button& button, Vector2& point) {
  Engine::GameObject& go = button.gameObject();
  auto* rect = go.GetComponent<Engine::RectTransform>();
  if (!rect || !go.activeInHierarchy() || !button.IsInteractable() ||
      Engine::CanvasGroup::GroupAlpha(go) < 0.9f) {
    // Dropping the candidate makes the wait start over when the button comes back.
    _clickCandidate.Reset();
    return false;
  }
  Engine::Canvas* canvas = go.GetComponentInParent<Engine::Canvas>();
  const Engine::Camera* camera = canvas ? canvas->rootCanvas().eventCamera() : nullptr;
  Engine::Rect r = Engine::RectTransformUtility::GetScreenRect(*rect, camera);
  // Wait for panels to finish moving in: the same rectangle two frames running.
  bool same = _clickCandidate.get() == &button && std::fabs(r.x - _clickRect.x) < 0.5f &&
              std::fabs(r.y - _clickRect.y) < 0.5f && std::fabs(r.width - _clickRect.width) < 0.5f &&
              std::fabs(r.height - _clickRect.height) < 0.5f;
  // The comparison is with the rectangle recorded when the wait began, not with last frame's, so a
  // slow drift adds up and restarts the wait once it reaches 0.5.
  if (!same) {
    _clickCandidate = button;
    _clickRect = r;
    _stableFrames = 0;
    return false;
  }
  // The first sight of a button sets the count to 0 and the next two still frames make it 1 and 2,
  // so a click comes on the third frame at the earliest.
  if (++_stableFrames < 2) return false;
  point = r.center();
  if (point.x < 0 || point.y < 0 || point.x >= Engine::Screen::width() || point.y >= Engine::Screen::height())
    return false;
  Engine::UIModule* ui = _world.FindModule<Engine::UIModule>();
  return ui && IsSelfOrAncestor(&go, ui->RaycastTopmost(point));
}

// Without a UI module nothing can cover the point, so it is free; ClickPoint treats the same case
// as not ready.
bool Pointer::PointerFree(Vector2 point) const {
  Engine::UIModule* ui = _world.FindModule<Engine::UIModule>();
  return !ui || !ui->RaycastTopmost(point);
}

// Where a drag starts: low on the screen, where a thumb rests, away from the HUD.
Vector2 Pointer::Anchor() const {
  float w = static_cast<float>(Engine::Screen::width());
  float h = static_cast<float>(Engine::Screen::height());
  static constexpr std::array<std::array<float, 2>, 6> kSpots{
      {{0.5f, 0.3f}, {0.5f, 0.45f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.6f}, {0.3f, 0.5f}}};
  // The spots are tried in order, as fractions of the screen: 1000 by 2000 gives (500, 600) first.
  // If all are covered, that first one is used anyway.
  for (const auto& s : kSpots) {
    Vector2 p(w * s[0], h * s[1]);
    if (PointerFree(p)) return p;
  }
  return Vector2(w * 0.5f, h * 0.3f);
}

float Pointer::DragLength(float strength, const JoystickSystem* joystick) {
  float side = static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
  float radius = joystick ? joystick->maxRadius : 0.0f;
  // A partial strength is a share of the joystick's radius: 0.5 of 100 drags 50. Full strength
  // overshoots the radius: with a short side of 1000 it drags 200, and a radius of 500 would ask
  // for 625 but is capped at 450. Without a radius to scale by, the full length is used whatever
  // the strength.
  if (strength < 0.999f && radius > 0.0f) return strength * radius;
  return std::min(std::max(0.2f * side, radius * 1.25f), 0.45f * side);
}

void Pointer::Apply(const PointerIntent& intent, Engine::InputState& state) {
  using Kind = PointerIntent::Kind;
  switch (intent.kind) {
    case Kind::Release:
      if (_held) state.ReleasePointer();
      _held = false;
      break;
    case Kind::Click:
      // A drag in progress ends first; the click comes next frame.
      if (_held) {
        state.ReleasePointer();
        _held = false;
        break;
      }
      state.PressPointer(intent.point);
      _held = true;
      _releaseNext = true;
      break;
    case Kind::Hold:
    case Kind::Steer:
    case Kind::Throw: {
      const JoystickSystem* joystick = intent.joystick;
      if (_held && joystick && !joystick->isDown() && intent.joystickSettled) {
        // The press landed on something that took it (a panel moving away): try again.
        state.ReleasePointer();
        _held = false;
        break;
      }
      if (!_held) {
        // A press places the joystick; it reads zero until the pointer moves.
        _anchor = Anchor();
        // A Throw that finds the pointer up only presses here. _releaseNext stays false, so the
        // intent must come again before anything is thrown.
        state.PressPointer(_anchor);
        _held = true;
        break;
      }
      Vector2 offset;
      if (intent.kind != Kind::Hold) {
        // World x and z map to screen x and y. A Hold, or a direction of almost no length, leaves
        // the offset at zero and brings the pointer back to the anchor.
        Vector2 d(intent.direction.x, intent.direction.z);
        float strength = std::min(d.magnitude(), 1.0f);
        if (strength > 1e-4f) offset = d.normalized() * DragLength(strength, joystick);
      }
      state.MovePointer(_anchor + offset);
      // The release throws along the direction held in the frame before it.
      if (intent.kind == Kind::Throw) _releaseNext = true;
      break;
    }
  }
}

}  // namespace Pitfray
