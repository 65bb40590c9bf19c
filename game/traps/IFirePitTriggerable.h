#pragma once

namespace Pitfray {

class FirePitTrapBehaviour;

// A trap that a burning fire pit sets off (the exploding barrel).
class IFirePitTriggerable {
 public:
  virtual ~IFirePitTriggerable() = default;
  virtual void TriggerByFirePit(FirePitTrapBehaviour& firePit) = 0;
};

}  // namespace Pitfray
