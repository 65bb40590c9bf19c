/*
 * Places and shows the marker of one build point. Set-up moves the two spots first, because the
 * line is drawn from their positions; SetActive then only switches parts on or off.
 */
#include "game/traps/TrapBuildVisual.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/LineRenderer.h"

namespace Pitfray {

using Engine::Vector3;

void TrapBuildVisual::SetUpBuildVisuals(Vector3 triggerPos, Vector3 trapPos) {
  if (trapGhost) trapGhost->SetPosition(trapPos);
  if (buildPoint) buildPoint->SetPosition(triggerPos);
  const bool wall = trapPos.y > 0.0f;
  if (floorIcon) floorIcon->SetActive(!wall);
  if (wallIcon) wallIcon->SetActive(wall);
  SetUpConnectionLine();
}

void TrapBuildVisual::SetUpConnectionLine() {
  if (!connectionLine || !buildPoint || !trapGhost) return;
  // Just above the ground, whatever the heights of the two spots.
  Vector3 a = buildPoint->position();
  Vector3 b = trapGhost->position();
  a.y = 0.1f;
  b.y = 0.1f;
  connectionLine->SetPositionCount(2);
  // With both fractions at 0.1 and the spots 10 apart, the line runs from 1 to 9, measured from
  // the trigger spot.
  connectionLine->SetPosition(0, Vector3::Lerp(a, b, startLerp));
  connectionLine->SetPosition(1, Vector3::Lerp(a, b, 1.0f - endLerp));
}

void TrapBuildVisual::SetActive(bool state) {
  if (buildPoint) buildPoint->gameObject().SetActive(state);
  if (trapGhost) trapGhost->gameObject().SetActive(state && !_haveTrap);
  if (connectionLine) connectionLine->gameObject().SetActive(state);
}

}  // namespace Pitfray
