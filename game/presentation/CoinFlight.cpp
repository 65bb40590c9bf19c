/*
 * Runs one flight slot per flyer image, matched by index, with a negative age marking a free slot.
 * OnCoins claims the first usable slot; LateUpdate ages it, moves its image and frees it with a
 * bump on arrival.
 */
#include "game/presentation/CoinFlight.h"

#include "game/presentation/SimpleUITweener.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectanglePlane.h"

namespace Pitfray {

using Engine::Vector2;
using Engine::Vector3;

void CoinFlight::OnEnable() {
  _flights.assign(flyers.size(), Flight{});
  for (Engine::Transform* f : flyers)
    if (f) f->gameObject().SetActive(false);
  if (!coins) return;
  // Taken before listening, so coins already held, or gained while disabled, send nothing.
  _last = coins->Value();
  _subscription = coins->AddListener([this](const int& value) { OnCoins(value); });
}

void CoinFlight::OnDisable() {
  _subscription.Reset();
}

int CoinFlight::flying() const {
  int n = 0;
  for (const Flight& f : _flights) n += f.age >= 0.0f;
  return n;
}

void CoinFlight::OnCoins(int value) {
  // One coin flies per rise, whatever its size: 10 to 15 sends one. A fall only lowers the mark
  // for the next rise.
  const bool rose = value > _last;
  _last = value;
  if (!rose) return;
  const Engine::Camera* cam = camera ? camera : Engine::Camera::main();
  for (size_t i = 0; i < _flights.size(); ++i) {
    if (_flights[i].age >= 0.0f || !flyers[i] || !cam || !canvas || !gatherer) continue;
    const Vector3 screen = cam->WorldToScreenPoint(gatherer->position() + Vector3(0, 1, 0));
    Vector2 local;
    Engine::RectanglePlane::OfCanvas(*canvas).ScreenPointToLocalPoint({screen.x, screen.y}, local);
    // The start is stored as a world point on the canvas, so later camera movement does not shift
    // it.
    _flights[i] = {canvas->transform().TransformPoint(Vector3(local.x, local.y, 0)), 0.0f};
    flyers[i]->SetPosition(_flights[i].from);
    flyers[i]->gameObject().SetActive(true);
    return;
  }
  Bump();
}

void CoinFlight::Bump() {
  if (counterTweener) counterTweener->DoCustomAnim(bumpAnim);
}

void CoinFlight::LateUpdate() {
  const float dt = Engine::Time::deltaTime();
  for (size_t i = 0; i < _flights.size(); ++i) {
    Flight& f = _flights[i];
    if (f.age < 0.0f || !flyers[i]) continue;
    f.age += dt;
    const float t = Engine::Mathf::Clamp01(f.age / flightSeconds);
    // A counter or canvas lost in mid-flight lands the coin at once, which frees its slot.
    if (t >= 1.0f || !counter || !canvas) {
      f.age = -1.0f;
      flyers[i]->gameObject().SetActive(false);
      Bump();
      continue;
    }
    // Eased in, so it leaves slowly and snaps into the counter; bowed up on the way.
    const float e = t * t;
    Vector3 p = Vector3::LerpUnclamped(f.from, counter->position(), e);
    const float scale = canvas->transform().lossyScale().y;
    // The bow is zero at both ends and peaks halfway: at t = 0.5 the factor 4 * 0.5 * 0.5 is 1.
    p.y += arc * scale * 4.0f * t * (1.0f - t);
    p.z = canvas->transform().position().z;
    flyers[i]->SetPosition(p);
    flyers[i]->SetLocalScale(Vector3::one() * (1.0f - 0.35f * t));
  }
}

}  // namespace Pitfray
