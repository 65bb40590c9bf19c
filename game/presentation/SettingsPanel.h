#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIEvent.h"

namespace Engine {
class Button;
}

namespace Pitfray {

// A modal panel over whatever screen opened it: Open shows it, its back button (or the opener,
// say on Escape) closes it, and `onClosed` tells the opener. It sits on the panel's root object,
// which stays hidden until opened, so any canvas can carry one without wiring its buttons.
class SettingsPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> backButton;
  Engine::UIEvent onClosed;

  bool isOpen() const;
  void Open();
  void Close();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Pitfray
