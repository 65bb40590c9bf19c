/*
 * Reads the phase from the two effects after the frame's updates and turns it into a coal colour,
 * an eased floor-light alpha and a rim alpha. Start has to run first, because it saves the
 * authored light and rim colours that LateUpdate builds on, replacing only their alpha. A renderer
 * that is not set is skipped.
 */
#include "game/presentation/FirePitGlow.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace Pitfray {

using Engine::Color;

FirePitGlow::Phase FirePitGlow::phase() const {
  // Tested first, so flames win while the warning still emits.
  if (flames && flames->isEmitting()) return Phase::Burning;
  if (warning && warning->isEmitting()) return Phase::Warning;
  return Phase::Resting;
}

void FirePitGlow::Start() {
  if (floorLight) _lightColor = floorLight->color;
  if (rim) _rimColor = rim->color;
}

void FirePitGlow::LateUpdate() {
  const float dt = Engine::Time::presentationDeltaTime();
  _time += dt;
  const Phase p = phase();
  // Back to zero outside the warning, so each warning begins at its slowest flicker.
  _warningTime = p == Phase::Warning ? _warningTime + dt : 0.0f;
  float target = restingLight;
  Color coal = restingCoals;
  float rimAlpha = 0.0f;
  if (p == Phase::Burning) {
    // The product of sines stays within -1 and 1, so a burningLight of 0.8 wavers between 0.64 and
    // 0.8.
    target = burningLight * (0.9f + 0.1f * std::sin(_time * 17.0f) * std::sin(_time * 7.3f));
    coal = burningCoals;
  } else if (p == Phase::Warning) {
    // Faster and brighter the nearer the burst.
    const float pulse = 0.5f + 0.5f * std::sin(_warningTime * (10.0f + 14.0f * _warningTime));
    target = Engine::Mathf::Lerp(restingLight, warningLight, 0.4f + 0.6f * pulse);
    coal = Color::Lerp(restingCoals, warningCoals, 0.5f + 0.5f * pulse);
    rimAlpha = 0.35f + 0.65f * pulse;
  }
  // Eased by at most 4 alpha a second, so a phase change does not snap: 0.12 to 0.8 takes about
  // 0.17 s.
  _light = Engine::Mathf::MoveTowards(_light, target, dt * 4.0f);
  if (coals) coals->color = coal;
  if (floorLight) {
    Color c = _lightColor;
    c.a = _light;
    floorLight->color = c;
  }
  if (rim) {
    Color c = _rimColor;
    c.a = _rimColor.a * rimAlpha;
    rim->color = c;
  }
}

}  // namespace Pitfray
