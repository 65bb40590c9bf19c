/*
 * Makes a new consent service on each call; null settings are passed on to its constructor, which
 * accepts them.
 */
#include "framework/consent/UserConsentServiceCreator.h"

#include "framework/consent/UserConsentService.h"

std::shared_ptr<Korvelsoft::IKorvelService> UserConsentServiceCreator::CreateService() {
  return std::make_shared<Korvelsoft::UserConsent::UserConsentService>(settings);
}
