/*
 * Both getters take their half of Shadow(), and Start joins the active renderer only if asked and
 * if there is one.
 */
#include "game/presentation/ShadowCaster.h"

#include "game/presentation/RenderShadows.h"
#include "platform/engine/Transform.h"

namespace Pitfray {

Engine::Vector2 ShadowCaster::Position() const {
  return Shadow().position;
}

float ShadowCaster::ShadowSize() const {
  return Shadow().size;
}

void ShadowCaster::Start() {
  if (!joinActiveShadows) return;
  if (RenderShadows* shadows = RenderShadows::Active()) shadows->AddCaster(*this);
}

}  // namespace Pitfray
