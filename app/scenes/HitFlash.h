/*
 * Compares health with the value seen in the previous frame and swaps mesh colours for a set time
 * when it has dropped. Start records the meshes and their own colours, and both the timeout and
 * disabling put those colours back.
 */
#pragma once
#include <vector>

#include "game/combat/HealthComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

namespace Pitfray {

// Turns the meshes under `model` white for a moment whenever the health on its object falls, so a
// hit is felt at a glance.
class HitFlash : public Engine::Component {
 public:
  Engine::Transform* model = nullptr;
  float duration = 0.08f;
  Engine::Color flashColor = Engine::Color::white();

 protected:
  void Start() override {
    _health = GetComponent<HealthComponent>();
    if (model) model->gameObject().GetComponentsInChildren(_meshes, true);
    _colors.clear();
    for (auto* m : _meshes) _colors.push_back(m->color);
    if (_health) _last = _health->value;
  }
  void OnDisable() override { Restore(); }
  void LateUpdate() override {
    if (!_health) return;
    // A hit during a flash restarts the timer. With 0.08 s and frames of 0.03 s, the time left
    // goes 0.05, 0.02, -0.01, so the third frame after the hit restores the colours.
    if (_health->value < _last) {
      for (auto* m : _meshes) m->color = flashColor;
      _left = duration;
    } else if (_left > 0 && (_left -= Engine::Time::deltaTime()) <= 0) {
      Restore();
    }
    // Stored after healing too: from 50 to 60 to 55 still counts as a hit.
    _last = _health->value;
  }

 private:
  void Restore() {
    for (size_t i = 0; i < _meshes.size(); ++i) _meshes[i]->color = _colors[i];
    _left = 0;
  }

  HealthComponent* _health = nullptr;
  std::vector<Engine::MeshRenderer*> _meshes;
  std::vector<Engine::Color> _colors;
  int32_t _last = 0;
  float _left = 0;
};

}  // namespace Pitfray
