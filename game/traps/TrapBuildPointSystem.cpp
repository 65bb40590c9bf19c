/*
 * Decides each frame whether the player has stood long enough on a build point to open the build
 * flow. Update stops at the trap limit, during a wave or while a flow is open; after a cancel it
 * first waits for the player to step off, and otherwise Detect picks a point and runs its delay.
 * The flow ends through AddTrapBuilt, which excludes the point, or CanceledTrapBuilding, which
 * asks for a fresh step onto it. Markers and excluded indices share the numbering of the build
 * point list.
 */
#include "game/traps/TrapBuildPointSystem.h"

#include <algorithm>
#include <stdexcept>

#include "game/shared/TimeSystem.h"
#include "game/traps/TrapBuildMenuMaker.h"
#include "game/traps/TrapLimitter.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Pitfray {

void TrapBuildPointSystem::Awake() {
  // Read once: a later change of the radius is not seen.
  const float radius = detectionRadius.Value();
  // Kept squared to compare with sqrMagnitude without a root: radius 2 gives 4, so an offset of
  // (1, 0, 1) with square 2 is inside. Height differences count too.
  _sqrDistance = radius * radius;
}

void TrapBuildPointSystem::OnEnable() {
  if (waveEndEvent) waveEndEvent->AddListener(this, &TrapBuildPointSystem::OnWaveEnd);
  if (waveStartEvent) waveStartEvent->AddListener(this, &TrapBuildPointSystem::OnWaveStart);
}

void TrapBuildPointSystem::OnDisable() {
  if (waveEndEvent) waveEndEvent->RemoveListener(this, &TrapBuildPointSystem::OnWaveEnd);
  if (waveStartEvent) waveStartEvent->RemoveListener(this, &TrapBuildPointSystem::OnWaveStart);
}

void TrapBuildPointSystem::Start() {
  const int count = PointCount();
  // One slot per point even without a template, so an index stays valid and just finds no marker.
  _trapVisuals.assign(static_cast<size_t>(count), nullptr);
  if (!trapBuildVisualTemplate) return;
  for (int i = 0; i < count; ++i) {
    const TrapBuildPoint& point = (*buildPoints)[static_cast<size_t>(i)];
    TrapBuildVisual& visual =
        Engine::Instantiate(trapBuildVisualTemplate, point.triggerPosition, Engine::Quaternion::identity());
    visual.SetUpBuildVisuals(point.triggerPosition, point.trapPosition);
    _trapVisuals[static_cast<size_t>(i)] = &visual;
  }
}

void TrapBuildPointSystem::Update() {
  if (trapLimitter && trapLimitter->HasReachedLimit()) {
    // Repeated every frame while the limit holds; nothing is detected meanwhile.
    ToggleTrapVisualSpots(false);
    return;
  }
  if (pickingTrapToBuild.Value() || waveStarted.Value()) return;
  if (_needToReenter) {
    ExitTest();
    return;
  }
  Detect();
}

void TrapBuildPointSystem::ExitTest() {
  // Before any point has been detected there is nothing to step off.
  if (currentBuildPointIndex < 0 || currentBuildPointIndex >= PointCount() || !playerTransform) {
    _needToReenter = false;
    return;
  }
  const TrapBuildPoint& point = (*buildPoints)[static_cast<size_t>(currentBuildPointIndex)];
  // Strictly outside, the exact opposite of the test in Detect, so standing on the edge still
  // counts as on the point.
  if ((playerTransform->position() - point.triggerPosition).sqrMagnitude() > _sqrDistance)
    _needToReenter = false;
}

void TrapBuildPointSystem::Detect() {
  if (!playerTransform) return;
  const Engine::Vector3 player = playerTransform->position();
  int found = -1;
  for (int i = PointCount() - 1; i >= 0; --i) {
    if (IsExcluded(i)) continue;
    const TrapBuildPoint& point = (*buildPoints)[static_cast<size_t>(i)];
    if ((player - point.triggerPosition).sqrMagnitude() <= _sqrDistance) {
      found = i;
      break;
    }
  }
  // Leaving every point keeps the current index and its time: stepping back onto the same
  // point opens the flow at once once its delay has run out.
  if (found < 0) return;
  if (found != currentBuildPointIndex) {
    currentBuildPointIndex = found;
    // With a delay of 1.5 a point entered at time 10 opens on the first frame at 11.5 or later.
    // Passing over another point in between changes the index and starts the delay again.
    _triggerBuildTime = TimeSystem::CurrentTime + delayBeforeTriggeringBuildMenu.Value();
    return;
  }
  if (_triggerBuildTime <= TimeSystem::CurrentTime) {
    // Set before the menu opens; from here Update returns early until a build or a cancel clears
    // it.
    pickingTrapToBuild.SetValue(true);
    onEnterPointEvent.Invoke();
    if (buildMenuMaker) buildMenuMaker->ShowBuildMenu();
  }
}

const TrapBuildPoint& TrapBuildPointSystem::GetChosenPoint() const {
  if (!buildPoints) throw std::logic_error("TrapBuildPointSystem: no build points");
  // Before any detection the index is -1, which At refuses.
  return buildPoints->At(static_cast<size_t>(currentBuildPointIndex));
}

bool TrapBuildPointSystem::IsBuildingOnWall() const {
  // Must stay the same test as the marker's choice of icon; a height of exactly 0 is floor.
  return GetChosenPoint().trapPosition.y > 0.0f;
}

bool TrapBuildPointSystem::IsPlayerOnPoint(int index) const {
  if (!playerTransform || index < 0 || index >= PointCount()) return false;
  const TrapBuildPoint& point = (*buildPoints)[static_cast<size_t>(index)];
  return (playerTransform->position() - point.triggerPosition).sqrMagnitude() <= _sqrDistance;
}

void TrapBuildPointSystem::AddTrapBuilt() {
  pickingTrapToBuild.SetValue(false);
  if (TrapBuildVisual* visual = VisualAt(currentBuildPointIndex)) {
    visual->SetActive(false);
    visual->SetHasBuildTrap();
  }
  // No step off is asked for after a build: the exclusion alone keeps the point from opening again
  // under the player's feet.
  _trapsEntered.push_back(currentBuildPointIndex);
}

void TrapBuildPointSystem::CanceledTrapBuilding() {
  _needToReenter = true;
  pickingTrapToBuild.SetValue(false);
}

void TrapBuildPointSystem::OnWaveEnd() {
  // Every point is offered again, those holding a trap included (replacement).
  _trapsEntered.clear();
  ToggleTrapVisualSpots(true);
}

void TrapBuildPointSystem::OnWaveStart() {
  ToggleTrapVisualSpots(false);
}

void TrapBuildPointSystem::ToggleTrapVisualSpots(bool state) {
  for (auto& visual : _trapVisuals)
    if (visual) visual->SetActive(state);
}

void TrapBuildPointSystem::DisableAllTrapExceptPoint(int index) {
  // With three points and index 1 the excluded list becomes 0 and 2; the next wave end clears it
  // again.
  _trapsEntered.clear();
  for (int i = 0; i < PointCount(); ++i) {
    TrapBuildVisual* visual = VisualAt(i);
    if (i == index) {
      if (visual) visual->SetActive(true);
    } else {
      _trapsEntered.push_back(i);
      if (visual) visual->SetActive(false);
    }
  }
}

void TrapBuildPointSystem::EnableAllTrapPoints() {
  _trapsEntered.clear();
  ToggleTrapVisualSpots(true);
}

int TrapBuildPointSystem::PointCount() const {
  // A missing list counts as empty, so the loops need no null test.
  return buildPoints ? static_cast<int>(buildPoints->Count()) : 0;
}

bool TrapBuildPointSystem::IsExcluded(int index) const {
  return std::find(_trapsEntered.begin(), _trapsEntered.end(), index) != _trapsEntered.end();
}

TrapBuildVisual* TrapBuildPointSystem::VisualAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_trapVisuals.size())) return nullptr;
  return _trapVisuals[static_cast<size_t>(index)].get();
}

}  // namespace Pitfray
