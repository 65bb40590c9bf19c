#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/consent/UserConsentData.h"
#include "framework/consent/UserConsentSettings.h"
#include "framework/core/IKorvelService.h"
#include "framework/persistence/AlwaysSavedSection.h"

namespace Korvelsoft::UserConsent {

// The user's answers to the consent questions (GDPR data processing, age restriction), kept in
// the save section "UserConsent". Reports which questions are unanswered and tells subscribers
// when an answer changes, whether by SetConsentStatus or by loading a section that answers
// differently (so analytics never keeps a stale consent after a reload or an import).
class UserConsentService : public IKorvelService, public AlwaysSavedSection {
 public:
  using ConsentTypes = UserConsent::ConsentTypes;
  using ConsentStatus = UserConsent::ConsentStatus;
  using ConsentChangedHandler = std::function<void(ConsentTypes)>;
  using HandlerId = uint64_t;

  static constexpr const char* LOG_CATEGORY = "UserConsent";
  static constexpr const char* SAVE_KEY = "UserConsent";
  static constexpr int32_t SAVE_VERSION = 1;

  // Without settings an error is logged and the texts are empty.
  explicit UserConsentService(const UserConsentSettings* settings);

  // Fresh answers, registration with the running Core's save game manager (which hands over the
  // stored section at once when its storage is loaded), then the list of unanswered questions.
  // Throws when no Core is running.
  void Initialize() override;
  void Disable() override { _isInitialized = false; }
  bool IsInitialized() const override { return _isInitialized; }

  // Throws std::out_of_range naming "consentType" for a value that is no question; nothing
  // changes then.
  void SetConsentStatus(ConsentTypes consentType, bool accepted);
  ConsentStatus GetConsentStatus(ConsentTypes consentType) const;
  ConsentStatus GdprAccepted() const { return userConsentData.GdprAccepted; }
  ConsentStatus AgeRestrictedAccepted() const { return userConsentData.AgeRestrictedAccepted; }
  const std::string& GetConsentText(ConsentTypes consentType) const;
  // The unanswered questions, GDPR first, as last rebuilt; a rebuild makes a new list, so one
  // taken earlier keeps what it held.
  std::shared_ptr<const std::vector<ConsentTypes>> GetNecessaryConsent() const { return unsetConsents; }

  // Handlers run in the order they subscribed; one that throws is logged and the rest still run.
  HandlerId SubscribeConsentChanged(ConsentChangedHandler handler);
  bool UnsubscribeConsentChanged(HandlerId id);

  std::string SaveDataKey() const override { return SAVE_KEY; }
  int32_t SaveDataVersion() const override { return SAVE_VERSION; }
  void CreateNewSaveData() override;
  std::optional<std::string> GetSaveData() override { return userConsentData.ToJson(); }
  // A section that does not read as answers is logged and replaced by fresh answers.
  void LoadSaveDataWrapper(const SaveDataWrapper& loaded) override;

  UserConsentData userConsentData;
  std::shared_ptr<const std::vector<ConsentTypes>> unsetConsents =
      std::make_shared<std::vector<ConsentTypes>>();
  std::optional<UserConsentSettings> settings;

 private:
  void RebuildUnsetConsents();
  // Raises ConsentChanged for every question whose answer differs from `before`.
  void NotifyChanges(const UserConsentData& before);
  void RaiseConsentChanged(ConsentTypes consentType);
  ConsentStatus& StatusOf(ConsentTypes consentType);

  bool _isInitialized = false;
  std::vector<std::pair<HandlerId, ConsentChangedHandler>> _handlers;
  HandlerId _nextHandlerId = 1;
};

}  // namespace Korvelsoft::UserConsent
