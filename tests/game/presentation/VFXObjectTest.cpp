/*
 * Follows an effect from VFXSystem::SpawnVFX through its removal, back to the pool or to
 * destruction. MakeEffect builds a template whose tweens sit on a child, and Playing reads their
 * state by clip name. Removal has two stages: a wait, then removeEffectDuration for the removal
 * tweens, after which the object is returned or destroyed. The object pools are static and so
 * shared between tests, which is why the fixture purges them before and after each one.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "TweenClips.h"
#include "game/pooling/ObjectPooler.h"
#include "game/presentation/VFXObject.h"
#include "game/presentation/VFXSystem.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"

namespace Pitfray::Testing {
namespace {

using Engine::Ref;
using Engine::Template;
using Engine::Vector3;
using Tintmarch::Helpers::Pooling::ObjectPooler;

// The defaults describe an effect that stays until Remove is called and then goes back to the
// pool, with no time set aside for removal tweens.
struct EffectSetup {
  bool autoRemove = false;
  float autoRemoveDelay = 1.0f;
  bool destroy = false;
  float removeEffectDuration = 0.0f;
};

// An effect with a child whose authored clips are "Appear" (on activation), "Vanish" (on removal)
// and "Spread".
Template<VFXObject> MakeEffect(EffectSetup s) {
  // Capturing s by value keeps the builder independent of MakeEffect's parameter, whenever it
  // runs.
  return Template<VFXObject>::Make("Puff", [s](Engine::GameObject& root) {
    auto& visual = root.world().CreateGameObject("Visual", &root.transform());
    visual.AddComponent<Engine::TweenAnimation>(Testing::ClipsFrom(R"([
      {"name": "Appear", "property": "scale", "from": 0, "to": 1, "duration": 0.2},
      {"name": "Vanish", "property": "scale", "from": 1, "to": 0, "duration": 0.5},
      {"name": "Spread", "property": "scale", "from": 1, "to": 2, "duration": 0.5}
    ])"));
    auto& vfx = root.AddComponent<VFXObject>();
    vfx.autoRemove = s.autoRemove;
    vfx.autoRemoveDelay = s.autoRemoveDelay;
    vfx.destroy = s.destroy;
    vfx.removeEffectDuration = s.removeEffectDuration;
    // Each entry pairs a clip name with the object that carries the tweens, here the child and not
    // the root.
    vfx.activateEffectsData = {{"Appear", &visual}};
    vfx.removeEffectsData = {{"Vanish", &visual}};
    vfx.spreadEffectsData = {{"Spread", &visual}};
  });
}

bool Playing(const VFXObject& vfx, const std::string& id) {
  std::vector<Engine::Tween> tweens;
  // Child 0 is the Visual made by MakeEffect. A clip that has no tween there counts as not
  // playing.
  Engine::Tweens::TweensOf(Engine::TweenKey(vfx.transform().GetChild(0)->gameObject()), tweens);
  for (auto& t : tweens)
    if (t.id() == id) return t.IsPlaying();
  return false;
}

class VFXObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectPooler::Purge();
    tw.Step();
  }
  // TearDown runs before the member tw is destroyed, so the pools are purged while the world still
  // exists.
  void TearDown() override { ObjectPooler::Purge(); }
  TestWorld tw;
};

TEST_F(VFXObjectTest, AutomaticRemovalPlaysItsTweensOnTimeAndGoesBackToThePool) {
  auto effect = MakeEffect({.autoRemove = true, .autoRemoveDelay = 1.0f, .removeEffectDuration = 0.5f});
  VFXObject* vfx = VFXSystem::SpawnVFX(effect, {1, 2, 3});
  ASSERT_NE(vfx, nullptr);
  EXPECT_TRUE(vfx->gameObject().activeSelf());
  EXPECT_EQ(vfx->transform().position(), Vector3(1, 2, 3));
  EXPECT_TRUE(Playing(*vfx, "Appear"));
  EXPECT_FALSE(Playing(*vfx, "Vanish"));
  EXPECT_TRUE(vfx->removalPending());

  tw.Step(59);
  EXPECT_FALSE(Playing(*vfx, "Vanish"));
  tw.Step();  // 1 s
  EXPECT_TRUE(Playing(*vfx, "Vanish"));
  // Frames 61 to 89 fall in the 0.5 s removal stage; the object is switched off and pooled in
  // frame 90.
  tw.Step(29);
  EXPECT_TRUE(vfx->gameObject().activeSelf());
  tw.Step();  // 1.5 s
  EXPECT_FALSE(vfx->gameObject().activeSelf());
  EXPECT_TRUE(vfx->inPool());
  EXPECT_FALSE(vfx->removalPending());
  // Getting the same instance from the next spawn shows that the object is reused, not just
  // hidden.
  EXPECT_EQ(VFXSystem::SpawnVFX(effect, {0, 0, 0}), vfx);
}

TEST_F(VFXObjectTest, RemovalWithoutDelayOrTweensFinishesAtOnce) {
  auto effect = MakeEffect({});
  VFXObject* vfx = VFXSystem::SpawnVFX(effect, {0, 0, 0});
  EXPECT_FALSE(vfx->removalPending());
  // With no delay and a removeEffectDuration of 0 the return happens inside this call, before any
  // step.
  vfx->Remove(0.0f);
  EXPECT_FALSE(vfx->gameObject().activeSelf());
  EXPECT_TRUE(vfx->inPool());
  EXPECT_FALSE(Playing(*vfx, "Vanish"));
}

TEST_F(VFXObjectTest, TheDestroyFlagDestroysInsteadOfReturning) {
  auto effect = MakeEffect({.destroy = true});
  VFXObject* vfx = VFXSystem::SpawnVFX(effect, {0, 0, 0});
  Ref<VFXObject> ref(vfx);
  vfx->Remove(0.25f);
  // 0.25 s is 15 frames, so the object is still there after 14. Its pool entry remains afterwards,
  // but with nothing available.
  tw.Step(14);
  EXPECT_TRUE(ref);
  tw.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ObjectPooler::ObjectPools.at(effect.InstanceId())->availableCount(), 0u);
}

TEST_F(VFXObjectTest, SwitchedOffWhilePendingItGoesBackAtOnceWithoutRemovalTweens) {
  auto effect = MakeEffect({.autoRemove = true, .autoRemoveDelay = 1.0f, .removeEffectDuration = 0.5f});
  VFXObject* vfx = VFXSystem::SpawnVFX(effect, {0, 0, 0});
  tw.Step(10);
  // Deactivation itself returns the object and drops the pending removal, without waiting for a
  // frame.
  vfx->gameObject().SetActive(false);
  EXPECT_TRUE(vfx->inPool());
  EXPECT_FALSE(vfx->removalPending());
  EXPECT_FALSE(Playing(*vfx, "Vanish"));
  EXPECT_EQ(ObjectPooler::ObjectPools.at(effect.InstanceId())->availableCount(), 1u);
  // The removal scheduled at spawn would have ended at frame 90. Running past it shows that the
  // object is not returned a second time.
  tw.Step(120);
  EXPECT_EQ(ObjectPooler::ObjectPools.at(effect.InstanceId())->availableCount(), 1u);
}

TEST_F(VFXObjectTest, OfTwoPendingRemovalsTheFirstToFinishReturnsTheEffectOnce) {
  auto effect = MakeEffect({});
  VFXObject* vfx = VFXSystem::SpawnVFX(effect, {0, 0, 0});
  vfx->Remove(1.0f);
  vfx->Remove(0.5f);
  tw.Step(30);
  EXPECT_TRUE(vfx->inPool());
  // The 1 s removal falls due at frame 60, inside these steps; a count of 1 shows that it adds no
  // second return.
  tw.Step(60);
  EXPECT_EQ(ObjectPooler::ObjectPools.at(effect.InstanceId())->availableCount(), 1u);
}

TEST_F(VFXObjectTest, SpawnFormsPlaceWithAnOffsetOrMakeAFreshParticleCopy) {
  auto effect = MakeEffect({});
  VFXObject* vfx = VFXSystem::SpawnVFX(effect, {1, 0, 1}, {0, 1, 0});
  EXPECT_EQ(vfx->transform().position(), Vector3(1, 1, 1));
  vfx->TriggerSpreadEffect();
  EXPECT_TRUE(Playing(*vfx, "Spread"));

  auto burst = Template<Engine::ParticleSystem>::Make("Burst", [](Engine::GameObject& root) {
    // The template's 45 degree turn is not carried over: the spawned copy has identity rotation.
    root.transform().SetRotation(Engine::Quaternion::Euler(0, 45, 0));
    root.AddComponent<Engine::ParticleSystem>();
  });
  Engine::ParticleSystem* a = VFXSystem::SpawnVFX(burst, {2, 0, 2});
  Engine::ParticleSystem* b = VFXSystem::SpawnVFX(burst, {2, 0, 2});
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().position(), Vector3(2, 0, 2));
  EXPECT_EQ(a->transform().rotation(), Engine::Quaternion::identity());
  // Particle spawns bypass the pool: two calls gave two objects, and no pool was made for the
  // template.
  EXPECT_FALSE(ObjectPooler::ObjectPools.contains(burst.InstanceId()));
  EXPECT_EQ(VFXSystem::SpawnVFX(Template<VFXObject>(), {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace Pitfray::Testing
