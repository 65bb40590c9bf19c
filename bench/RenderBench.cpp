// What the renderer does on the CPU each frame for a crowd of N enemies (the game's own models
// of every kind, from content/, a hurt health bar each on the canvas): gathering the instanced
// batches and building the canvas geometry. The draws stay one per mesh and material whatever N
// is.
#include <benchmark/benchmark.h>

#include "app/content/Content.h"
#include "app/scenes/EnemyCrowd.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/LevelKit.h"
#include "platform/vars/Assets.h"

#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneBatcher.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/UIBatcher.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"

#ifndef PITFRAY_SOURCE_DIR
#define PITFRAY_SOURCE_DIR "."
#endif

namespace {

using namespace Engine;

struct Crowd {
  World world;
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  FontLibrary fonts{atlas};
  SceneBatcher scene{sprites};
  UIBatcher ui{sprites, fonts};
  SpriteBatch uiBatch;
  Camera* camera = nullptr;

  Pitfray::Content content = Pitfray::LoadContent(PITFRAY_SOURCE_DIR "/content");

  explicit Crowd(int n) {
    world.MakeCurrent();
    GameObject& cam = world.CreateGameObject("Camera");
    cam.transform().SetPositionAndRotation({0, 40, -25}, Quaternion::Euler(60, 0, 0));
    camera = &cam.AddComponent<Camera>();
    GameObject& canvasObject = world.CreateGameObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    Pitfray::LevelAssets assets(Engine::Assets::Instance());
    Pitfray::LevelKit kit(content.level, assets);
    Pitfray::BuildEnemyCrowd(world, kit, content.level, canvas, n);
    world.Step();
  }
  void Frame() {
    scene.Collect(world, *camera);
    uiBatch.Clear();
    ui.Build(world.GetModule<UIModule>().canvases(), uiBatch);
  }
};

void BM_RenderGatherCrowd(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  crowd.Frame();
  for (auto _ : state) crowd.Frame();
  state.counters["draws"] =
      static_cast<double>(crowd.scene.meshes().batches().size() + crowd.uiBatch.draws().size());
}
BENCHMARK(BM_RenderGatherCrowd)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
