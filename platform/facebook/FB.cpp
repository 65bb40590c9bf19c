/*
 * Sends Init to whichever SDK is current: a replacement held as an unowned pointer that must
 * outlive its use, or else the platform's own.
 */
#include "platform/facebook/FB.h"

#include "platform/facebook/DesktopFacebookSdk.h"

namespace Engine {
namespace {

FacebookSdk* g_replacement = nullptr;

FacebookSdk& PlatformSdk() {
  static DesktopFacebookSdk sdk;
  return sdk;
}

}  // namespace

void FB::Init() {
  Sdk().Init();
}

void FB::SetSdk(FacebookSdk* sdk) {
  g_replacement = sdk;
}

FacebookSdk& FB::Sdk() {
  return g_replacement ? *g_replacement : PlatformSdk();
}

}  // namespace Engine
