#include "game/presentation/ShadowCaster.h"

#include "game/presentation/RenderShadows.h"
#include "platform/engine/Transform.h"

namespace Pitfray {

Engine::Vector2 ShadowCaster::Position() const {
  const Engine::Vector3 p = transform().position();
  return {p.x, p.z};
}

float ShadowCaster::ShadowSize() const {
  return shadowSize + transform().position().y / 10.0f;
}

void ShadowCaster::Start() {
  if (!joinActiveShadows) return;
  if (RenderShadows* shadows = RenderShadows::Active()) shadows->AddCaster(*this);
}

}  // namespace Pitfray
