/*
 * Redraws the blob shadow texture every frame. Initialise publishes the texture and its two
 * settings as shader globals and can fill the caster list from the children; casters made later
 * reach that list through Active and AddCaster. LateUpdate then drops dead references, clears the
 * texture and writes one quad per caster. The active pointer is shared by the whole process and is
 * set by whichever renderer was enabled last.
 */
#include "game/presentation/RenderShadows.h"

#include <algorithm>

#include "framework/logging/DevLog.h"
#include "game/presentation/ShadowCaster.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefetch.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderGlobals.h"

namespace Pitfray {

using Engine::ImmediateDraw;
using Engine::ShaderGlobals;

const int RenderShadows::ShadowTex = ShaderGlobals::PropertyToID("_ShadowTex");
const int RenderShadows::ShadowScale = ShaderGlobals::PropertyToID("_ShadowScale");
const int RenderShadows::ShadowIntensity = ShaderGlobals::PropertyToID("_ShadowIntensity");

namespace {
RenderShadows* g_active = nullptr;
}

RenderShadows* RenderShadows::Active() {
  return g_active;
}

void RenderShadows::OnEnable() {
  g_active = this;
}

void RenderShadows::OnDisable() {
  // When another renderer was enabled in the meantime, disabling this one leaves that one active.
  if (g_active == this) g_active = nullptr;
}

void RenderShadows::AddCaster(ShadowCaster& caster) {
  for (const Engine::Ref<ShadowCaster>& ref : shadowCasters)
    if (ref.get() == &caster) return;
  shadowCasters.emplace_back(&caster);
}

void RenderShadows::Initialise() {
  ShaderGlobals::SetFloat(ShadowScale, worldSize);
  // The shader receives the complement: an intensity of 0.3 is published as 0.7.
  ShaderGlobals::SetFloat(ShadowIntensity, 1.0f - shadowIntensity);
  ShaderGlobals::SetTexture(ShadowTex, renderTexture);
  if (grabShadowCasters) {
    std::vector<ShadowCaster*> found;
    gameObject().GetComponentsInChildren(found);
    // Replaces the list, so a caster added earlier stays only if it is among the children.
    shadowCasters.assign(found.begin(), found.end());
  }
}

void RenderShadows::LateUpdate() {
  if (!material || !renderTexture) {
    // Drawing with no material or into no texture would paint the screen instead.
    if (!_missingReported)
      Korvelsoft::DevLog::LogWarning(LOG_CATEGORY,
                                     "RenderShadows has no material or render texture; no shadows are drawn");
    _missingReported = true;
    return;
  }
  // Must come before the count is taken, since the loop below dereferences each caster without a
  // null check.
  std::erase_if(shadowCasters, [](const Engine::Ref<ShadowCaster>& ref) { return !ref.get(); });
  ImmediateDraw::SetRenderTarget(renderTexture);
  ImmediateDraw::Clear(true, true, Engine::Color::white());
  ImmediateDraw::PushMatrix();
  ImmediateDraw::LoadOrtho();
  material->SetPass(0);
  ImmediateDraw::Begin(ImmediateDraw::QUADS);
  // The casters lie all over the heap and the loop would wait on memory for each one: a caster
  // is fetched two strides ahead, its transform one stride ahead.
  constexpr size_t kAhead = 16;
  const size_t count = shadowCasters.size();
  // Covers the first 32 casters, which the loop never fetches because it starts at i + 32.
  for (size_t i = 0; i < std::min(2 * kAhead, count); ++i) shadowCasters[i].Prefetch(2);
  const Engine::Color color = ImmediateDraw::currentColor();
  if (ImmediateDraw::Vertex* v = ImmediateDraw::AddQuads(count)) {
    for (size_t i = 0; i < count; ++i, v += 4) {
      if (i + 2 * kAhead < count) shadowCasters[i + 2 * kAhead].Prefetch(2);
      if (i + kAhead < count)
        if (const ShadowCaster* ahead = shadowCasters[i + kAhead].get())
          Engine::PrefetchObject(&ahead->transform());
      // The list was just pruned and nothing ran since, so every caster is there.
      const ShadowCaster::Blob blob = shadowCasters[i].get()->Shadow();
      // Maps the world onto 0..1 with the origin at the centre. With worldSize 1000, a blob of
      // size 20 at (250, -100) gets centre (0.75, 0.4) and half-width 0.01, so its quad spans 0.74
      // to 0.76 across.
      const Engine::Vector2 p = blob.position / worldSize;
      const float s = blob.size / worldSize;
      const float h = s / 2;
      const Engine::Vector2 c = p + Engine::Vector2(0.5f, 0.5f);
      v[0] = {{c.x - h, c.y - h, 0}, {0, 1}, color};
      v[1] = {{c.x - h, c.y + h, 0}, {0, 0}, color};
      v[2] = {{c.x + h, c.y + h, 0}, {1, 0}, color};
      v[3] = {{c.x + h, c.y - h, 0}, {1, 1}, color};
    }
  }
  ImmediateDraw::End();
  ImmediateDraw::PopMatrix();
  ImmediateDraw::SetRenderTarget(nullptr);
}

}  // namespace Pitfray
