/*
 * Restarts the tweens matching each entry's target and id, and skips an entry that has no target.
 */
#include "game/presentation/TweenTriggerData.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Pitfray {

void TweenTriggerData::RestartAll(const std::vector<TweenTriggerData>& list) {
  for (const TweenTriggerData& data : list)
    if (data.target) Engine::Tweens::Restart(Engine::TweenKey(*data.target), data.id, true);
}

}  // namespace Pitfray
