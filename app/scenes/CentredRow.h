#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Pitfray {

// Lays the active ones of its elements out in a row centred on its own middle, each `width`
// wide and `gap` apart, at height `y`: a menu that shows two cards of three shows them side by
// side in the middle. Redone only when which elements are active changes.
class CentredRow : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::RectTransform>> elements;
  float width = 100, gap = 0, y = 0;

 protected:
  void LateUpdate() override {
    uint32_t active = 0;
    int count = 0;
    for (size_t i = 0; i < elements.size() && i < 32; ++i)
      if (Engine::RectTransform* e = elements[i].get(); e && e->gameObject().activeSelf()) {
        active |= 1u << i;
        ++count;
      }
    if (active == _laidOut) return;
    _laidOut = active;
    const float row = count * width + (count - 1) * gap;
    float x = -row / 2 + width / 2;
    for (size_t i = 0; i < elements.size() && i < 32; ++i)
      if (active & (1u << i)) {
        elements[i]->SetAnchoredPosition({x, y});
        x += width + gap;
      }
  }

 private:
  uint32_t _laidOut = ~0u;
};

}  // namespace Pitfray
