/*
 * Keeps the list of enabled particle systems and steps each one once per frame with the clock
 * delta it asks for. A removal in the middle of a pass only nulls its slot, so the indices stay
 * valid, and the list is compacted when the pass ends.
 */
#include "platform/render/ParticleSimulator.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystem.h"

namespace Engine {

void ParticleSimulator::Add(ParticleSystem& system) {
  if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void ParticleSimulator::Remove(ParticleSystem& system) {
  auto it = std::find(_systems.begin(), _systems.end(), &system);
  if (it == _systems.end()) return;
  if (_iterating) {
    *it = nullptr;
    _dirty = true;
  } else {
    _systems.erase(it);
  }
}

int ParticleSimulator::systemCount() const {
  return static_cast<int>(
      std::count_if(_systems.begin(), _systems.end(), [](auto* s) { return s != nullptr; }));
}

void ParticleSimulator::OnAnimate(float) {
  const Clock& clock = _world.clock();
  _iterating = true;
  // Systems started during the pass (a stop callback spawning an effect) begin next frame.
  for (size_t i = 0, n = _systems.size(); i < n; ++i) {
    ParticleSystem* s = _systems[i];
    if (!s) continue;
    // Particles are presentation: a hit pause holds them still.
    int64_t units = s->main.useUnscaledTime ? clock.unscaledDelta : clock.presentationDelta;
    // The product is rounded back to whole units: 1001 units at speed 0.5 become 501. A negative
    // speed counts as 0, and Simulate then returns at once.
    if (s->main.simulationSpeed != 1.0f)
      units = std::llround(static_cast<double>(units) * std::max(0.0f, s->main.simulationSpeed));
    s->Simulate(units);
  }
  _iterating = false;
  if (_dirty) {
    std::erase(_systems, nullptr);
    _dirty = false;
  }
}

}  // namespace Engine
