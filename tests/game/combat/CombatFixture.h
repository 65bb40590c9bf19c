/*
 * Gives combat tests a world with a running game clock, a damage system joined to its
 * invincibility system, and helpers for entities and health bars. SetUp restarts the clock and
 * links the two systems; from then on each frame of the world advances game time through the
 * ticker. MakeHealth and MakeBar both draw on one bar template. NearVector compares positions and
 * velocities with a tolerance.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/InvincibilitySystem.h"
#include "game/shared/TimeSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace Pitfray::Testing {

MATCHER_P2(NearVector, expected, tolerance,
           "is within " + ::testing::PrintToString(tolerance) + " of (" +
               ::testing::PrintToString(expected.x) + ", " + ::testing::PrintToString(expected.y) + ", " +
               ::testing::PrintToString(expected.z) + ")") {
  *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
  // The tolerance holds per axis, not for the distance: with 0.1, a vector off by 0.1 on all three
  // axes passes though it is about 0.17 away. A NaN fails, as its comparisons are false.
  return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
         std::abs(arg.z - expected.z) <= tolerance;
}

// Stands in for the level set-up, which advances the game clock every frame.
class ClockTicker : public Engine::Component {
 protected:
  void Update() override { TimeSystem::Advance(); }
};

// A bar as the designers author it: two filled images, the trailing one empty.
inline Engine::Template<HealthBar> MakeBarTemplate() {
  return Engine::Template<HealthBar>::Make("HealthBar", [](Engine::GameObject& root) {
    auto& bar = root.AddComponent<HealthBar>();
    // The images are children of the bar's root, made anew for each build, so a bar points into
    // its own tree and shares no image with another.
    auto& fill = root.world().CreateGameObject("Fill", &root.transform());
    bar.fillImage = &fill.AddComponent<Engine::Image>();
    bar.fillImage->type = Engine::Image::Type::Filled;
    auto& trail = root.world().CreateGameObject("Trail", &root.transform());
    bar.delayFill = &trail.AddComponent<Engine::Image>();
    bar.delayFill->type = Engine::Image::Type::Filled;
    // Set to empty explicitly; the main fill above keeps the amount an Image starts with.
    bar.delayFill->SetFillAmount(0.0f);
  });
}

class CombatFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.Create("Clock").AddComponent<ClockTicker>();
    // The game clock is static, so time from an earlier test would otherwise carry over.
    TimeSystem::Restart();
    // A plain pointer between two members: invincibility is declared before damage, so it is
    // destroyed after it.
    damage.invincibilitySystem = &invincibility;
  }

  // An entity's health holder with `max` health and the given invincibility window, bound to a
  // fresh bar (as registration does).
  HealthComponent& MakeHealth(int max, float invincibleSeconds, Engine::Vector3 at = {}) {
    auto& go = tw.Create("Entity");
    go.transform().SetPosition(at);
    auto& health = go.AddComponent<HealthComponent>();
    // Constants, so a test needs no shared variable for the limits. The health is only configured
    // here and receives the template, not a bar made from it.
    health.initialValue.SetConstant(max);
    health.invincibilityDuration.SetConstant(invincibleSeconds);
    health.healthBarTemplate = barTemplate;
    return health;
  }
  // The bar lives in the world, so the reference is good until the bar is destroyed or the fixture
  // ends.
  HealthBar& MakeBar() {
    return Engine::Instantiate(barTemplate, Engine::Vector3{}, Engine::Quaternion::identity());
  }

  TestWorld tw;
  InvincibilitySystem invincibility;
  DamageSystem damage;
  Engine::Template<HealthBar> barTemplate = MakeBarTemplate();
};

}  // namespace Pitfray::Testing
