/*
 * Each LateUpdate reads the round values, remakes the row if the number of rounds differs from the
 * number of pips, then recolours the pips if the cleared count or the started flag differs from
 * what was last shown.
 */
#include "app/scenes/WaveProgress.h"

#include <algorithm>
#include <string>

#include "app/scenes/UIKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace Pitfray {

Engine::Color WaveProgress::PipColor(int index) const {
  if (index < 0 || index >= pipCount()) return {};
  const Engine::Image* pip = _pips[static_cast<size_t>(index)].get();
  return pip ? pip->color : Engine::Color();
}

void WaveProgress::Rebuild(int count) {
  for (auto& pip : _pips)
    if (Engine::Image* image = pip.get()) Engine::Destroy(image->gameObject());
  _pips.clear();
  // Three pips at the default sizes take 3 * 22 + 2 * 18 = 102 units, so their centres fall at
  // -40, 0 and 40.
  const float width = count * pipSize + (count - 1) * pipGap;
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& go =
        Element(gameObject(), "Pip" + std::to_string(i),
                {{0.5f, 0.5f}, {-width / 2 + pipSize / 2 + i * (pipSize + pipGap), 0}, {pipSize, pipSize}});
    auto& image = go.AddComponent<Engine::Image>();
    image.sprite = "Circle";
    image.raycastTarget = false;
    _pips.emplace_back(&image);
  }
  // Forgetting the shown count makes LateUpdate go on to colour the new pips in the same call.
  _shownCleared = -1;
}

void WaveProgress::LateUpdate() {
  const int count = std::max(0, rounds.Value());
  if (count != pipCount()) Rebuild(count);
  const int clearedNow = cleared.Value();
  const bool started = waveStarted.Value();
  if (clearedNow == _shownCleared && started == _shownStarted) return;
  _shownCleared = clearedNow;
  _shownStarted = started;
  // With one wave cleared of three, pip 1 is lit only once its wave has started; until then it
  // looks like pip 2.
  for (int i = 0; i < pipCount(); ++i)
    if (Engine::Image* pip = _pips[static_cast<size_t>(i)].get())
      pip->color = i < clearedNow ? done : (i == clearedNow && started ? current : ahead);
}

}  // namespace Pitfray
