/*
 * Runs a level's trap building from the drawn offer to the finished trap, keeping a record for
 * each build. BuildTrap puts up a trap on an empty point, while on an occupied one it only opens
 * the replacement panel; the confirmed choice returns through SendReplacementOrder, which removes
 * the old record and goes through BuildTrap again. Both work only while the point system's flag
 * says a flow is open, and a build or a cancel clears that flag. Start must have sorted the cards
 * by type before an offer is drawn.
 */
#include "game/traps/TrapBuildingSystem.h"

#include <stdexcept>
#include <string>

#include "game/audio/SoundNames.h"
#include "game/audio/SpatialSound.h"
#include "game/presentation/CameraShakeSystem.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/presentation/VFXSystem.h"
#include "game/traps/IBuildPointTrap.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapUpgradeSystem.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray {

namespace {

// Destroyed this frame counts as gone, although the object is freed only at the frame's end.
bool Exists(const Engine::Ref<Engine::GameObject>& object) {
  return object && !object->isDestroyed();
}

const std::vector<const TrapCardData*>& NoCards() {
  // Static, so the reference handed out by CurrentTypeCards stays valid after the call.
  static const std::vector<const TrapCardData*> none;
  return none;
}

}  // namespace

void TrapBuildingSystem::Start() {
  if (waveStartEvent) waveStartEvent->AddListener(this, &TrapBuildingSystem::OnWaveStart);
  // The settings receive the records of the current upgrade level before any trap exists.
  if (upgradeSystem) upgradeSystem->LoadTrapValues();
  _trapDataTable.clear();
  // Indexing creates the entry, so both types have a list even where the level has no card for
  // them.
  _trapDataTable[TrapType::Floor];
  _trapDataTable[TrapType::Wall];
  for (const TrapCardData* card : trapDatas)
    if (card) _trapDataTable[card->trapType].push_back(card);
}

void TrapBuildingSystem::OnDestroy() {
  if (waveStartEvent) waveStartEvent->RemoveListener(this, &TrapBuildingSystem::OnWaveStart);
}

TrapId TrapBuildingSystem::GetOldTrap() const {
  if (!buildPointSystem) return TrapId::None;
  const int index = buildPointSystem->CurrentBuildPointIndex();
  // Newest first and only live objects: a record left by SendDestroyOrder is skipped, so its point
  // counts as empty.
  for (auto it = _trapsBuilt.rbegin(); it != _trapsBuilt.rend(); ++it)
    if (it->index == index && Exists(it->trapObject)) return it->trapId;
  return TrapId::None;
}

std::vector<int> TrapBuildingSystem::GetAvailableTrapIndex(
    TrapId oldTrap, const std::vector<const TrapCardData*>& cards) const {
  std::vector<int> available;
  // Runs downwards, which gives the short offer its reverse order: of four cards with the old one
  // at index 1, the result is 3, 2, 0.
  for (int i = static_cast<int>(cards.size()) - 1; i >= 0; --i)
    if (cards[static_cast<size_t>(i)]->id != oldTrap) available.push_back(i);
  return available;
}

const std::vector<const TrapCardData*>& TrapBuildingSystem::CurrentTypeCards() const {
  // Asking for the wall throws until a point has been detected, so offers can be drawn only after
  // that.
  const TrapType type =
      buildPointSystem && buildPointSystem->IsBuildingOnWall() ? TrapType::Wall : TrapType::Floor;
  auto it = _trapDataTable.find(type);
  return it == _trapDataTable.end() ? NoCards() : it->second;
}

std::vector<const TrapCardData*> TrapBuildingSystem::GetRandomTraps(TrapId oldTrap) const {
  const auto& cards = CurrentTypeCards();
  std::vector<int> available = GetAvailableTrapIndex(oldTrap, cards);
  const int choices = trapsChoices.Value();
  std::vector<const TrapCardData*> offer;
  if (static_cast<int>(available.size()) >= choices) {
    for (int k = 0; k < choices; ++k) {
      const int r = Engine::Random::Range(0, static_cast<int>(available.size()));
      offer.push_back(cards[static_cast<size_t>(available[static_cast<size_t>(r)])]);
      // Erasing the drawn entry prevents repeats: from 3, 2, 0 a draw of r = 1 offers card 2 and
      // leaves 3, 0.
      available.erase(available.begin() + r);
    }
  } else {
    for (int i : available) offer.push_back(cards[static_cast<size_t>(i)]);
  }
  return offer;
}

const TrapCardData* TrapBuildingSystem::GetSingleRandomTrap(TrapId excludeTrap) const {
  const auto& cards = CurrentTypeCards();
  if (cards.empty()) return nullptr;
  auto draw = [&cards] {
    return cards[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(cards.size())))];
  };
  const TrapCardData* card = draw();
  // The cap ends the loop when the excluded trap is the type's only card; that card is then
  // returned after all.
  for (int redraws = 0; redraws < 1000 && card->id == excludeTrap; ++redraws) card = draw();
  return card;
}

const TrapCardData* TrapBuildingSystem::GetTrapData(TrapId id) const {
  for (const TrapCardData* card : trapDatas)
    if (card && card->id == id) return card;
  throw std::logic_error("TrapBuildingSystem: no trap card for " + ToText(id));
}

const Engine::Template<Engine::GameObject>& TrapBuildingSystem::GetChosenTrapTemplate(TrapId id) const {
  const TrapCardData* found = nullptr;
  for (const TrapCardData* card : trapDatas) {
    if (!card || card->id != id) continue;
    // The scan goes on after a match, unlike GetTrapData, so that a duplicate id is reported
    // instead of the first card being used.
    if (found) throw std::logic_error("TrapBuildingSystem: more than one trap card for " + ToText(id));
    found = card;
  }
  if (!found) throw std::logic_error("TrapBuildingSystem: no trap card for " + ToText(id));
  if (!found->trapTemplate)
    throw std::logic_error("TrapBuildingSystem: the card of " + ToText(id) + " has no template");
  return found->trapTemplate;
}

bool TrapBuildingSystem::BuildFlowOpen() const {
  return buildPointSystem && buildPointSystem->pickingTrapToBuild.Value();
}

void TrapBuildingSystem::BuildTrap(TrapId trapId) {
  // Without this a second tap on a card would open the replacement panel over the trap just built.
  if (!BuildFlowOpen()) return;
  const TrapId old = GetOldTrap();
  if (old != TrapId::None) {
    // Nothing is built: the player confirms or declines in the replacement panel.
    const TrapCardData* oldCard = GetTrapData(old);
    const TrapCardData* newCard = GetTrapData(trapId);
    if (trapBuildMenuUI) trapBuildMenuUI->ShowReplacementUI(*oldCard, *newCard);
    // The flow stays open here, which lets SendReplacementOrder pass its own check later.
    return;
  }
  Build(trapId, GetChosenTrapTemplate(trapId));
}

void TrapBuildingSystem::Build(TrapId trapId, const Engine::Template<Engine::GameObject>& tmpl) {
  // The open flow checked in BuildTrap means that a point system is set.
  const TrapBuildPoint point = buildPointSystem->GetChosenPoint();
  Engine::GameObject& trap =
      world().Instantiate(*tmpl.get(), point.trapPosition, Engine::Quaternion::Euler(point.trapForward));
  _trapsBuilt.push_back(TrapsBuilt{buildPointSystem->CurrentBuildPointIndex(), trapId, &trap});
  std::vector<IBuildPointTrap*> listeners;
  trap.GetComponents(listeners);
  for (IBuildPointTrap* l : listeners)
    l->OnBuiltOnPoint(*buildPointSystem, buildPointSystem->CurrentBuildPointIndex());
  if (trapBuildMenuUI) trapBuildMenuUI->HideBuildMenuUI();
  // Clears the picking flag, so further taps are ignored; the record is already in place for the
  // count that follows.
  buildPointSystem->AddTrapBuilt();
  CheckForMinimumTrapRequirement();
  if (buildTrapEvent) buildTrapEvent->Raise(trapId);
  trapsBuiltCounter.SetValue(trapsBuiltCounter.Value() + 1);
  SpatialSound::Play(_replacing ? SoundNames::TRAP_REPLACED : SoundNames::TRAP_BUILT, point.trapPosition);
  if (trapBuildVFX) VFXSystem::SpawnVFX(trapBuildVFX, point.trapPosition);
  if (trapBuildImpulse) CameraShakeSystem::ShakeCamera(*trapBuildImpulse, point.trapPosition);
}

void TrapBuildingSystem::CheckForMinimumTrapRequirement() {
  // With a minimum of 2 the first build leaves the flag false and the second sets it. Records of
  // destroyed traps count too.
  hasSetMinimumTrap.SetValue(static_cast<int>(_trapsBuilt.size()) >= startingMinimumTraps.Value());
  // Once per level, at the first build, whether or not that build reached the minimum.
  if (!_triggeredMinimumTraps) {
    _triggeredMinimumTraps = true;
    if (hudUI && hudUI->timeToNextWaveUI) hudUI->timeToNextWaveUI->DoShowAnim();
  }
}

void TrapBuildingSystem::SendReplacementOrder(TrapId newTrap) {
  if (!BuildFlowOpen()) return;
  // Checked before the old trap goes, so a bad id cannot leave the point empty.
  GetChosenTrapTemplate(newTrap);
  const int index = buildPointSystem->CurrentBuildPointIndex();
  for (size_t i = _trapsBuilt.size(); i-- > 0;) {
    if (_trapsBuilt[i].index != index) continue;
    if (Exists(_trapsBuilt[i].trapObject)) Engine::Destroy(*_trapsBuilt[i].trapObject);
    // Without the erase each replacement would leave a stale record that counts towards the
    // minimum and shows in GetActiveTrapIds.
    _trapsBuilt.erase(_trapsBuilt.begin() + static_cast<std::ptrdiff_t>(i));
    // Build adds one again, so a replacement leaves the counter as it was.
    trapsBuiltCounter.SetValue(trapsBuiltCounter.Value() - 1);
    break;
  }
  _replacing = true;
  BuildTrap(newTrap);
  _replacing = false;
}

void TrapBuildingSystem::SendDestroyOrder() {
  const int index = buildPointSystem->CurrentBuildPointIndex();
  for (auto it = _trapsBuilt.rbegin(); it != _trapsBuilt.rend(); ++it) {
    if (it->index != index) continue;
    // Only the object goes: the record and the counter stay as they are, and GetOldTrap no longer
    // reports the trap.
    if (Exists(it->trapObject)) Engine::Destroy(*it->trapObject);
    break;
  }
}

void TrapBuildingSystem::CanceledTrapBuilding() {
  onCancelBuild.Invoke();
  if (buildPointSystem) buildPointSystem->CanceledTrapBuilding();
}

void TrapBuildingSystem::OnWaveStart() {
  // Closes whatever panel is open when the countdown runs out; nothing is built.
  if (trapBuildMenuUI) trapBuildMenuUI->HideAllBuildMenu();
  // Hiding the panels does not end the flow; this clears the picking flag and makes the player
  // step off the point first.
  CanceledTrapBuilding();
}

std::vector<TrapId> TrapBuildingSystem::GetActiveTrapIds() const {
  std::vector<TrapId> ids;
  ids.reserve(_trapsBuilt.size());
  // A replaced trap is missing because its record was erased; one removed by SendDestroyOrder is
  // still listed.
  for (const TrapsBuilt& record : _trapsBuilt) ids.push_back(record.trapId);
  return ids;
}

}  // namespace Pitfray
