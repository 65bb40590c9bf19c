/*
 * Checks the white flash on its own: a fall in health whitens the model's meshes, including a
 * nested one, and their separate colours return when the time is up or the enemy is deactivated.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/scenes/HitFlash.h"
#include "game/combat/HealthComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace Pitfray::Testing {
namespace {

TEST(HitFlash, AFallInHealthTurnsTheModelWhiteForAMoment) {
  TestWorld tw;
  Engine::GameObject& go = tw.Create("Enemy");
  auto& health = go.AddComponent<HealthComponent>();
  health.initialValue.SetConstant(30);
  health.value = 30;
  Engine::GameObject& model = tw->CreateGameObject("Model", &go.transform());
  auto& body = model.AddComponent<Engine::MeshRenderer>();
  body.color = {0.3f, 0.7f, 0.3f};
  Engine::GameObject& eye = tw->CreateGameObject("Eye", &model.transform());
  auto& pupil = eye.AddComponent<Engine::MeshRenderer>();
  pupil.color = Engine::Color::black();
  auto& flash = go.AddComponent<HitFlash>();
  flash.model = &model.transform();
  flash.duration = 0.1f;
  // Lets the flash run a frame at 30 health before the fall to 22.
  tw.Step();

  health.value = 22;
  tw.Step();
  EXPECT_EQ(body.color, Engine::Color::white());
  EXPECT_EQ(pupil.color, Engine::Color::white());
  // Longer than the 0.1 s duration, so the flash must be over.
  tw.RunFor(0.15);
  EXPECT_EQ(body.color, Engine::Color(0.3f, 0.7f, 0.3f));
  EXPECT_EQ(pupil.color, Engine::Color::black());
  // Healing does not flash; a pooled enemy put away mid-flash comes back in its colours.
  health.value = 30;
  tw.Step();
  EXPECT_EQ(body.color, Engine::Color(0.3f, 0.7f, 0.3f));
  health.value = 10;
  tw.Step();
  // Checked without another step: switching the enemy off must itself put the colour back.
  go.SetActive(false);
  EXPECT_EQ(body.color, Engine::Color(0.3f, 0.7f, 0.3f));
}

}  // namespace
}  // namespace Pitfray::Testing
