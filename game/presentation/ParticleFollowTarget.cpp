#include "game/presentation/ParticleFollowTarget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray {

void ParticleFollowTarget::SetTarget(Engine::GameObject* t, Engine::Vector3 withOffset) {
  target.Reset(t);
  offset = withOffset;
  _following = t != nullptr;
  _stopped = false;
  if (t) transform().SetPosition(t->transform().position() + offset);
}

void ParticleFollowTarget::LateUpdate() {
  // A target switched off is gone as far as the effect is concerned (a pooled one went back).
  if (Engine::GameObject* t = target.get(); t && !t->isDestroyed() && t->activeInHierarchy()) {
    _following = true;
    transform().SetPosition(t->transform().position() + offset);
    return;
  }
  if (!_following || _stopped) return;
  _stopped = true;
  if (auto* ps = gameObject().GetComponent<Engine::ParticleSystem>())
    ps->Stop(true);
  else if (auto* child = gameObject().GetComponentInChildren<Engine::ParticleSystem>())
    child->Stop(true);
}

}  // namespace Pitfray
