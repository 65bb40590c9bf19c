/*
 * Steers an assembled player through the real joystick and checks movement, throwing, health
 * warnings, death and trap building. Pointer input becomes a value in the shared variable; the
 * player reads it to set the body's velocity, the animator's speed and the facing of its visual.
 * The joystick's up event triggers a throw while the wave events have throwing switched on. Health
 * is written straight into the component and noticed on a later step, so such a write needs a step
 * before its effect can be checked.
 */
#include "game/combat/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WeaponFixture.h"
#include "game/combat/JoystickSystem.h"
#include "game/combat/PlayerAnimatorController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/vars/GameEventOf.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// What the player and the joystick share, outliving the world.
struct PlayerAssets {
  // As the first base of PlayerTest these are built before WeaponFixture and destroyed after it,
  // so components can still hold pointers to them while the world is torn down.
  Engine::Variable<Vector2> joystickValue;
  Engine::Variable<bool> allowThrowing, building;
  Engine::GameEvent joystickDown, joystickUp, waveStart, waveEnd;
  Engine::GameEventOf<bool> healthWarning;
};

// The player as scene assembly makes it, three weapons on its holder, steered by the real
// joystick on a canvas at scale 1 (dead zone 10 px, radius 100 px).
class PlayerTest : protected PlayerAssets, public WeaponFixture {
 protected:
  static constexpr Vector2 kPress{540, 800};
  static constexpr float kSpeed = 6.0f;

  void SetUp() override {
    WeaponFixture::SetUp();
    tw.Create("EventSystem").AddComponent<Engine::EventSystem>();
    auto& canvasObject = tw.Create("Canvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    auto& joystick = canvasObject.AddComponent<JoystickSystem>();
    joystick.deadZone = 10;
    joystick.maxRadius = 100;
    joystick.canvas = &canvas;
    joystick.joystickValues = &joystickValue;
    joystick.joystickDownEvent = &joystickDown;
    joystick.joystickUpEvent = &joystickUp;

    // The thrower's own object becomes the player: body, collider, health, animation and Player
    // are all added to it.
    weapon = &MakeThrower(3);
    Engine::GameObject& go = weapon->gameObject();
    body = &go.AddComponent<Engine::Rigidbody>();
    go.AddComponent<Engine::SphereCollider>().radius = 0.5f;
    movement = &go.AddComponent<MovementComponent>();
    movement->myRigidBody = body;
    health = &go.AddComponent<HealthComponent>();
    health->initialValue.SetConstant(100);
    health->invincibilityDuration.SetConstant(0.0f);
    health->AssignHealthBar(MakeBar());
    auto controller = std::make_shared<Engine::AnimatorController>("Player");
    controller->AddFloat("Velocity").AddTrigger("Attack").AddTrigger("Death");
    // A lone state with no transitions uses up no trigger, so a set Attack or Death stays readable
    // through GetBool.
    controller->AddState("Idle");
    animator = &go.AddComponent<Engine::Animator>(controller);
    auto& anim = go.AddComponent<PlayerAnimatorController>();
    anim.animator = animator;
    weapon->animatorController = &anim;
    auto& visual = tw->CreateGameObject("Visual", &go.transform());

    player = &go.AddComponent<Player>();
    player->joystickValues = &joystickValue;
    player->playerMoveSpeed.SetConstant(kSpeed);
    player->joystickUpEvent = &joystickUp;
    player->allowWeaponThrowing = &allowThrowing;
    player->playerWeapon = weapon;
    player->playerAnimatorController = &anim;
    player->movementComponent = movement;
    player->healthComponent = health;
    player->playerVisual = &visual.transform();
    player->isBuildingTrap = &building;
    player->healthThresholdEvent = &healthWarning;
    player->playerDeathEvent = &deathEvent;
    player->waveStartEvent = &waveStart;
    player->waveEndEvent = &waveEnd;
    warnings = healthWarning.AddListener([this](bool on) { warningsRaised.push_back(on); });
    deaths = deathEvent.AddListener([this] { ++deathCount; });
    allowThrowing.Initialize(true);  // the player's first frame turns it off
    tw.Step();
  }

  // The press gets a step of its own because it fixes the origin the offset is measured from. The
  // pointer stays down afterwards; `frames` is how many steps the drag is held before returning.
  void Drag(Vector2 offset, int frames = 1) {
    tw.PointerDown(kPress);
    tw.Step();
    tw.PointerMove(kPress + offset);
    tw.Step(frames);
  }
  void Release() {
    tw.PointerUp();
    tw.Step();
  }
  Vector3 ThrownDirection() {
    // Takes the last weapon in the list as the newest throw; a zero vector means nothing is in
    // flight, which avoids calling back() on an empty list.
    auto flying = InFlight();
    return flying.empty() ? Vector3::zero() : flying.back()->thrownWeaponData().outwardVelocity.normalized();
  }

  PlayerWeapon* weapon = nullptr;
  Engine::Rigidbody* body = nullptr;
  MovementComponent* movement = nullptr;
  HealthComponent* health = nullptr;
  Engine::Animator* animator = nullptr;
  Player* player = nullptr;
  std::vector<bool> warningsRaised;
  int deathCount = 0;
  Engine::Subscription warnings, deaths;
};

TEST_F(PlayerTest, MovesAndTurnsAlongTheJoystickOnTheGroundPlane) {
  // The variable was set to true in SetUp, so false here proves a write and not a default.
  EXPECT_FALSE(allowThrowing.Value()) << "the first frame turns throwing off";
  Drag({0, 50});  // half way up the screen
  // 50 of 100 pixels give a value of 0.5, hence a speed of 3.
  EXPECT_THAT(body->velocity(), NearVector(Vector3(0, 0, 0.5f * kSpeed), 1e-4f));
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.5f);
  EXPECT_THAT(player->playerVisual->forward(), NearVector(Vector3::forward(), 1e-5f));
  tw.PointerMove(kPress + Vector2(300, 0));
  tw.Step();
  EXPECT_THAT(body->velocity(), NearVector(Vector3(kSpeed, 0, 0), 1e-4f));
  EXPECT_THAT(player->playerVisual->forward(), NearVector(Vector3::right(), 1e-5f));
  // A drag inside the dead zone neither moves nor turns the player.
  Release();
  Drag({0, -5});
  EXPECT_EQ(joystickValue.Value(), Vector2::zero());
  EXPECT_THAT(body->velocity(), NearVector(Vector3::zero(), 1e-5f));
  EXPECT_THAT(player->playerVisual->forward(), NearVector(Vector3::right(), 1e-5f));
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.0f);
}

TEST_F(PlayerTest, AReleaseThrowsAlongTheDirectionHeldWhenTheFingerLeft) {
  waveStart.Raise();
  Drag({-300, 0});
  Release();
  EXPECT_EQ(joystickValue.Value(), Vector2::zero());
  ASSERT_EQ(InFlight().size(), 1u);
  // The value is zero by now, so the direction must have been taken while the up event was raised,
  // before the joystick cleared it.
  EXPECT_THAT(ThrownDirection(), NearVector(Vector3::left(), 1e-5f));
  EXPECT_TRUE(animator->GetBool("Attack"));
  // Inside the dead zone the throw goes the way the player faces (left, from the last drag).
  Drag({3, 3});
  Release();
  ASSERT_EQ(InFlight().size(), 2u);
  EXPECT_THAT(ThrownDirection(), NearVector(Vector3::left(), 1e-5f));
}

struct ThrowCase {
  const char* name;
  std::vector<int> before;  // 0 wave start, 1 wave end, 2 death
  bool thrown;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes.
void PrintTo(const ThrowCase& c, std::ostream* os) {
  *os << c.name;
}
class PlayerThrowTest : public PlayerTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(PlayerThrowTest, ThrowingOnlyDuringAWaveWhileAlive) {
  const ThrowCase& c = GetParam();
  for (int e : c.before) {
    if (e == 0) waveStart.Raise();
    if (e == 1) waveEnd.Raise();
    if (e == 2) health->value = 0;
    // Each moment gets its own step, so a death is noticed before the drag begins.
    tw.Step();
  }
  Drag({100, 0});
  Release();
  EXPECT_EQ(InFlight().size(), c.thrown ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Moments, PlayerThrowTest,
                         ::testing::Values(ThrowCase{"before the first wave", {}, false},
                                           ThrowCase{"during a wave", {0}, true},
                                           ThrowCase{"between waves", {0, 1}, false},
                                           ThrowCase{"during the next wave", {0, 1, 0}, true},
                                           ThrowCase{"after death", {0, 2}, false}),
                         [](const auto& info) {
                           // Names of parameterised tests may hold only letters, digits and
                           // underscores, so spaces are replaced.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(PlayerTest, TheHealthWarningIsRaisedOnlyWhenItChanges) {
  // The warning limit is 0.2 times 100 = 20, so 25 is still above it.
  health->value = 25;
  tw.Step();
  EXPECT_TRUE(warningsRaised.empty());
  health->value = 15;  // at or below 0.2 of the maximum
  tw.Step(3);
  EXPECT_EQ(warningsRaised, std::vector<bool>{true});
  health->value = 10;
  tw.Step(3);
  EXPECT_EQ(warningsRaised, std::vector<bool>{true}) << "further hits raise nothing";
  health->value = 20;
  tw.Step();
  EXPECT_EQ(warningsRaised, std::vector<bool>{true}) << "exactly at the threshold it stays on";
  health->value = 21;
  tw.Step();
  EXPECT_EQ(warningsRaised, (std::vector<bool>{true, false}));
}

TEST_F(PlayerTest, DiesOnceAndThenStandsStill) {
  waveStart.Raise();
  health->value = 0;
  tw.Step();
  EXPECT_EQ(deathCount, 1);
  EXPECT_TRUE(player->isDead());
  EXPECT_TRUE(animator->GetBool("Death"));
  EXPECT_FALSE(weapon->weaponHolder->gameObject().activeSelf()) << "the weapon holder reacts to the death";
  // A further drop below zero must not announce the death again, and the drag must not move the
  // body.
  health->value = -10;
  Drag({100, 0});
  EXPECT_EQ(deathCount, 1);
  EXPECT_THAT(body->velocity(), NearVector(Vector3::zero(), 1e-5f));
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.0f);
}

TEST_F(PlayerTest, WhileBuildingOnlyAKnockBackMovesTheBodyAndDeathWaitsForTheEnd) {
  building.SetValue(true);
  // Recovers over one second, so after the two steps of Drag about 3.9 of the 4 are left.
  movement->AddExternalForce({0, 0, 4}, 1.0f);
  Drag({100, 0});
  EXPECT_GT(body->velocity().z, 0.0f) << "the knock-back still carries the body";
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-5f) << "the joystick does not";
  // Captured before the five steps so that a turning holder would show up as a difference.
  const Engine::Quaternion held = weapon->weaponHolder->rotation();
  health->value = 0;
  tw.Step(5);
  EXPECT_EQ(deathCount, 0);
  EXPECT_EQ(weapon->weaponHolder->rotation(), held) << "no weapon spin while building";
  building.SetValue(false);
  tw.Step();
  // The health of 0 was left in place; the death is announced on the first step after building
  // ends.
  EXPECT_EQ(deathCount, 1);
}

TEST_F(PlayerTest, AHitOnThePlayerChangesNothing) {
  // Neither the health nor the external force reacts to a direct OnHit call on the player.
  player->OnHit({3, 0, 0}, HitData(50));
  tw.Step();
  EXPECT_EQ(health->value, 100);
  EXPECT_EQ(movement->externalForce(), Vector3::zero());
}

TEST_F(PlayerTest, ADisabledPlayerNoLongerListens) {
  player->SetEnabled(false);
  allowThrowing.SetValue(false);
  waveStart.Raise();
  EXPECT_FALSE(allowThrowing.Value());
  // Set by hand so that a missing throw is due to the disabled player and not to the flag being
  // off.
  allowThrowing.SetValue(true);
  joystickUp.Raise();
  EXPECT_TRUE(InFlight().empty());
}

}  // namespace
}  // namespace Pitfray::Testing
