#pragma once
#include <string>

#include "game/shared/TrapId.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Pitfray {

class TrapBuildingSystem;

// One choice of the build menu: a trap card, or a dimmed "coming soon" placeholder that cannot
// be pressed.
class TrapChoiceButton : public Engine::Component {
 public:
  struct TrapBuildData {
    std::string icon;  // sprite name
    std::string name;
    TrapId id = TrapId::None;
    std::string description;  // one line; empty for a placeholder
  };

  float disabledAlpha = 0.25f;
  Engine::Image* trapIcon = nullptr;
  Engine::Text* trapName = nullptr;
  Engine::Text* trapDescription = nullptr;  // optional
  Engine::Button* trapButton = nullptr;

  void SetUpButton(TrapBuildingSystem* buildingSystem, const TrapBuildData& buildData);
  void OnClickTrapButton();

  TrapId storedTrap() const { return _storedTrap; }

 protected:
  void Awake() override;

 private:
  // "Intractable" (for interactable) is the authored name: keep the spelling.
  void ToggleIntractableState();

  TrapId _storedTrap = TrapId::None;
  Engine::Ref<TrapBuildingSystem> _buildingSystem;
};

}  // namespace Pitfray
