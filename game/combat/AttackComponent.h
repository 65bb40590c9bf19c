#pragma once
#include "platform/engine/Component.h"

namespace Pitfray {

class IEntity;

// What an enemy's attack does: something at the attack's start, the strike at its hit moment.
class AttackComponent : public Engine::Component {
 public:
  virtual void StartAttack() {}
  virtual void Attack(IEntity& target) = 0;
};

}  // namespace Pitfray
