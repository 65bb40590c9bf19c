#pragma once
#include <string>

#include "app/content/BootContent.h"
#include "platform/engine/World.h"
#include "platform/vars/Variable.h"

namespace Korvelsoft::UserConsent {
class GDPRPopup;
}

namespace Pitfray {

// The GDPR dialog of the boot scene, built inactive for the loader to show: a dimmed screen over
// everything, a panel with the title, the privacy notice (`notice`, the consent settings' text),
// the line that says how to withdraw (`withdrawLine`) and the continue button. Continuing sets
// `gdprConsent`, runs the action the loader gives SetUpContinueListener and removes the dialog.
Korvelsoft::UserConsent::GDPRPopup& BuildGDPRPopup(Engine::Scene& scene, const BootDialogContent& content,
                                                   const std::string& notice, const std::string& withdrawLine,
                                                   Engine::Variable<bool>& gdprConsent);

}  // namespace Pitfray
