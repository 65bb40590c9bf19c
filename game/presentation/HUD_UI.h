#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/vars/GameEventOf.h"

namespace Engine {
class GameObject;
}

namespace Pitfray {

class SimpleUITweener;

// The round HUD: enemy counter, countdown timer, coin counter and round display, the round
// banners, the countdown's rush and the low-health warning. Driven by the wave system.
class HUD_UI : public Engine::Component {
 public:
  Engine::Template<Engine::GameObject> roundStartTemplate;
  Engine::Template<Engine::GameObject> roundEndTemplate;
  Engine::Ref<SimpleUITweener> enemiesRemainingUI;
  Engine::Ref<SimpleUITweener> timeToNextWaveUI;
  Engine::Ref<SimpleUITweener> goldCounter;
  Engine::Ref<SimpleUITweener> roundUI;
  std::string bumpAnim = "Bump";
  std::string timerRushAnim = "Rush";
  Engine::Ref<Engine::GameObject> healthWarning;
  Engine::GameEventOf<bool>* healthWarningEvent = nullptr;

  void ShowTimer();
  // The rush is completed (without callbacks) and rewound first, so the next countdown starts
  // clean.
  void HideTimer();
  // The show animation is snapped to its end so that the rush starts from the shown state.
  void StartTimerRush();
  void ShowEnemyCounter();
  void HideEnemyCounter();
  void BumpEnemyCounter();
  void ShowCoinCounter();
  void ShowRoundUI();
  // Fire and forget: the banner template animates and removes itself.
  void SpawnRoundStartBanner();
  virtual void SpawnRoundEndBanner();
  void OnHealthWarningEvent(bool show);

 protected:
  void Awake() override;
  // The first-frame step; the tutorial HUD replaces it entirely.
  void Start() override;
  void OnDisable() override;
};

}  // namespace Pitfray
