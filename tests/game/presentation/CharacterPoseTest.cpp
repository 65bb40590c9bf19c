#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "game/presentation/CharacterPose.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

using Pitfray::Testing::TestWorld;

namespace {

// The pose follows the animator's attack parameter, and still does after the animator gets a
// controller that keeps its parameters in another order.
TEST(CharacterPoseTest, FollowsTheAttackThroughAChangeOfController) {
  TestWorld tw;
  Engine::GameObject& go = tw.Create("Character");
  auto first = std::make_shared<Engine::AnimatorController>("First");
  first->AddBool("Attack").AddFloat("RunSpeed");
  first->AddState("Idle", 1, true);
  auto& animator = go.AddComponent<Engine::Animator>(first);
  auto& pose = go.AddComponent<Pitfray::CharacterPose>();
  pose.animator = &animator;
  pose.attackParam = "Attack";

  tw.Step();
  EXPECT_EQ(pose.weaponArmAngle(), 0.0f);
  animator.SetBool("Attack", true);
  tw.Step(10);
  EXPECT_LT(pose.weaponArmAngle(), 0.0f);  // drawn back

  auto second = std::make_shared<Engine::AnimatorController>("Second");
  second->AddFloat("RunSpeed").AddInt("Lives", 3).AddBool("Attack");
  second->AddState("Idle", 1, true);
  animator.SetController(second);  // its values start over: no attack
  tw.Step(5);
  EXPECT_GT(pose.weaponArmAngle(), 0.0f);  // struck through
  tw.Step(60);
  EXPECT_EQ(pose.weaponArmAngle(), 0.0f);
  animator.SetBool("Attack", true);
  tw.Step(10);
  EXPECT_LT(pose.weaponArmAngle(), 0.0f);
}

}  // namespace
