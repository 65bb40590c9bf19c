#include "EnemyFixture.h"
#include "game/combat/EnemyTelegraph.h"

namespace Pitfray::Testing {
namespace {

// An enemy in reach of the player, attacking again and again, with a telegraph's floor marker.
class EnemyTelegraphTest : public EnemyFixture {
 protected:
  Enemy& SpawnWarned(float cooldown) {
    EnemySetup setup{.attackCooldown = cooldown};
    setup.extra = [this](Engine::GameObject& root, Enemy& enemy) {
      marker = &root.world().CreateGameObject("Marker", &root.transform()).transform();
      auto& telegraph = root.AddComponent<EnemyTelegraph>();
      telegraph.enemy = &enemy;
      telegraph.marker = marker;
    };
    return Spawn(setup, {0.95f, 0, 0});
  }
  bool Shown() const { return marker->gameObject().activeSelf(); }

  Engine::Transform* marker = nullptr;
};

// The marker shows from each attack's first frame to its hit moment and not between attacks;
// the telegraph waits out the time between them idle, and the next attack's start wakes it.
TEST_F(EnemyTelegraphTest, ShowsForEveryWindUpAndOnlyThen) {
  Enemy& e = SpawnWarned(0.5f);
  auto& spy = *e.GetComponent<SpyAttack>();
  std::vector<int> shownFrames;  // per attack
  size_t started = 0;
  for (int frame = 0; frame < 60 * 8 && spy.hits.size() < 3; ++frame) {
    tw.Step();
    if (spy.starts.size() > started) {
      started = spy.starts.size();
      shownFrames.push_back(0);
      EXPECT_TRUE(Shown()) << "attack " << started << " started without its marker";
    }
    if (Shown()) {
      ASSERT_FALSE(shownFrames.empty()) << "shown before any attack";
      ++shownFrames.back();
    }
    if (!e.Has(Enemy::EnemyState::Attacking)) EXPECT_FALSE(Shown()) << "shown between attacks, frame " << frame;
  }
  ASSERT_EQ(shownFrames.size(), 3u);
  // A wind-up of 0.5 s at 60 frames a second, give or take the frame the hit lands in.
  for (int frames : shownFrames) {
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
  }
}

}  // namespace
}  // namespace Pitfray::Testing
