/*
 * Connects the continue button to Continue, which gives the consent and then closes the dialog.
 * Without a button only a warning is logged, and Continue has to be called from elsewhere.
 */
#include "framework/consent/GDPRPopup.h"

#include "framework/logging/DevLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace Korvelsoft::UserConsent {

void GDPRPopup::Awake() {
  if (Engine::Button* button = continueButton.get())
    button->onClick.AddListener(this, &GDPRPopup::Continue);
  else
    DevLog::LogWarning(LOG_CATEGORY, "GDPRPopup has no continue button");
}

void GDPRPopup::Continue() {
  if (_continued) return;
  // Set before the action runs, so an action that calls Continue again returns at once.
  _continued = true;
  gdprConsent.SetValue(true);
  if (_storedContinueAction) {
    // A click must not take the frame down with it.
    try {
      _storedContinueAction();
    } catch (const std::exception& e) {
      DevLog::LogException(LOG_CATEGORY, e);
    }
  }
  Engine::Destroy(gameObject());
}

}  // namespace Korvelsoft::UserConsent
