#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Pitfray::Analytics {

class GameAnalytics;

// The player's way to withdraw the GDPR consent at any time, and to give it again: a button
// whose label shows the state ("Share analytics: On"). Off records Denied (tracking stops at
// once, what is queued is deleted and the device gets a new id); on records Accepted, and starts
// the game's analytics when consent was not given at start-up.
class ShareAnalyticsSwitch : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Text> label;
  std::string text = "Share analytics";
  GameAnalytics* gameAnalytics = nullptr;

  // Whether the player's GDPR answer is Accepted; false without a consent service.
  static bool IsOn();
  void Toggle();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Show();
};

}  // namespace Pitfray::Analytics
