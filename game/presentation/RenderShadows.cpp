#include "game/presentation/RenderShadows.h"

#include "framework/logging/DevLog.h"
#include "game/presentation/ShadowCaster.h"
#include "platform/engine/GameObject.h"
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
  if (g_active == this) g_active = nullptr;
}

void RenderShadows::AddCaster(ShadowCaster& caster) {
  for (const Engine::Ref<ShadowCaster>& ref : shadowCasters)
    if (ref.get() == &caster) return;
  shadowCasters.emplace_back(&caster);
}

void RenderShadows::Initialise() {
  ShaderGlobals::SetFloat(ShadowScale, worldSize);
  ShaderGlobals::SetFloat(ShadowIntensity, 1.0f - shadowIntensity);
  ShaderGlobals::SetTexture(ShadowTex, renderTexture);
  if (grabShadowCasters) {
    std::vector<ShadowCaster*> found;
    gameObject().GetComponentsInChildren(found);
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
  std::erase_if(shadowCasters, [](const Engine::Ref<ShadowCaster>& ref) { return !ref.get(); });
  ImmediateDraw::SetRenderTarget(renderTexture);
  ImmediateDraw::Clear(true, true, Engine::Color::white());
  ImmediateDraw::PushMatrix();
  ImmediateDraw::LoadOrtho();
  material->SetPass(0);
  ImmediateDraw::Begin(ImmediateDraw::QUADS);
  for (const Engine::Ref<ShadowCaster>& ref : shadowCasters) {
    const ShadowCaster* caster = ref.get();
    if (!caster) continue;
    const Engine::Vector2 p = caster->Position() / worldSize;
    const float s = caster->ShadowSize() / worldSize;
    const float h = s / 2;
    const Engine::Vector2 c = p + Engine::Vector2(0.5f, 0.5f);
    ImmediateDraw::TexCoord2(0, 1);
    ImmediateDraw::Vertex3(c.x - h, c.y - h, 0);
    ImmediateDraw::TexCoord2(0, 0);
    ImmediateDraw::Vertex3(c.x - h, c.y + h, 0);
    ImmediateDraw::TexCoord2(1, 0);
    ImmediateDraw::Vertex3(c.x + h, c.y + h, 0);
    ImmediateDraw::TexCoord2(1, 1);
    ImmediateDraw::Vertex3(c.x + h, c.y - h, 0);
  }
  ImmediateDraw::End();
  ImmediateDraw::PopMatrix();
  ImmediateDraw::SetRenderTarget(nullptr);
}

}  // namespace Pitfray
