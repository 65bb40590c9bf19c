#include <gtest/gtest.h>

#include <cmath>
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

// The body leans into a steady run, back from a hit, and returns to the very same lean after it.
TEST(CharacterPoseTest, TheRunningLeanFollowsAHitAndComesBackExactly) {
  TestWorld tw;
  Engine::GameObject& go = tw.Create("Character");
  auto controller = std::make_shared<Engine::AnimatorController>("Runner");
  controller->AddFloat("RunSpeed").AddBool("Hit");
  controller->AddState("Run", 1, true);
  auto& animator = go.AddComponent<Engine::Animator>(controller);
  Engine::Transform& body = tw->CreateGameObject("Body", &go.transform()).transform();
  auto& pose = go.AddComponent<Pitfray::CharacterPose>();
  pose.animator = &animator;
  pose.body = &body;
  pose.hitParam = "Hit";
  animator.SetFloat("RunSpeed", 1.0f);

  const float deg = Engine::Mathf::Deg2Rad;
  tw.Step(5);
  const Engine::Quaternion running = body.localRotation();
  EXPECT_NEAR(running.x, std::sin(4.0f * deg), 1e-5f);  // half of the 8 degrees of the run
  EXPECT_NEAR(running.w, std::cos(4.0f * deg), 1e-5f);
  animator.SetBool("Hit", true);
  tw.Step(20);
  EXPECT_NEAR(body.localRotation().x, std::sin(-5.0f * deg), 1e-5f);  // 8 - 18 degrees
  animator.SetBool("Hit", false);
  tw.Step(20);
  EXPECT_EQ(body.localRotation().x, running.x);
  EXPECT_EQ(body.localRotation().w, running.w);
}

}  // namespace
