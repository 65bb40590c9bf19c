/*
 * Spawns a minotaur that attacks the fixture's player and checks what one axe strike does. The
 * sphere on the axe serves as a query shape: when something in the layer mask lies inside it, the
 * enemy's target takes the damage and the push, while the camera shake and the effect happen
 * either way. Each test chooses what the sphere will find, runs the world past the strike, and
 * then reads the player's health and external force.
 */
#include "EnemyFixture.h"
#include "game/combat/MinotaurAttack.h"
#include "platform/camera/CameraModule.h"
#include "platform/camera/ImpulseSource.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

class MinotaurAttackTest : public EnemyFixture {
 protected:
  // A minotaur whose axe sphere (radius 0.6) sits 0.8 ahead of it along +z.
  Enemy& Minotaur(Vector3 at) {
    EnemySetup s{.logic = Enemy::AttackLogic::Invulnarable, .attackStartRange = 2.0f, .spyAttack = false};
    s.extra = [this](Engine::GameObject& root, Enemy& e) {
      auto& axe = root.world().CreateGameObject("Axe", &root.transform());
      axe.transform().SetLocalPosition({0, 0, 0.8f});
      auto& sphere = axe.AddComponent<Engine::SphereCollider>();
      sphere.radius = 0.6f;
      sphere.isTrigger = true;
      auto& attack = root.AddComponent<MinotaurAttack>();
      attack.weaponCollider = &sphere;
      attack.damage = 20;
      attack.knockbackForce = 6.0f;
      attack.layermask = 1 << kPlayerLayer;
      attack.damageSystem = &damage;
      attack.impulseSource = &root.AddComponent<Engine::ImpulseSource>();
      attack.axeParticles = MakeEffect("Axe");
      e.attackComponent = &attack;
    };
    return Spawn(s, at);
  }
  size_t Shakes() { return tw->GetModule<Engine::CameraModule>().impulses().activeCount(); }
};

TEST_F(MinotaurAttackTest, AnythingInTheMaskInsideTheAxeSphereGetsTheTargetHitAndPushed) {
  // Puts the axe centre at -1.5 + 0.8 = -0.7, where the effect is expected; the sphere spans z
  // from -1.3 to -0.1.
  Enemy& e = Minotaur({0, 0, -1.5f});
  tw.Step();
  auto* axe = e.GetComponent<MinotaurAttack>()->weaponCollider;
  EXPECT_FALSE(axe->gameObject().activeSelf());  // a shape only
  ASSERT_TRUE(tw.RunUntil([&] { return player->healthComponent->value < 100; }, 2));
  EXPECT_EQ(player->healthComponent->value, 80);
  EXPECT_EQ(Shakes(), 1u);
  EXPECT_EQ(CountedEffect::shown, 1);
  EXPECT_THAT(CountedEffect::lastPosition, NearVector(Vector3(0, 0, -0.7f), 1e-3f));
  // The push may have begun to fade by the time the loop sees the lost health, hence the wide
  // tolerance.
  EXPECT_THAT(player->movementComponent->externalForce(), NearVector(Vector3(0, 0, 6), 0.2f));
}

TEST_F(MinotaurAttackTest, WithNothingInTheSphereOnlyTheShakeAndTheEffectHappen) {
  Minotaur({0, 0, 1.5f});  // the axe points away from the player
  tw.RunFor(0.6);
  EXPECT_EQ(player->healthComponent->value, 100);
  EXPECT_EQ(Shakes(), 1u);
  EXPECT_EQ(CountedEffect::shown, 1);
  EXPECT_FALSE(player->movementComponent->externalForceActive());
}

TEST_F(MinotaurAttackTest, WhateverIsFoundItIsTheTargetThatIsHit) {
  Minotaur({0, 0, 1.5f});
  auto& decoy = tw.Create("Decoy");
  decoy.layer = kPlayerLayer;
  // 1.5 + 0.8 = 2.3 is the centre of the axe sphere, so the decoy is found while the player stands
  // outside.
  decoy.transform().SetPosition({0, 0, 2.3f});
  decoy.AddComponent<Engine::SphereCollider>().radius = 0.2f;
  tw.RunFor(0.6);
  EXPECT_EQ(player->healthComponent->value, 80);
  // The push points from the minotaur to the player, whatever was in the sphere.
  EXPECT_LT(player->movementComponent->externalForce().z, 0.0f);
}

}  // namespace
}  // namespace Pitfray::Testing
