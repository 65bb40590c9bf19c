#include <gtest/gtest.h>

#include <algorithm>

#include "WeaponFixture.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

class ThrownWeaponTest : public WeaponFixture {
 protected:
  // Throws one weapon from the thrower along `dir` and follows it until it has come back,
  // recording how far from the start it got.
  struct Flight {
    float furthest = 0;
    int frames = 0;
    bool returned = false;
  };
  Flight ThrowAndFollow(PlayerWeapon& w, Vector3 dir, double maxSeconds = 3.0) {
    const Vector3 start = w.transform().position();
    w.ThrowWeapon(w.transform(), dir);
    Flight f;
    Engine::Ref<ThrownWeapon> thrown(InFlight().back());
    while (f.frames < maxSeconds * 60 && thrown) {
      f.furthest = std::max(f.furthest, Vector3::Distance(thrown->transform().position(), start));
      tw.Step();
      ++f.frames;
    }
    f.returned = !thrown;
    return f;
  }
};

TEST_F(ThrownWeaponTest, GoesOutSpeedTimesFlightTimeAndComesBackToWhereThePlayerIsNow) {
  PlayerWeapon& w = MakeThrower(1);
  tw.Step();
  w.ThrowWeapon(w.transform(), Vector3::right());
  Engine::Ref<ThrownWeapon> thrown(InFlight().back());
  float furthest = 0;
  for (int i = 0; i < 40; ++i) {
    tw.Step();
    furthest = std::max(furthest, thrown->transform().position().x);
  }
  // 10 units a second for 0.5 s: 5 units, give or take the last frame's step.
  EXPECT_NEAR(furthest, 5.0f, 10.0f / 60.0f + 1e-4f);
  EXPECT_TRUE(thrown->returning());

  // The player walks away meanwhile; the weapon homes on where it is now, height included.
  w.transform().SetPosition({0, 1, -4});
  ASSERT_TRUE(tw.RunUntil([&] { return !thrown; }, 2.0));
  EXPECT_EQ(w.weaponCounter(), 1);
  EXPECT_TRUE(w.weapons[0]->activeSelf());
}

TEST_F(ThrownWeaponTest, AWallTurnsItBackAtOnceOnTheWayOutButNotOnTheWayBack) {
  PlayerWeapon& w = MakeThrower(1);
  MakeWall(1.3f);  // the weapon's edge reaches it after about 0.1 s
  tw.Step();
  Flight f = ThrowAndFollow(w, Vector3::right());
  EXPECT_TRUE(f.returned);
  EXPECT_LT(f.furthest, 1.5f);
  EXPECT_LT(f.frames, 30) << "it came back long before its flight time ran out";
}

TEST_F(ThrownWeaponTest, AWallTouchedWhileReturningChangesNothing) {
  PlayerWeapon& w = MakeThrower(1);
  tw.Step();
  // Frames from the throw to the catch, with a wall put between the weapon and the player once
  // the weapon is on its way back (or none).
  auto flight = [&](bool wall) {
    w.ThrowWeapon(w.transform(), Vector3::right());
    Engine::Ref<ThrownWeapon> thrown(InFlight().back());
    tw.Step(32);
    EXPECT_TRUE(thrown->returning());
    Engine::Ref<Engine::GameObject> made;
    if (wall) made = &MakeWall(2.0f);
    float x = thrown->transform().position().x;
    int frames = 32;
    while (thrown && frames < 120) {
      tw.Step();
      ++frames;
      if (thrown) {
        EXPECT_LT(thrown->transform().position().x, x) << "frame " << frames;
        x = thrown->transform().position().x;
      }
    }
    if (made) Engine::Destroy(*made);
    tw.Step();
    return frames;
  };
  const int free = flight(false);
  EXPECT_EQ(flight(true), free);
}

struct HitCase {
  float invincibleSeconds;
  int damaged;  // times the enemy loses health; it is pushed and told twice either way
};
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.invincibleSeconds << " s of invincibility";
}
class ThrownWeaponHitTest : public ThrownWeaponTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ThrownWeaponHitTest, AnEnemyOnThePathIsHitOnTheWayOutAndOnTheWayBack) {
  const HitCase c = GetParam();
  PlayerWeapon& w = MakeThrower(1);
  w.weapons[0]->transform().SetLocalPosition({0, 0, -1});  // the held weapon stays clear of the path
  Dummy& enemy = MakeEnemy({3, 0, 0}, c.invincibleSeconds);
  tw.Step();
  Flight f = ThrowAndFollow(w, Vector3::right());
  ASSERT_TRUE(f.returned);
  EXPECT_GT(f.furthest, 4.8f) << "enemy contacts do not slow or stop the weapon";
  ASSERT_EQ(enemy.hits.size(), 2u);
  EXPECT_GT(enemy.hits[0].push.x, 0.0f) << "out: pushed away from the player";
  EXPECT_LT(enemy.hits[1].push.x, 0.0f) << "back: pushed from the weapon's side";
  EXPECT_NEAR(enemy.hits[1].push.magnitude(), kPush, 1e-3f);
  EXPECT_EQ(enemy.health->value, 100 - c.damaged * kDamage);
}

// The weapon reaches the enemy about 0.2 s after the throw and again about 0.4 s later.
INSTANTIATE_TEST_SUITE_P(Windows, ThrownWeaponHitTest,
                         ::testing::Values(HitCase{0.2f, 2}, HitCase{1.0f, 1}, HitCase{0.0f, 2}));

TEST_F(ThrownWeaponTest, ThreeWeaponsGoOutAndAllComeBack) {
  PlayerWeapon& w = MakeThrower(3);
  tw.Step();
  w.ThrowWeapon(w.transform(), Vector3::right());
  tw.Step(3);
  w.ThrowWeapon(w.transform(), Vector3::forward());
  tw.Step(3);
  w.ThrowWeapon(w.transform(), Vector3(-1, 0, -1).normalized());
  EXPECT_EQ(w.weaponCounter(), 0);
  ASSERT_TRUE(tw.RunUntil([&] { return InFlight().empty(); }, 3.0));
  EXPECT_EQ(w.weaponCounter(), 3);
  EXPECT_EQ(HeldShown(w), (std::vector<bool>{true, true, true}));
}

// Return steps placed by hand: a still owner at the origin, the weapon at `start` on the x
// axis, already returning at `step` units a frame.
struct CatchCase {
  float start;
  float step;
  float destroyDistance;
  int caughtAfter;  // frames; -1: never within the frames tried
};
void PrintTo(const CatchCase& c, std::ostream* os) {
  *os << "from " << c.start << " at " << c.step << " a frame, caught within " << c.destroyDistance;
}
class ThrownWeaponCatchTest : public ThrownWeaponTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(ThrownWeaponCatchTest, ItIsCaughtOnlyInAFrameThatEndsWithinReach) {
  const CatchCase c = GetParam();
  PlayerWeapon& w = MakeThrower(1);
  w.thrownWeaponTemplate = MakeThrownTemplate(c.destroyDistance);
  tw.Step();
  w.ThrowWeapon(w.transform(), Vector3::right());
  Engine::Ref<ThrownWeapon> thrown(InFlight().back());
  ThrownWeapon::ThrownWeaponData data = thrown->thrownWeaponData();
  data.outwardFlightDuration = 0;
  data.returnSpeed = c.step * 60.0f;
  thrown->SetUpThrowingWeapon(w, data);
  thrown->transform().SetPosition({c.start, 0, 0});
  int caught = -1;
  for (int i = 1; i <= 12 && caught < 0; ++i) {
    tw.Step();
    if (!thrown) caught = i;
  }
  EXPECT_EQ(caught, c.caughtAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ThrownWeaponCatchTest,
    ::testing::Values(CatchCase{1.0f, 0.3f, 0.2f, 4},     // 0.7, 0.4, 0.1 (in reach), caught next frame
                      CatchCase{0.35f, 0.3f, 0.2f, 2},    // 0.05: the frame ends in reach
                      CatchCase{0.15f, 0.3f, 0.1f, -1},   // overshoots to 0.15 beyond, and back: never
                      CatchCase{0.05f, 0.3f, 0.1f, 1}));  // already in reach

TEST_F(ThrownWeaponTest, AnOvershootTurnsBackTheNextFrame) {
  PlayerWeapon& w = MakeThrower(1);
  tw.Step();
  w.ThrowWeapon(w.transform(), Vector3::right());
  Engine::Ref<ThrownWeapon> thrown(InFlight().back());
  ThrownWeapon::ThrownWeaponData data = thrown->thrownWeaponData();
  data.outwardFlightDuration = 0;
  data.returnSpeed = 18.0f;  // 0.3 a frame; caught within 0.1
  thrown->SetUpThrowingWeapon(w, data);
  thrown->transform().SetPosition({0.15f, 0, 0});
  tw.Step();
  ASSERT_TRUE(thrown);
  EXPECT_NEAR(thrown->transform().position().x, -0.15f, 1e-4f) << "stepped past the owner";
  tw.Step();
  ASSERT_TRUE(thrown);
  EXPECT_NEAR(thrown->transform().position().x, 0.15f, 1e-4f) << "turned back";
  w.transform().SetPosition({0.2f, 0, 0});  // the player walks into it
  tw.Step();
  EXPECT_FALSE(thrown);
  EXPECT_EQ(w.weaponCounter(), 1);
}

}  // namespace
}  // namespace Pitfray::Testing
