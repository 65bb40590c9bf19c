#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pitfray {

class TrapBuildingSystem;
class TrapBuildMenuUI;

// Fills the build menu with the offer for the current build point and opens it.
class TrapBuildMenuMaker : public Engine::Component {
 public:
  Engine::Ref<TrapBuildMenuUI> trapBuildUI;
  Engine::Ref<TrapBuildingSystem> trapBuildingSystem;

  void ShowBuildMenu();
};

}  // namespace Pitfray
