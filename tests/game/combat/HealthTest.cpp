/*
 * Checks how damage, invincibility windows, health values and the two fills of a health bar work
 * together. A hit goes through damage.ApplyDamage, which returns whether it landed; a landed hit
 * lowers the value, may open a window and updates the bar. The window tests set
 * TimeSystem::CurrentTime by hand, while the trail and shake tests step the world at 60 frames a
 * second. Most tests assign a bar first, because assigning one restores full health and would undo
 * a value set earlier.
 */
#include <limits>

#include "CombatFixture.h"
#include "platform/engine/Debug.h"
#include "platform/tween/Tweens.h"

namespace Pitfray::Testing {
namespace {

using Engine::Debug;

class HealthTest : public CombatFixture {};

// ---- invincibility windows ----

TEST_F(HealthTest, AHitOpensAWindowWhoseEndInstantIsStillProtected) {
  HealthComponent& h = MakeHealth(10, 0.5f);
  h.AssignHealthBar(MakeBar());
  const int32_t id = h.GetInstanceID();

  // The hit lands at 2.0 with a 0.5 s window, so the stored end is 2.5.
  TimeSystem::CurrentTime = 2.0f;
  EXPECT_TRUE(damage.ApplyDamage(3, &h));
  EXPECT_EQ(h.value, 7);
  EXPECT_FLOAT_EQ(invincibility.invincibleList().at(id), 2.5f);

  struct Case {
    float now;
    bool lands;
  };
  // 2.5 is the stored end itself and is still refused, so the end counts as inside the window. The
  // hit at 2.5001 below is past it and opens a new one up to 3.0001.
  for (Case c : {Case{2.0f, false}, Case{2.3f, false}, Case{2.5f, false}}) {
    TimeSystem::CurrentTime = c.now;
    EXPECT_EQ(damage.ApplyDamage(3, &h), c.lands) << "at " << c.now;
  }
  EXPECT_EQ(h.value, 7);
  EXPECT_FLOAT_EQ(invincibility.invincibleList().at(id), 2.5f) << "a refused hit must not extend the window";

  TimeSystem::CurrentTime = 2.5001f;
  EXPECT_TRUE(damage.ApplyDamage(3, &h));
  EXPECT_EQ(h.value, 4);
  EXPECT_FLOAT_EQ(invincibility.invincibleList().at(id), 3.0001f);
}

TEST_F(HealthTest, WindowsAreKeptPerVictimAndClearedWithTheAsset) {
  HealthComponent& a = MakeHealth(10, 1.0f);
  HealthComponent& b = MakeHealth(10, 1.0f);
  a.AssignHealthBar(MakeBar());
  b.AssignHealthBar(MakeBar());
  EXPECT_TRUE(damage.ApplyDamage(1, &a));
  EXPECT_TRUE(damage.ApplyDamage(1, &b));
  EXPECT_FALSE(damage.ApplyDamage(1, &a));
  // The clock has not moved since a was refused, so its next hit can land only because the windows
  // were cleared.
  invincibility.OnDisable();
  EXPECT_TRUE(damage.ApplyDamage(1, &a));
}

TEST_F(HealthTest, AnAlwaysInvincibleVictimTakesNoHitUntilSwitchedBack) {
  // With no window of its own, a refusal can come only from the switch.
  HealthComponent& h = MakeHealth(10, 0.0f);
  HealthComponent& other = MakeHealth(10, 0.0f);
  h.AssignHealthBar(MakeBar());
  other.AssignHealthBar(MakeBar());
  invincibility.SetAlwaysInvincible(h.GetInstanceID(), true);
  // However far the clock runs, the switch does not expire as a window would.
  for (float now : {0.0f, 5.0f, 1e6f}) {
    TimeSystem::CurrentTime = now;
    EXPECT_FALSE(damage.ApplyDamage(4, &h));
  }
  EXPECT_EQ(h.value, 10);
  EXPECT_TRUE(damage.ApplyDamage(4, &other));
  invincibility.SetAlwaysInvincible(h.GetInstanceID(), false);
  EXPECT_TRUE(damage.ApplyDamage(4, &h));
  EXPECT_EQ(h.value, 6);
  // The asset's unloading forgets it too.
  invincibility.SetAlwaysInvincible(h.GetInstanceID(), true);
  invincibility.OnDisable();
  EXPECT_FALSE(invincibility.IsAlwaysInvincible(h.GetInstanceID()));
}

// Each enemy hit once leaves an entry; over a thousand levels that was memory without end.
TEST_F(HealthTest, TheWindowListDoesNotGrowWithTheVictimsOfPastLevels) {
  // Health of 1000 and a 2 s window, so this victim is still alive and protected when it is
  // checked after the loops.
  HealthComponent& survivor = MakeHealth(1000, 2.0f);
  survivor.AssignHealthBar(MakeBar());
  for (int level = 0; level < 20; ++level) {
    TimeSystem::CurrentTime = 0.0f;  // every level restarts the clock
    for (int enemy = 0; enemy < 100; ++enemy) {
      TimeSystem::CurrentTime += 0.25f;
      // Ids differ between levels, since enemy stays below 1000, so without sweeping the 20 levels
      // would leave 2000 entries. Windows last 0.5 s and open every 0.25 s, so only a few of one
      // level's are live at once. Entries from an earlier level may end as late as 25.5 and look
      // live again once the clock restarts at 0.
      invincibility.RegisterInvincibleTime(1000000 + level * 1000 + enemy, 0.5f);
    }
    ASSERT_LE(invincibility.invincibleList().size(), 130u) << "level " << level;
  }
  // Live windows survive the sweeps: one opened now still protects.
  TimeSystem::CurrentTime = 1.0f;
  EXPECT_TRUE(damage.ApplyDamage(1, &survivor));
  // 500 new entries at one instant push the list through its sweeps while the survivor's window,
  // open until 3.0, must stay. The last id, 2000499, must be protected as well.
  for (int i = 0; i < 500; ++i) invincibility.RegisterInvincibleTime(2000000 + i, 0.5f);
  EXPECT_FALSE(damage.ApplyDamage(1, &survivor));
  EXPECT_TRUE(invincibility.IsInvincible(2000499));
}

TEST_F(HealthTest, ZeroDurationLetsEveryHitOfOneFrameLand) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  h.AssignHealthBar(MakeBar());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(damage.ApplyDamage(2, &h));
  EXPECT_EQ(h.value, 4);
  // A zero duration leaves no entry at all, so such victims cost the list nothing.
  EXPECT_TRUE(invincibility.invincibleList().empty());
}

TEST_F(HealthTest, AMissingHealthComponentIsRefusedWithAWarning) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  Engine::Ref<HealthComponent> gone(&h);
  Engine::Destroy(h.gameObject());
  tw.Step();  // freed at the end of the frame
  ASSERT_FALSE(gone);

  // Covers both ways of having no component: a reference that was never set and one whose object
  // has been destroyed.
  for (const Engine::Ref<HealthComponent>& missing : {Engine::Ref<HealthComponent>(), gone}) {
    // Created anew in each round, so the count of one warning belongs to that call alone.
    Debug::Capture capture;
    EXPECT_FALSE(damage.ApplyDamage(5, missing));
    ASSERT_EQ(capture.traced().size(), 1u);
    EXPECT_EQ(capture.traced()[0].type, Engine::LogType::Warning);
    EXPECT_NE(capture.traced()[0].prefix.find("[Damage]"), std::string::npos);
    EXPECT_EQ(capture.traced()[0].text, "<b>Missing Health Component</b>");
  }
  EXPECT_TRUE(invincibility.invincibleList().empty());
}

// ---- health values and the bar ----

TEST_F(HealthTest, DamageBeyondTheRemainingHealthGoesNegativeAndEmptiesBothFills) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  HealthBar& bar = MakeBar();
  h.AssignHealthBar(bar);
  EXPECT_TRUE(damage.ApplyDamage(25, &h));
  // 10 - 25 = -15, and as a share of the maximum -1.5. Neither is cut at zero; the images show 0,
  // while the bar's curValue keeps the raw -1.5.
  EXPECT_EQ(h.value, -15);
  EXPECT_FLOAT_EQ(h.Get01Value(), -1.5f);
  EXPECT_EQ(bar.fillImage->fillAmount(), 0.0f);
  // Long enough for the 0.25 s wait and the roughly 1 s movement of the trail to finish.
  tw.RunFor(2.0);
  EXPECT_EQ(bar.delayFill->fillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(bar.curValue(), -1.5f);
}

TEST_F(HealthTest, AnAbsurdHitSaturatesInsteadOfWrapping) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  h.AssignHealthBar(MakeBar());
  // Set after the bar is assigned, because assigning restores full health. Taking 100 from a value
  // 5 above the smallest would wrap round to a large positive number in plain 32-bit arithmetic.
  h.value = std::numeric_limits<int32_t>::min() + 5;
  EXPECT_TRUE(damage.ApplyDamage(100, &h));
  EXPECT_EQ(h.value, std::numeric_limits<int32_t>::min());
}

TEST_F(HealthTest, UpdateClampsSkipsUnchangedValuesAndShakesOnlyOnAFall) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  HealthBar& bar = MakeBar();
  h.AssignHealthBar(bar);
  // The authored shake: complete, waiting to be restarted.
  Engine::Tween shake = Engine::Tweens::FromTo(0, 1, 0.1f, [](float) {})
                            .SetId("DamageTaken")
                            .SetTarget(bar.gameObject())
                            .SetAutoKill(false);
  shake.SetDelay(0.05f);
  // Put at its end, so if it plays later something must have restarted it. Auto-kill is off to
  // keep the finished tween available for that.
  shake.Complete();
  auto shaking = [&] { return shake.IsPlaying(); };

  // Above the maximum of 10. The cut brings it back to the amount it already had, so this is no
  // fall and nothing shakes.
  h.value = 12;
  h.UpdateComponent();
  EXPECT_EQ(h.value, 10) << "cut to the maximum";
  EXPECT_FALSE(shaking());

  bar.fillImage->SetFillAmount(0.42f);  // a marker: an update would overwrite it
  h.UpdateComponent();
  EXPECT_FLOAT_EQ(bar.fillImage->fillAmount(), 0.42f) << "an unchanged value sends nothing to the bar";

  h.value = 4;
  h.UpdateComponent();
  EXPECT_FLOAT_EQ(bar.fillImage->fillAmount(), 0.4f);
  EXPECT_TRUE(shaking());
  tw.Step(2);  // 0.033 s: the restart ran the 0.05 s delay again
  EXPECT_EQ(shake.Elapsed(), 0.0f);
  // 22 steps in total are about 0.37 s, well past the 0.05 s delay and 0.1 s of shaking.
  tw.Step(20);
  EXPECT_TRUE(shake.IsComplete());

  h.value = 8;  // a rise updates the bar without a shake
  h.UpdateComponent();
  EXPECT_FLOAT_EQ(bar.fillImage->fillAmount(), 0.8f);
  EXPECT_FALSE(shaking());
}

TEST_F(HealthTest, UpdateWithoutABarOnlyClamps) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  h.ResetHealth();
  h.value = 15;
  h.UpdateComponent();
  EXPECT_EQ(h.value, 10);
  h.value = 3;
  h.UpdateComponent();
  // The previous amount is recorded even without a bar, so a later update still compares with the
  // right value.
  EXPECT_EQ(h.prevAmount(), 3);
}

TEST_F(HealthTest, AssigningABarRestoresFullHealth) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  h.value = 3;
  HealthBar& bar = MakeBar();
  h.AssignHealthBar(bar);
  EXPECT_EQ(h.value, 10);
  EXPECT_EQ(h.healthBar(), &bar);
  EXPECT_EQ(bar.fillImage->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(h.Get01Value(), 1.0f);
}

// ---- the trailing fill ----

TEST_F(HealthTest, TheTrailingFillWaitsThenEasesOutOntoTheTarget) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  HealthBar& bar = MakeBar();
  h.AssignHealthBar(bar);
  EXPECT_EQ(bar.fillImage->fillAmount(), 1.0f) << "the immediate fill is full at once";

  tw.Step(14);  // 0.233 s: still waiting
  EXPECT_EQ(bar.delayFill->fillAmount(), 0.0f);
  tw.Step();  // 0.25 s: the first step of the rise
  EXPECT_FLOAT_EQ(bar.delayFill->fillAmount(), 1.0f / 60.0f);
  tw.Step();  // each step starts from the trail's current value: 1/60 + (1 - 1/60) * 2/60
  EXPECT_FLOAT_EQ(bar.delayFill->fillAmount(), 1.0f / 60.0f + (59.0f / 60.0f) * (2.0f / 60.0f));
  float previous = bar.delayFill->fillAmount();
  // Two steps of the rise have already run above, so the count starts there.
  int frames = 2;
  // The limit of 120 frames ends the loop even if the trail should not settle; the checks after it
  // then fail.
  while (bar.trailing() && frames < 120) {
    tw.Step();
    ++frames;
    EXPECT_GE(bar.delayFill->fillAmount(), previous);
    previous = bar.delayFill->fillAmount();
  }
  EXPECT_EQ(bar.delayFill->fillAmount(), 1.0f);
  EXPECT_NEAR(frames / 60.0, 1.0, 0.05) << "the rise takes about 1 s at fill speed 1";
}

TEST_F(HealthTest, ANewUpdateRestartsTheTrailFromWhereItStopped) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  HealthBar& bar = MakeBar();
  h.AssignHealthBar(bar);
  tw.Step(15 + 5);  // five steps into the rise
  // Step 15 is the first that moves the trail, so by step 20 it stands near 0.30. That is above
  // the 0.2 the next hit aims for, so the trail has to come down.
  const float stopped = bar.delayFill->fillAmount();
  ASSERT_GT(stopped, 0.0f);
  ASSERT_LT(stopped, 0.5f);

  EXPECT_TRUE(damage.ApplyDamage(8, &h));  // target 0.2, below where the trail is
  // The new target starts the whole 0.25 s wait again, so 14 steps leave the trail untouched and
  // the 15th moves it.
  tw.Step(14);
  EXPECT_FLOAT_EQ(bar.delayFill->fillAmount(), stopped) << "waits again from where it stopped";
  tw.Step();
  EXPECT_LT(bar.delayFill->fillAmount(), stopped);
  tw.RunFor(1.2);
  EXPECT_FLOAT_EQ(bar.delayFill->fillAmount(), 0.2f);
  EXPECT_FALSE(bar.trailing());
}

TEST_F(HealthTest, FillSpeedScalesTheRise) {
  HealthComponent& h = MakeHealth(10, 0.0f);
  HealthBar& bar = MakeBar();
  // The factor grows by 4/60 a step and not 1/60, so it reaches 1 after 15 steps of the rise and
  // lands exactly on the target. The wait before the rise keeps its 15 steps.
  bar.fillSpeed = 4.0f;
  h.AssignHealthBar(bar);
  tw.Step(15);
  EXPECT_FLOAT_EQ(bar.delayFill->fillAmount(), 4.0f / 60.0f);
  tw.Step(15);  // the factor reaches 1 in the 15th step
  EXPECT_EQ(bar.delayFill->fillAmount(), 1.0f);
  tw.Step();
  EXPECT_FALSE(bar.trailing());
}

}  // namespace
}  // namespace Pitfray::Testing
