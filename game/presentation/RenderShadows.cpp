#include "game/presentation/RenderShadows.h"

#include "framework/logging/DevLog.h"
#include "game/presentation/ShadowCaster.h"
#include "platform/engine/GameObject.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

namespace Pitfray {

using Engine::GL;
using Engine::Shader;

const int RenderShadows::ShadowTex = Shader::PropertyToID("_ShadowTex");
const int RenderShadows::ShadowScale = Shader::PropertyToID("_ShadowScale");
const int RenderShadows::ShadowIntensity = Shader::PropertyToID("_ShadowIntensity");

void RenderShadows::Initialise() {
  Shader::SetGlobalFloat(ShadowScale, worldSize);
  Shader::SetGlobalFloat(ShadowIntensity, 1.0f - shadowIntensity);
  Shader::SetGlobalTexture(ShadowTex, renderTexture);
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
  GL::SetRenderTarget(renderTexture);
  GL::Clear(true, true, Engine::Color::white());
  GL::PushMatrix();
  GL::LoadOrtho();
  material->SetPass(0);
  GL::Begin(GL::QUADS);
  for (const Engine::Ref<ShadowCaster>& ref : shadowCasters) {
    const ShadowCaster* caster = ref.get();
    if (!caster) continue;
    const Engine::Vector2 p = caster->Position() / worldSize;
    const float s = caster->ShadowSize() / worldSize;
    const float h = s / 2;
    const Engine::Vector2 c = p + Engine::Vector2(0.5f, 0.5f);
    GL::TexCoord2(0, 1);
    GL::Vertex3(c.x - h, c.y - h, 0);
    GL::TexCoord2(0, 0);
    GL::Vertex3(c.x - h, c.y + h, 0);
    GL::TexCoord2(1, 0);
    GL::Vertex3(c.x + h, c.y + h, 0);
    GL::TexCoord2(1, 1);
    GL::Vertex3(c.x + h, c.y - h, 0);
  }
  GL::End();
  GL::PopMatrix();
  GL::SetRenderTarget(nullptr);
}

}  // namespace Pitfray
