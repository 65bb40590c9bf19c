#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Material;
class RenderTexture;
}  // namespace Engine

namespace Pitfray {

class ShadowCaster;

// Draws a soft blob for every caster into a square texture that stands for a top-down view of
// the level around the world origin, `worldSize` units across; the ground's shader darkens the
// ground by it through "_ShadowTex", "_ShadowScale" and "_ShadowIntensity".
class RenderShadows : public Engine::Component {
 public:
  static constexpr const char* LOG_CATEGORY = "Shadows";

  // Its first pass draws one blob image on a quad.
  Engine::Material* material = nullptr;
  float shadowIntensity = 1.0f;
  float worldSize = 1000.0f;
  Engine::RenderTexture* renderTexture = nullptr;
  // Property ids of "_ShadowTex", "_ShadowScale" and "_ShadowIntensity", looked up once.
  static const int ShadowTex;
  static const int ShadowScale;
  static const int ShadowIntensity;
  // Casters that no longer exist are passed over.
  std::vector<Engine::Ref<ShadowCaster>> shadowCasters;
  bool grabShadowCasters = false;

  // Publishes the settings to the shaders and, if asked, takes the casters from this object's
  // children. Runs on the first frame; call it again after changing the settings.
  void Initialise();
  // Adds a caster made after the casters were taken (a spawned enemy); one already drawn is not
  // added twice. Casters that go away drop out of the list by themselves.
  void AddCaster(ShadowCaster& caster);
  // The enabled shadow renderer of the level, which casters made later join.
  static RenderShadows* Active();

 protected:
  void Start() override { Initialise(); }
  void OnEnable() override;
  void OnDisable() override;
  // After every update of the frame, so the blobs stand where their casters ended up.
  void LateUpdate() override;

 private:
  bool _missingReported = false;
};

}  // namespace Pitfray
