/*
 * Checks that FB passes Init to the SDK given to SetSdk, and that SetSdk(nullptr) brings the
 * desktop one back.
 */
#include "platform/facebook/FB.h"

#include <gtest/gtest.h>

#include "platform/facebook/DesktopFacebookSdk.h"
#include "platform/facebook/FacebookSdk.h"

namespace {

class CountingSdk : public Engine::FacebookSdk {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};

TEST(FB, InitGoesToThePlatformsSdkWhichOnTheDesktopDoesNothing) {
  EXPECT_NE(dynamic_cast<Engine::DesktopFacebookSdk*>(&Engine::FB::Sdk()), nullptr);
  EXPECT_NO_THROW(Engine::FB::Init());

  CountingSdk counting;
  Engine::FB::SetSdk(&counting);
  Engine::FB::Init();
  EXPECT_EQ(counting.inits, 1);
  // Must come before counting goes out of scope, since FB holds only its address.
  Engine::FB::SetSdk(nullptr);
  Engine::FB::Init();
  EXPECT_EQ(counting.inits, 1);
  EXPECT_NE(dynamic_cast<Engine::DesktopFacebookSdk*>(&Engine::FB::Sdk()), nullptr);
}

}  // namespace
