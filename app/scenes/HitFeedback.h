#pragma once
#include <vector>

#include "game/combat/HealthComponent.h"
#include "game/presentation/DamageNumbers.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

namespace Pitfray {

// Whenever the health on its object falls, the meshes under `model` flash white for a moment,
// the model squashes and springs back, and the damage pops up as a number: a hit is felt at a
// glance. Presentation only, on the presentation clock.
class HitFeedback : public Engine::Component {
  // What every frame reads, first, so it shares the memory the frame walk fetches ahead with the
  // component itself.
  HealthComponent* _health = nullptr;
  int32_t _last = 0;
  float _flash = 0;
  float _squash = 0;

 public:
  Engine::Transform* model = nullptr;
  float flashSeconds = 0.08f;
  Engine::Color flashColor = Engine::Color::white();
  float squashSeconds = 0.18f;
  Engine::Vector3 squash{1.25f, 0.75f, 1.25f};  // the model's scale at the blow
  Engine::Color numberColor = Engine::Color::white();

 protected:
  void Start() override {
    _health = GetComponent<HealthComponent>();
    if (model) {
      model->gameObject().GetComponentsInChildren(_meshes, true);
      _scale = model->localScale();
    }
    _colors.clear();
    for (auto* m : _meshes) _colors.push_back(m->color);
    if (_health) _last = _health->value;
  }
  void OnDisable() override { Restore(); }
  void LateUpdate() override {
    if (!_health) return;
    // Between hits there is nothing to flash or spring back.
    if (_health->value == _last && _flash <= 0 && _squash <= 0) return;
    const float dt = Engine::Time::presentationDeltaTime();
    if (_health->value < _last) {
      for (auto* m : _meshes) m->color = flashColor;
      _flash = flashSeconds;
      _squash = squashSeconds;
      if (DamageNumbers* numbers = DamageNumbers::Active())
        numbers->Show(transform().position(), _last - _health->value, numberColor);
    } else if (_flash > 0 && (_flash -= dt) <= 0) {
      for (size_t i = 0; i < _meshes.size(); ++i) _meshes[i]->color = _colors[i];
    }
    _last = _health->value;
    if (model && _squash > 0) {
      _squash = std::max(0.0f, _squash - dt);
      // Squashed at the blow, overshooting a little on the way back.
      const float t = 1.0f - _squash / squashSeconds;
      const float spring = (1.0f - t) * std::cos(t * 7.0f);
      model->SetLocalScale(Engine::Vector3::Scale(_scale, Engine::Vector3::one() + (squash - Engine::Vector3::one()) * spring));
    }
  }

 private:
  void Restore() {
    for (size_t i = 0; i < _meshes.size() && i < _colors.size(); ++i) _meshes[i]->color = _colors[i];
    if (model && !_meshes.empty()) model->SetLocalScale(_scale);
    _flash = _squash = 0;
  }

  std::vector<Engine::MeshRenderer*> _meshes;
  std::vector<Engine::Color> _colors;
  Engine::Vector3 _scale = Engine::Vector3::one();
};

}  // namespace Pitfray
