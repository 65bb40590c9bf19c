#pragma once
#include "platform/facebook/FacebookSdk.h"

namespace Engine {

// Desktop Linux has no Facebook SDK: initialising it does nothing.
class DesktopFacebookSdk : public FacebookSdk {
 public:
  void Init() override {}
};

}  // namespace Engine
