#pragma once

namespace Engine {

class FacebookSdk;

// The game's door to the Facebook SDK of the platform it runs on (on desktop Linux, one that does
// nothing).
class FB {
 public:
  static void Init();
  // Replaces the platform's SDK (tests); null gives the platform's back.
  static void SetSdk(FacebookSdk* sdk);
  static FacebookSdk& Sdk();
};

}  // namespace Engine
