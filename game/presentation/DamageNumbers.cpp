/*
 * Shows floating numbers on a fixed ring of labels, each paired by index with a Live entry whose
 * negative age means hidden. Show starts a number and LateUpdate ages and retires it; both use
 * Place to project its world point onto the canvas. OnEnable registers the component that Active
 * returns.
 */
#include "game/presentation/DamageNumbers.h"

#include <optional>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectanglePlane.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::Vector2;
using Engine::Vector3;

namespace {
DamageNumbers* g_active = nullptr;
}

DamageNumbers* DamageNumbers::Active() {
  return g_active;
}

void DamageNumbers::OnEnable() {
  g_active = this;
  _live.assign(labels.size(), Live{});
  for (Engine::Text* t : labels)
    if (t) t->gameObject().SetActive(false);
}

void DamageNumbers::OnDisable() {
  // If another instance was enabled since, its registration stays.
  if (g_active == this) g_active = nullptr;
}

int DamageNumbers::shownCount() const {
  int n = 0;
  for (const Live& l : _live) n += l.age >= 0.0f;
  return n;
}

void DamageNumbers::Show(Vector3 at, int amount, Engine::Color color) {
  if (labels.empty() || amount <= 0) return;
  if (_live.size() != labels.size()) _live.assign(labels.size(), Live{});
  const size_t i = _next;
  // The ring advances without looking for a free label: with three labels, a fourth number takes
  // over the first even if it is still showing.
  _next = (_next + 1) % labels.size();
  Engine::Text* label = labels[i];
  if (!label) return;
  _live[i] = {at, color, 0.0f};
  label->text = std::to_string(amount);
  label->gameObject().SetActive(true);
  // Placed at once, so the label does not appear at its previous number's spot before the next
  // LateUpdate.
  if (const Engine::Camera* cam = PlacingCamera(); cam && canvas)
    Place(i, cam->view(), Engine::RectanglePlane::OfCanvas(*canvas));
}

void DamageNumbers::LateUpdate() {
  const float dt = Engine::Time::presentationDeltaTime();
  // The camera's view and the canvas's plane are taken once for all the numbers of the frame.
  const Engine::Camera* cam = PlacingCamera();
  const Engine::CameraView view = cam ? cam->view() : Engine::CameraView{};
  // Without a camera or canvas the numbers are not moved, but they still age and expire.
  std::optional<Engine::RectanglePlane> plane;
  if (cam && canvas) plane.emplace(Engine::RectanglePlane::OfCanvas(*canvas));
  for (size_t i = 0; i < _live.size(); ++i) {
    Live& l = _live[i];
    if (l.age < 0.0f) continue;
    l.age += dt;
    if (l.age >= lifetime) {
      l.age = -1.0f;
      if (labels[i]) labels[i]->gameObject().SetActive(false);
      continue;
    }
    if (plane) Place(i, view, *plane);
  }
}

const Engine::Camera* DamageNumbers::PlacingCamera() const {
  return camera ? camera : Engine::Camera::main();
}

void DamageNumbers::Place(size_t i, const Engine::CameraView& view, const Engine::RectanglePlane& plane) {
  Engine::Text* label = labels[i];
  if (!label) return;
  const Live& l = _live[i];
  const float t = l.age / lifetime;
  // Projected again on every call, so the number stays over its world point as the camera moves.
  const Vector3 screen = view.WorldToScreenPoint(l.at + Vector3(0, height, 0));
  Vector2 local;
  plane.ScreenPointToLocalPoint({screen.x, screen.y}, local);
  // Up fast, then slowing; a little to the side so numbers of one crowd spread.
  const float up = rise * (1.0f - (1.0f - t) * (1.0f - t));
  // Neighbouring labels get offsets of -24, -12, 0, 12 and 24, then repeat.
  const float side = (static_cast<float>(i % 5) - 2.0f) * 12.0f;
  const Vector3 world = canvas->transform().TransformPoint(Vector3(local.x + side, local.y + up, 0));
  label->transform().SetPosition({world.x, world.y, canvas->transform().position().z});
  const float pop = l.age < popSeconds ? Engine::Mathf::Lerp(popScale, 1.0f, l.age / popSeconds) : 1.0f;
  label->transform().SetLocalScale(Vector3::one() * pop);
  Engine::Color c = l.color;
  // Full until 55% of the lifetime, then fading: at t = 0.775 half of the caller's own alpha is
  // left.
  c.a *= 1.0f - Engine::Mathf::InverseLerp(0.55f, 1.0f, t);
  label->color = c;
}

}  // namespace Pitfray
