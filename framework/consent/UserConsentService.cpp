/*
 * Holds the consent answers, keeps the list of unanswered questions in step with them, and tells
 * subscribers about changes. Answers change through SetConsentStatus or through the save system's
 * create and load calls. Each of these paths follows the same order: store the answers, rebuild
 * the list, then raise the change, so handlers find both up to date. Initialize must run while a
 * Core exists, since it registers the save section there.
 */
#include "framework/consent/UserConsentService.h"

#include <stdexcept>

#include "framework/core/Core.h"
#include "framework/logging/DevLog.h"
#include "framework/persistence/SaveDataWrapper.h"

namespace Korvelsoft::UserConsent {
namespace {

// An enum class variable can hold any number of its underlying type, so a cast value such as 5 has
// to be turned away at run time.
bool IsQuestion(ConsentTypes type) {
  return type == ConsentTypes::GDPR || type == ConsentTypes::AgeRestricted;
}

// The noreturn mark lets StatusOf and GetConsentStatus end with this call instead of a return
// value.
[[noreturn]] void OutOfRange() {
  throw std::out_of_range("consentType: not a consent question");
}

// GetConsentText returns a reference, so the text for missing settings must be an object that
// outlives the call.
const std::string kNoText;

}  // namespace

UserConsentService::UserConsentService(const UserConsentSettings* given) {
  if (!given) {
    DevLog::LogError(LOG_CATEGORY, "Settings are null!");
    return;
  }
  // Copied, so later edits to the given settings do not reach this service.
  settings = *given;
}

void UserConsentService::Initialize() {
  // Must come before the registration, which may load the stored section at once; resetting
  // afterwards would wipe the loaded answers.
  userConsentData = UserConsentData{};
  Core* core = Core::Instance();
  if (!core) throw std::runtime_error("Core instance could not be found!");
  core->save.RegisterSaveGameHandler(*this);
  // Needed when the registration loads nothing: the list would otherwise not show the reset
  // answers.
  RebuildUnsetConsents();
  _isInitialized = true;
}

UserConsentService::ConsentStatus& UserConsentService::StatusOf(ConsentTypes consentType) {
  if (consentType == ConsentTypes::GDPR) return userConsentData.GdprAccepted;
  if (consentType == ConsentTypes::AgeRestricted) return userConsentData.AgeRestrictedAccepted;
  OutOfRange();
}

void UserConsentService::SetConsentStatus(ConsentTypes consentType, bool accepted) {
  if (!IsQuestion(consentType)) OutOfRange();
  ConsentStatus& status = StatusOf(consentType);
  const ConsentStatus old = status;
  status = accepted ? ConsentStatus::Accepted : ConsentStatus::Denied;
  RebuildUnsetConsents();
  // Giving the same answer again raises nothing; Undefined to Denied does count as a change.
  if (status != old) RaiseConsentChanged(consentType);
}

UserConsentService::ConsentStatus UserConsentService::GetConsentStatus(ConsentTypes consentType) const {
  if (consentType == ConsentTypes::GDPR) return userConsentData.GdprAccepted;
  if (consentType == ConsentTypes::AgeRestricted) return userConsentData.AgeRestrictedAccepted;
  OutOfRange();
}

const std::string& UserConsentService::GetConsentText(ConsentTypes consentType) const {
  if (!IsQuestion(consentType)) OutOfRange();
  if (!settings) return kNoText;
  return consentType == ConsentTypes::GDPR ? settings->GdprText : settings->AgeRestrictedText;
}

UserConsentService::HandlerId UserConsentService::SubscribeConsentChanged(ConsentChangedHandler handler) {
  // Ids start at 1, so 0 can stand for "not subscribed", and unsubscribing it just returns false.
  if (!handler) return 0;
  const HandlerId id = _nextHandlerId++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

bool UserConsentService::UnsubscribeConsentChanged(HandlerId id) {
  for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
    if (it->first == id) {
      _handlers.erase(it);
      return true;
    }
  }
  return false;
}

// Going back to unanswered is a change too: if GDPR was Accepted before, its handlers are told.
void UserConsentService::CreateNewSaveData() {
  const UserConsentData before = userConsentData;
  userConsentData = UserConsentData{};
  RebuildUnsetConsents();
  NotifyChanges(before);
}

void UserConsentService::LoadSaveDataWrapper(const SaveDataWrapper& loaded) {
  const UserConsentData before = userConsentData;
  try {
    userConsentData = UserConsentData::FromJson(loaded.data.value_or(""));
  } catch (const std::exception& e) {
    // A damaged section must not stop the start-up: the questions are asked again.
    DevLog::LogError(LOG_CATEGORY,
                     std::string("The stored consent could not be read, asking again: ") + e.what());
    userConsentData = UserConsentData{};
  }
  // Also here, not only in Initialize: a section loaded later (a reload, an import) must not
  // leave the list describing the answers it replaced.
  RebuildUnsetConsents();
  // Compares with the answers held before the load, so a damaged section that resets an Accepted
  // answer is reported as well, and a reload of equal answers is silent.
  NotifyChanges(before);
}

void UserConsentService::RebuildUnsetConsents() {
  auto list = std::make_shared<std::vector<ConsentTypes>>();
  if (userConsentData.GdprAccepted == ConsentStatus::Undefined) list->push_back(ConsentTypes::GDPR);
  if (userConsentData.AgeRestrictedAccepted == ConsentStatus::Undefined)
    list->push_back(ConsentTypes::AgeRestricted);
  unsetConsents = std::move(list);
}

// Both answers are already in place when the first handler runs, so a GDPR handler also sees the
// new age answer.
void UserConsentService::NotifyChanges(const UserConsentData& before) {
  if (userConsentData.GdprAccepted != before.GdprAccepted) RaiseConsentChanged(ConsentTypes::GDPR);
  if (userConsentData.AgeRestrictedAccepted != before.AgeRestrictedAccepted)
    RaiseConsentChanged(ConsentTypes::AgeRestricted);
}

void UserConsentService::RaiseConsentChanged(ConsentTypes consentType) {
  // A copy: a handler may subscribe or unsubscribe while it runs.
  const auto handlers = _handlers;
  // The copy fixes who is called in this round: a handler removed meanwhile still runs once more,
  // and one added waits for the next change.
  for (const auto& [id, handler] : handlers) {
    try {
      handler(consentType);
    } catch (const std::exception& e) {
      DevLog::LogException(LOG_CATEGORY, e);
    }
  }
}

}  // namespace Korvelsoft::UserConsent
