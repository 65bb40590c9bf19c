#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/content/Content.h"
#include "app/scenes/EnemyCrowd.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/LevelKit.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneBatcher.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/UIBatcher.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIModule.h"

namespace Pitfray::Testing {
namespace {

// The draws a crowd of the game's own enemy models and their bars takes, gathered as the
// renderer gathers them.
size_t DrawsFor(int count) {
  static const Content content = LoadContent(PITFRAY_SOURCE_DIR "/content");
  TestWorld tw;
  Engine::GameObject& cam = tw.Create("Camera");
  cam.transform().SetPositionAndRotation({0, 40, -25}, Engine::Quaternion::Euler(60, 0, 0));
  auto& camera = cam.AddComponent<Engine::Camera>();
  auto& canvas = tw.Create("Canvas").AddComponent<Engine::Canvas>();
  LevelAssets assets(Engine::Assets::Instance());
  LevelKit kit(content.level, assets);
  BuildEnemyCrowd(tw.world(), kit, content.level, canvas, count);
  tw.Step(3);  // poses, bars and telegraphs have run
  Engine::TextureAtlas atlas{1024, 1024};
  Engine::SpriteSet sprites{atlas};
  Engine::FontLibrary fonts{atlas};
  Engine::SceneBatcher scene{sprites};
  Engine::UIBatcher ui{sprites, fonts};
  Engine::SpriteBatch uiBatch;
  scene.Collect(tw.world(), camera);
  ui.Build(tw->GetModule<Engine::UIModule>().canvases(), uiBatch);
  return scene.meshes().batches().size() + uiBatch.draws().size();
}

TEST(CrowdDrawingTest, ACrowdOfEveryKindTakesAsManyDrawsAsAHandful) {
  const size_t few = DrawsFor(6);
  EXPECT_GT(few, 5u);  // the models take several meshes and materials
  EXPECT_EQ(DrawsFor(240), few);
}

}  // namespace
}  // namespace Pitfray::Testing
