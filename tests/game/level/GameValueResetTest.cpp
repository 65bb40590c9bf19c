#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/level/GameValueReset.h"
#include "platform/vars/Variable.h"

namespace Pitfray::Testing {
namespace {

// Reads the shared values in its first-frame step.
class FirstFrameProbe : public Engine::Component {
 public:
  std::function<void()> onStart;

 protected:
  void Start() override { onStart(); }
};

TEST(GameValueResetTest, ANewLevelStartsFromZeroBeforeAnyFirstFrame) {
  Engine::Variable<int> totalEnemies{17}, trapsBuilt{3}, coins{250};
  Engine::Variable<bool> gate{true}, waveStarted{true};
  TestWorld tw;
  bool checked = false;
  tw->RegisterScene("Level", [&](Engine::Scene& scene) {
    // The probe is made first: every creation step of the scene still runs before it starts.
    scene.CreateObject("Probe").AddComponent<FirstFrameProbe>().onStart = [&] {
      EXPECT_EQ(totalEnemies.Value(), 0);
      EXPECT_EQ(trapsBuilt.Value(), 0);
      EXPECT_EQ(coins.Value(), 0);
      EXPECT_FALSE(gate.Value());
      EXPECT_FALSE(waveStarted.Value());
      checked = true;
    };
    auto& reset = scene.CreateObject("Reset").AddComponent<GameValueReset>();
    reset.totalEnemies = &totalEnemies;
    reset.trapsBuiltCounter = &trapsBuilt;
    reset.coinGainThisRun = &coins;
    reset.hasSetMinimumTraps = &gate;
    reset.waveStarted = &waveStarted;
  });
  tw->LoadScene("Level");
  tw.Step();
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace Pitfray::Testing
