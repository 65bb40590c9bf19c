#pragma once
#include <memory>

#include "framework/consent/UserConsentSettings.h"
#include "framework/core/ServiceCreator.h"

// The consent service's creator, listed among Core's service creators. Its settings must outlive
// the services it makes (both are assets).
class UserConsentServiceCreator : public Korvelsoft::ServiceCreator {
 public:
  const Korvelsoft::UserConsent::UserConsentSettings* settings = nullptr;

  std::shared_ptr<Korvelsoft::IKorvelService> CreateService() override;
};
