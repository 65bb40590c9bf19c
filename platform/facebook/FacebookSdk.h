#pragma once

namespace Engine {

// What a platform's Facebook SDK offers the game. The game relies on no result or effect of
// it: its call takes no completion callback, no visibility callback and no authentication
// response.
class FacebookSdk {
 public:
  virtual ~FacebookSdk() = default;
  virtual void Init() = 0;
};

}  // namespace Engine
