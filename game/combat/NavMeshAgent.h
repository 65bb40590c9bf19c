#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Pitfray {

// Stands in for the engine's navigation agent. Enemies steer straight at their target, so the
// agent only keeps the destination it was given; nothing moves by it.
class NavMeshAgent : public Engine::Component {
 public:
  bool SetDestination(Engine::Vector3 target) {
    _destination = target;
    _hasPath = true;
    return true;
  }
  Engine::Vector3 destination() const { return _destination; }
  bool hasPath() const { return _hasPath; }

 private:
  Engine::Vector3 _destination;
  bool _hasPath = false;
};

}  // namespace Pitfray
