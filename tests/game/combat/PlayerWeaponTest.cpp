/*
 * Drives the player's weapon through throwing, returning, spinning, touching enemies and the
 * player's death. The tests build a thrower with the fixture and step the world before acting on
 * it, so its components have run before the first throw or event. Held weapons are judged by their
 * active flags and thrown ones by searching the world, while the counter says how many are left to
 * throw.
 */
#include <gtest/gtest.h>

#include "WeaponFixture.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;
using Shown = std::vector<bool>;

class PlayerWeaponTest : public WeaponFixture {};

TEST_F(PlayerWeaponTest, ThrowsHideHeldWeaponsFromTheEndAndReturnsShowThemInTheSameOrder) {
  PlayerWeapon& w = MakeThrower(3);
  tw.Step();
  Engine::Transform& player = w.transform();

  w.ThrowWeapon(player, Vector3::right());
  EXPECT_EQ(HeldShown(w), (Shown{true, true, false}));
  w.ThrowWeapon(player, Vector3::forward());
  w.ThrowWeapon(player, Vector3::left());
  EXPECT_EQ(HeldShown(w), (Shown{false, false, false}));
  EXPECT_EQ(InFlight().size(), 3u);

  w.ThrowWeapon(player, Vector3::back());
  EXPECT_EQ(InFlight().size(), 3u) << "with every weapon in the air a release does nothing";
  EXPECT_EQ(w.weaponCounter(), 0);

  // Called by hand, with no flight ending: the counter goes from 0 to 1 and the first slot shows
  // again, while the three thrown weapons stay in the air. That is why the next throw makes four.
  w.ReportWeaponReturned();
  EXPECT_EQ(HeldShown(w), (Shown{true, false, false}));
  w.ThrowWeapon(player, Vector3::back());
  EXPECT_EQ(InFlight().size(), 4u);
  EXPECT_EQ(HeldShown(w), (Shown{false, false, false}));
}

TEST_F(PlayerWeaponTest, AThrowStartsAtTheThrowerAndFliesAlongTheDirectionAtTheReturnSpeed) {
  PlayerWeapon& w = MakeThrower(1, {2, 0, 3});
  tw.Step();
  w.ThrowWeapon(w.transform(), Vector3::forward());
  ASSERT_EQ(InFlight().size(), 1u);
  ThrownWeapon& t = *InFlight()[0];
  EXPECT_EQ(t.transform().position(), Vector3(2, 0, 3));
  EXPECT_EQ(t.transform().rotation(), Engine::Quaternion::identity());
  EXPECT_EQ(t.thrownWeaponData().ownerTransform, &w.transform());
  EXPECT_FLOAT_EQ(t.thrownWeaponData().returnSpeed, kReturnSpeed);
  EXPECT_FLOAT_EQ(t.thrownWeaponData().outwardFlightDuration, kFlight);
  // The direction is scaled by the return speed, so one setting governs both legs: forward times
  // 10 gives (0, 0, 10).
  EXPECT_EQ(t.thrownWeaponData().outwardVelocity, Vector3(0, 0, kReturnSpeed));
}

TEST_F(PlayerWeaponTest, TheHolderSpinsByItsSpeedTimesTheFrameDelta) {
  PlayerWeapon& w = MakeThrower(3);
  tw.Step();
  // A quarter of a second is 90 degrees, which carries +z round to +x.
  w.UpdateWeapon(0.25f);  // 360 degrees a second
  EXPECT_THAT(w.weaponHolder->rotation() * Vector3::forward(), NearVector(Vector3::right(), 1e-5f));
}

TEST_F(PlayerWeaponTest, AHeldWeaponPushesAnEnemyOutwardFromThePlayerAndDamagesIt) {
  PlayerWeapon& w = MakeThrower(1);  // the weapon sits at (0, 0, 1)
  // The enemy's sphere of radius 0.5 begins at z = 1.1 and the weapon's of radius 0.3 ends at 1.3,
  // so they overlap without either moving.
  Dummy& enemy = MakeEnemy({0, 0, 1.6f});
  Dummy& friendly = MakeEnemy({0, 0, -1.6f});
  friendly.gameObject().tag = "Untagged";
  w.weaponHolder->SetLocalRotation(Engine::Quaternion::identity());
  tw.Step(2);
  ASSERT_EQ(enemy.hits.size(), 1u);
  EXPECT_EQ(enemy.hits[0].source, w.transform().position());
  EXPECT_EQ(enemy.hits[0].damage, kDamage);
  EXPECT_THAT(enemy.hits[0].push, NearVector(Vector3(0, 0, kPush), 1e-4f));
  EXPECT_EQ(enemy.health->value, 100 - kDamage);

  // Swung round to the untagged object, the weapon touches it without hitting it.
  w.weaponHolder->SetLocalRotation(Engine::Quaternion::Euler(0, 180, 0));
  tw.Step(2);
  EXPECT_TRUE(friendly.hits.empty());
  EXPECT_EQ(friendly.health->value, 100);
}

TEST_F(PlayerWeaponTest, DeathHidesTheHolderButWeaponsInFlightStillComeBack) {
  PlayerWeapon& w = MakeThrower(2);
  tw.Step();
  w.ThrowWeapon(w.transform(), Vector3::right());
  tw.Step(5);
  deathEvent.Raise();
  EXPECT_FALSE(w.weaponHolder->gameObject().activeSelf());
  ASSERT_TRUE(tw.RunUntil([&] { return InFlight().empty(); }, 3.0));
  EXPECT_EQ(w.weaponCounter(), 2);
  // Reads each weapon's own flag, which a hidden parent leaves alone; the next check covers the
  // holder.
  EXPECT_EQ(HeldShown(w), (Shown{true, true})) << "the returned weapon is shown on the hidden holder";
  EXPECT_FALSE(w.weaponHolder->gameObject().activeInHierarchy());
}

TEST_F(PlayerWeaponTest, ADisabledThrowerNoLongerListensForTheDeath) {
  PlayerWeapon& w = MakeThrower(1);
  tw.Step();
  w.SetEnabled(false);
  deathEvent.Raise();
  EXPECT_TRUE(w.weaponHolder->gameObject().activeSelf());
}

}  // namespace
}  // namespace Pitfray::Testing
