#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Text;
}

namespace Pitfray {

class HealthComponent;

// What a result screen says about the level just played, filled in once when it shows: enemies
// defeated, the time the level took, the hero's health left, the coins this level brought
// ("+N" beside the total), and, where its subtitle asks for them, the round it ended in ("{0}")
// of how many ("{1}").
class ResultStats : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> kills, time, health, gained, subtitle;
  std::string killsText = "{0}", timeText = "{0}", healthText = "{0}", gainedText = "+{0}";
  Engine::Reference<int> enemiesKilled;
  Engine::Reference<int> coinsGained;
  Engine::Reference<int> round;   // the round display's number
  Engine::Reference<int> rounds;  // the level's number of waves
  Engine::Ref<HealthComponent> hero;

  // "m:ss" of whole seconds.
  static std::string Clock(float seconds);

 protected:
  void Start() override;
};

}  // namespace Pitfray
