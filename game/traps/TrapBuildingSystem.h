#pragma once
#include <map>
#include <vector>

#include "game/shared/ITrapBuilding.h"
#include "game/shared/TrapId.h"
#include "game/traps/TrapCardData.h"
#include "game/traps/TrapType.h"
#include "game/traps/TrapsBuilt.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/UIEvent.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Reference.h"

namespace Engine {
class ImpulseSource;
class ParticleSystem;
}  // namespace Engine

namespace Pitfray {

class HUD_UI;
class TrapBuildMenuUI;
class TrapBuildPointSystem;
class TrapUpgradeSystem;

// Owns the level's trap cards, draws the offer for the current build point, builds the chosen
// trap there or replaces the one standing there, and opens the wave gate once enough traps stand.
class TrapBuildingSystem : public Engine::Component, public ITrapBuilding {
 public:
  Engine::Reference<int> startingMinimumTraps;
  Engine::Reference<int> trapsChoices;
  // Every card of the level in authored order; each id has exactly one card. "trapDatas" is the
  // authored field name: keep the spelling.
  std::vector<const TrapCardData*> trapDatas;
  Engine::Template<Engine::ParticleSystem> trapBuildVFX;
  Engine::Reference<bool> hasSetMinimumTrap;
  Engine::Reference<int> trapsBuiltCounter;
  TrapIdGameEvent* buildTrapEvent = nullptr;
  Engine::GameEvent* waveStartEvent = nullptr;
  Engine::Ref<Engine::ImpulseSource> trapBuildImpulse;
  TrapUpgradeSystem* upgradeSystem = nullptr;
  Engine::Ref<TrapBuildPointSystem> buildPointSystem;
  Engine::Ref<TrapBuildMenuUI> trapBuildMenuUI;
  Engine::Ref<HUD_UI> hudUI;
  // Invoked whenever the build flow is cancelled, at every wave start included.
  Engine::UIEvent onCancelBuild;

  // Builds on the current point, or opens the replacement panel if a trap stands there. Outside
  // an open build flow (a late tap on a closing panel, say) nothing happens.
  void BuildTrap(TrapId trapId);
  TrapId GetOldTrap() const;
  // Random, without repeats, never `oldTrap`; with fewer cards than choices, all of them in
  // reverse authored order.
  std::vector<const TrapCardData*> GetRandomTraps(TrapId oldTrap) const;
  // A card of the current point's type, redrawn up to 1000 times while it is `excludeTrap`;
  // null when the type has no card.
  const TrapCardData* GetSingleRandomTrap(TrapId excludeTrap) const;
  // Throw std::logic_error for an id without a card (for the template: without exactly one).
  const TrapCardData* GetTrapData(TrapId id) const;
  const Engine::Template<Engine::GameObject>& GetChosenTrapTemplate(TrapId id) const;
  std::vector<int> GetAvailableTrapIndex(TrapId oldTrap, const std::vector<const TrapCardData*>& cards) const;
  // Ignored outside an open build flow, as a build is.
  void SendReplacementOrder(TrapId newTrap);
  void SendDestroyOrder();
  void CanceledTrapBuilding();
  void CheckForMinimumTrapRequirement();
  // Every record's kind in build order, destroyed objects included.
  std::vector<TrapId> GetActiveTrapIds() const override;

  void OnWaveStart();

  const std::vector<TrapsBuilt>& trapsBuilt() const { return _trapsBuilt; }
  const std::map<TrapType, std::vector<const TrapCardData*>>& trapDataTable() const { return _trapDataTable; }
  bool triggeredMinimumTraps() const { return _triggeredMinimumTraps; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const std::vector<const TrapCardData*>& CurrentTypeCards() const;
  bool BuildFlowOpen() const;
  // After the checks that may fail: nothing is changed before the build is sure to happen.
  void Build(TrapId trapId, const Engine::Template<Engine::GameObject>& tmpl);

  std::vector<TrapsBuilt> _trapsBuilt;
  std::map<TrapType, std::vector<const TrapCardData*>> _trapDataTable;
  bool _triggeredMinimumTraps = false;
  bool _replacing = false;  // the build under way takes the place of a trap (its own sound)
};

}  // namespace Pitfray
