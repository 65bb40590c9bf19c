#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Button;
}

namespace Korvelsoft::UserConsent {

// The GDPR dialog of the boot scene. It has no way to decline: the boot waits until the player
// continues, which sets `gdprConsent`, runs the stored action (the boot loader records the
// answer in the consent service) and removes the dialog.
class GDPRPopup : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "UserConsent";

  Engine::Ref<Engine::Button> continueButton;
  Engine::Reference<bool> gdprConsent;

  // The action run when the player continues; replaces an earlier one.
  void SetUpContinueListener(std::function<void()> action) { _storedContinueAction = std::move(action); }
  // Once: a second press before the dialog is gone does nothing.
  void Continue();

 protected:
  void Awake() override;

 private:
  std::function<void()> _storedContinueAction;
  bool _continued = false;
};

}  // namespace Korvelsoft::UserConsent
