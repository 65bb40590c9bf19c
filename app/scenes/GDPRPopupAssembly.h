#pragma once
#include <string>

#include "platform/engine/World.h"
#include "platform/vars/Variable.h"

namespace Korvelsoft::UserConsent {
class GDPRPopup;
}

namespace Pitfray {

// The GDPR dialog for the boot scene: a dimmed screen over everything with the consent text
// (the consent settings' GdprText) and a continue button. Continuing sets `gdprConsent`, runs
// the action the boot gives SetUpContinueListener and removes the dialog.
Korvelsoft::UserConsent::GDPRPopup& BuildGDPRPopup(Engine::Scene& scene, const std::string& text,
                                                   Engine::Variable<bool>& gdprConsent,
                                                   const std::string& continueText = "Continue");

}  // namespace Pitfray
