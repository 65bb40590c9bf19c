// What the renderer does on the CPU each frame for a crowd of N enemies (a body and a head
// each, a health bar on the canvas): gathering the instanced batches and building the canvas
// geometry. The draws stay one per mesh and material whatever N is.
#include <benchmark/benchmark.h>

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

  explicit Crowd(int n) {
    GameObject& cam = world.CreateGameObject("Camera");
    cam.transform().SetPositionAndRotation({0, 40, -25}, Quaternion::Euler(60, 0, 0));
    camera = &cam.AddComponent<Camera>();
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < n; ++i) {
      GameObject& enemy = world.CreateGameObject("Enemy");
      enemy.transform().SetPosition({static_cast<float>(i % 30) - 15, 0, static_cast<float>(i / 30) - 15});
      enemy.AddComponent<MeshRenderer>().mesh = MeshRenderer::MeshKind::Capsule;
      GameObject& head = world.CreateGameObject("Head", &enemy.transform());
      head.transform().SetLocalPosition({0, 1.2f, 0});
      head.AddComponent<MeshRenderer>().mesh = MeshRenderer::MeshKind::Sphere;
      GameObject& bar = world.CreateGameObject("Bar", &canvas.transform());
      RectTransform::Of(bar).SetSizeDelta({80, 10});
      auto& fill = bar.AddComponent<Image>();
      fill.type = Image::Type::Filled;
      fill.fillMethod = Image::FillMethod::Horizontal;
      fill.SetFillAmount(0.7f);
    }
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
