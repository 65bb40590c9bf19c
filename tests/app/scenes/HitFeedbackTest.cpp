/*
 * Lowers and raises an enemy's health by hand in a stepped test world and checks what a player
 * would see: meshes turning white, a squashed model and rising damage numbers. The fixture builds
 * one enemy whose model has a nested mesh. The tests then write health and step the world before
 * reading the result back from renderers, transform and labels.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/scenes/HitFeedback.h"
#include "game/combat/HealthComponent.h"
#include "game/presentation/DamageNumbers.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace Pitfray::Testing {
namespace {

class HitFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GameObject& go = tw.Create("Enemy");
    health = &go.AddComponent<HealthComponent>();
    health->initialValue.SetConstant(30);
    health->value = 30;
    Engine::GameObject& modelObject = tw->CreateGameObject("Model", &go.transform());
    model = &modelObject.transform();
    body = &modelObject.AddComponent<Engine::MeshRenderer>();
    body->color = {0.3f, 0.7f, 0.3f};
    // The eye hangs under the model, not the enemy, and has its own colour, so the flash must
    // reach nested meshes and give each back its own colour.
    Engine::GameObject& eye = tw->CreateGameObject("Eye", model);
    pupil = &eye.AddComponent<Engine::MeshRenderer>();
    pupil->color = Engine::Color::black();
    feedback = &go.AddComponent<HitFeedback>();
    feedback->model = model;
    feedback->flashSeconds = 0.1f;
  }
  TestWorld tw;
  HealthComponent* health = nullptr;
  Engine::Transform* model = nullptr;
  Engine::MeshRenderer* body = nullptr;
  Engine::MeshRenderer* pupil = nullptr;
  HitFeedback* feedback = nullptr;
};

TEST_F(HitFeedbackTest, AFallInHealthFlashesAndSquashesTheModelForAMoment) {
  // A step at 30 health comes first, so the write to 22 is a fall seen between frames.
  tw.Step();
  health->value = 22;
  tw.Step();
  EXPECT_EQ(body->color, Engine::Color::white());
  EXPECT_EQ(pupil->color, Engine::Color::white());
  EXPECT_GT(model->localScale().x, 1.05f);
  EXPECT_LT(model->localScale().y, 0.95f);
  // 0.25 s outlasts the 0.1 s flash, and the scale must have settled by then too.
  tw.RunFor(0.25);
  EXPECT_EQ(body->color, Engine::Color(0.3f, 0.7f, 0.3f));
  EXPECT_EQ(pupil->color, Engine::Color::black());
  EXPECT_NEAR(model->localScale().y, 1.0f, 1e-4f);
  // Healing does not flash; a pooled enemy put away mid-flash comes back as it was.
  health->value = 30;
  tw.Step();
  EXPECT_EQ(body->color, Engine::Color(0.3f, 0.7f, 0.3f));
  health->value = 10;
  tw.Step();
  // No step follows, so colour and scale must be restored by the deactivation itself.
  health->gameObject().SetActive(false);
  EXPECT_EQ(body->color, Engine::Color(0.3f, 0.7f, 0.3f));
  EXPECT_EQ(model->localScale(), Engine::Vector3::one());
}

// Idle between hits, it still sees a heal, so a later fall counts from the healed value.
TEST_F(HitFeedbackTest, AFallAfterAHealWhileIdleFlashesFromTheHealedValue) {
  health->value = 20;
  tw.Step();
  tw.RunFor(0.5);
  health->value = 30;
  tw.Step();
  tw.RunFor(0.5);
  EXPECT_EQ(body->color, Engine::Color(0.3f, 0.7f, 0.3f));
  // 25 is below the healed 30 but above the earlier 20; a baseline stuck at 20 would see no fall
  // here.
  health->value = 25;
  tw.Step();
  EXPECT_EQ(body->color, Engine::Color::white());
  EXPECT_LT(model->localScale().y, 0.95f);
}

TEST_F(HitFeedbackTest, EachHitPopsItsDamageAsANumberThatFadesAway) {
  Engine::GameObject& cameraObject = tw.Create("Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPositionAndRotation({0, 20, -10}, Engine::Quaternion::Euler(60, 0, 0));
  cameraObject.AddComponent<Engine::Camera>();
  Engine::GameObject& canvasObject = tw.Create("Numbers");
  auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
  auto& numbers = canvasObject.AddComponent<DamageNumbers>();
  numbers.canvas = &canvas;
  // Only two labels, so a third number has to take one over.
  for (int i = 0; i < 2; ++i)
    numbers.labels.push_back(&tw->CreateGameObject("Number", &canvasObject.transform()).AddComponent<Engine::Text>());
  tw.Step();
  ASSERT_EQ(DamageNumbers::Active(), &numbers);

  // 30 to 22 shows "8" on the first label.
  health->value = 22;
  tw.Step();
  ASSERT_EQ(numbers.shownCount(), 1);
  EXPECT_EQ(numbers.labels[0]->text, "8");
  const float startY = numbers.labels[0]->transform().position().y;
  tw.RunFor(0.3);
  EXPECT_GT(numbers.labels[0]->transform().position().y, startY);  // it rises
  // 22 to 19 puts "3" on the free second label; 19 to 10 then needs a label while both still show,
  // and "9" replaces the older "8".
  health->value = 19;
  tw.Step();
  health->value = 10;
  tw.Step();
  EXPECT_EQ(numbers.labels[1]->text, "3");
  EXPECT_EQ(numbers.labels[0]->text, "9");  // with both in use the oldest is taken again
  tw.RunFor(1.0);
  EXPECT_EQ(numbers.shownCount(), 0);
  EXPECT_FALSE(numbers.labels[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace Pitfray::Testing
