#pragma once
#include <vector>

#include "game/shared/LevelEndData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vars/GameEventOf.h"

namespace Pitfray {

// When the level ends, fades out the groups behind the result screen (the HUD, the bars, the
// joystick), so that the screen reads alone.
class HideOnLevelEnd : public Engine::Component {
 public:
  Engine::GameEventOf<LevelEndData>* levelEnd = nullptr;
  std::vector<Engine::Ref<Engine::CanvasGroup>> groups;

  void Hide(const LevelEndData&) {
    for (auto& g : groups)
      if (Engine::CanvasGroup* group = g.get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
      }
  }

 protected:
  void Awake() override {
    if (levelEnd) levelEnd->AddListener(this, &HideOnLevelEnd::Hide);
  }
  void OnDestroy() override {
    if (levelEnd) levelEnd->RemoveListener(this, &HideOnLevelEnd::Hide);
  }
};

}  // namespace Pitfray
