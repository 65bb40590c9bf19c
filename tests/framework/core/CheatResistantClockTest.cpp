#include "framework/core/CheatResistantClock.h"

#include <gtest/gtest.h>

using Korvelsoft::CheatResistantClock;

namespace {

constexpr int64_t kSecond = CheatResistantClock::TICKS_PER_SECOND;

// A device whose wall clock the player can set and whose steady counter only the test advances.
struct FakeDevice {
  int64_t wall = CheatResistantClock::UNIX_EPOCH_TICKS + 1'700'000'000 * kSecond;
  int64_t offset = 2 * 3600 * kSecond;
  int64_t steady = 0;

  void Wait(int64_t seconds) {
    wall += seconds * kSecond;
    steady += seconds * kSecond;
  }
  CheatResistantClock::Sources Sources() {
    return {[this] { return wall; }, [this] { return offset; }, [this] { return steady; }};
  }
};

TEST(CheatResistantClockTest, ChangingTheDeviceClockMovesNothingUntilTheNextSession) {
  FakeDevice device;
  CheatResistantClock clock(device.Sources());
  // Before any session the device's time is all there is.
  EXPECT_EQ(clock.CurrentUtcTicks(), device.wall);
  EXPECT_EQ(clock.CurrentLocalTicks(), device.wall + device.offset);

  clock.SessionStart();
  const int64_t start = device.wall;
  device.Wait(30);
  device.wall += 86400 * kSecond;  // the player sets the clock a day ahead
  device.offset = 0;               // and changes the time zone
  EXPECT_EQ(clock.CurrentUtcTicks(), start + 30 * kSecond);
  EXPECT_EQ(clock.CurrentLocalTicks(), start + 30 * kSecond + 2 * 3600 * kSecond);

  // The app is paused; time still runs on from the anchor until a new session starts.
  clock.SessionEnd();
  EXPECT_FALSE(clock.inSession());
  device.Wait(10);
  EXPECT_EQ(clock.CurrentUtcTicks(), start + 40 * kSecond);

  clock.SessionStart();
  EXPECT_EQ(clock.sessionCount(), 2);
  EXPECT_EQ(clock.CurrentUtcTicks(), device.wall);
  EXPECT_EQ(clock.CurrentLocalTicks(), device.wall);
}

TEST(CheatResistantClockTest, TheDeviceSourcesAgreeWithEachOther) {
  CheatResistantClock clock;
  clock.SessionStart();
  const int64_t a = clock.CurrentUtcTicks();
  const int64_t b = clock.CurrentUtcTicks();
  EXPECT_GE(b, a);
  EXPECT_GT(a, CheatResistantClock::UNIX_EPOCH_TICKS);
  auto device = CheatResistantClock::Sources::Device();
  EXPECT_NEAR(static_cast<double>(a), static_cast<double>(device.deviceUtcTicks()), 5.0 * kSecond);
}

}  // namespace
