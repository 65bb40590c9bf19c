#include "app/scenes/ShadowsAssembly.h"

#include <algorithm>
#include <memory>

#include "game/presentation/RenderShadows.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/vars/Assets.h"

namespace Pitfray {

RenderShadows& BuildBlobShadows(Engine::Scene& scene, const ArenaContent& arena) {
  // The texture is an asset: it outlives the scene, like the shader value that points at it.
  Engine::Assets& assets = Engine::Assets::Instance();
  constexpr const char* kTexture = "BlobShadowTexture";
  auto texture = assets.Contains(kTexture) ? assets.Get<Engine::RenderTexture>(kTexture) : nullptr;
  if (!texture) {
    texture =
        std::make_shared<Engine::RenderTexture>(512, 512, 0, Engine::RenderTexture::Format::ARGB32, kTexture);
    texture->Create();
    assets.Put<Engine::RenderTexture>(kTexture, texture);
  }
  auto& shadows = scene.CreateObject("BlobShadows").AddComponent<RenderShadows>();
  shadows.material = &Engine::Material::Get("BlobShadow");
  shadows.renderTexture = texture.get();
  // The arena and its walls with room to spare; soft enough that the grid shows through.
  shadows.worldSize = std::max(arena.width, arena.depth) + 2 * arena.wallThickness + 4;
  shadows.shadowIntensity = 0.65f;
  return shadows;
}

}  // namespace Pitfray
