/*
 * Ties a menu button to the player's GDPR answer. The component keeps no state of its own: the
 * consent service is looked up at each use, and both the label and the next toggle follow from
 * what it reports.
 */
#include "game/analytics/ShareAnalyticsSwitch.h"

#include "framework/consent/UserConsentService.h"
#include "framework/core/Core.h"
#include "game/analytics/FindService.h"
#include "game/analytics/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pitfray::Analytics {
namespace {

using Korvelsoft::UserConsent::ConsentStatus;
using Korvelsoft::UserConsent::ConsentTypes;
using Korvelsoft::UserConsent::UserConsentService;

UserConsentService* Consent() {
  return FindService<UserConsentService>();
}

}  // namespace

bool ShareAnalyticsSwitch::IsOn() {
  UserConsentService* consent = Consent();
  // Any status other than Accepted counts as off, so the first press then gives consent.
  return consent && consent->GdprAccepted() == ConsentStatus::Accepted;
}

void ShareAnalyticsSwitch::Awake() {
  if (Engine::Button* b = button.get()) b->onClick.AddListener(this, &ShareAnalyticsSwitch::Toggle);
}

void ShareAnalyticsSwitch::OnEnable() {
  // The answer may have changed elsewhere (a reload) while the menu was closed.
  Show();
}

void ShareAnalyticsSwitch::Toggle() {
  UserConsentService* consent = Consent();
  if (!consent) return;
  const bool on = !IsOn();
  consent->SetConsentStatus(ConsentTypes::GDPR, on);
  // Consent is recorded before the analytics start, so the first events already find it given.
  // Turning it on again later skips this, as the listeners are in place.
  if (on && gameAnalytics && !gameAnalytics->IsInitialized()) gameAnalytics->Initialize();
  // Reads the state back from the service instead of trusting `on`, so the label shows what was
  // really recorded.
  Show();
}

void ShareAnalyticsSwitch::Show() {
  if (Engine::Text* t = label.get()) t->text = text + (IsOn() ? ": On" : ": Off");
}

}  // namespace Pitfray::Analytics
