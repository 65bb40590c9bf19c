/*
 * Start saves the rest alpha, the rest scales and a phase made from the position; LateUpdate then
 * computes one wave a frame and applies it to those saved values, so the wobble never accumulates.
 */
#include "game/presentation/Flicker.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Pitfray {

void Flicker::Start() {
  if (glow) {
    _glowColor = glow->color;
    _glowScale = glow->transform().localScale();
  }
  if (flame) _flameScale = flame->localScale();
  const Engine::Vector3 p = transform().position();
  _phase = std::fmod(std::fabs(p.x * 12.9898f + p.z * 78.233f), 2.0f * Engine::Mathf::PI);
}

void Flicker::LateUpdate() {
  _time += Engine::Time::presentationDeltaTime();
  const float t = _time * rate + _phase;
  // The weights add up to 1, so the wave stays within -1 and 1, and the default amount gives a
  // level of 0.78 to 1.22.
  const float wave = 0.5f * std::sin(t) + 0.3f * std::sin(t * 2.3f + _phase * 1.7f) + 0.2f * std::sin(t * 5.1f + 0.3f);
  _level = 1.0f + amount * wave;
  if (glow) {
    Engine::Color c = _glowColor;
    c.a = Engine::Mathf::Clamp01(c.a * _level);
    glow->color = c;
    glow->transform().SetLocalScale(_glowScale * (1.0f + 0.4f * amount * wave));
  }
  // The flame thins as it grows: at a wave of 1 it is 1.22 times as tall and 0.934 times as wide.
  if (flame)
    flame->SetLocalScale({_flameScale.x * (1.0f - 0.3f * amount * wave), _flameScale.y * _level,
                          _flameScale.z * (1.0f - 0.3f * amount * wave)});
}

}  // namespace Pitfray
