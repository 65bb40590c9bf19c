/*
 * Checks that stepping a crowded physics scene makes no heap allocations once it has been running
 * for a while. The scene is built and run uncounted, then run again under an allocation counter,
 * and the contact totals from both runs prove that callbacks were really being delivered.
 */
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "PhysicsFixture.h"

namespace Pitfray::Testing {
namespace {

// Bumps a plain integer, so the callbacks add no allocations of their own to the measurement.
class ContactCounter : public Engine::Component {
 public:
  int contacts = 0;

 protected:
  void OnTriggerEnter(Engine::Collider&) override { ++contacts; }
  void OnTriggerExit(Engine::Collider&) override { ++contacts; }
  void OnCollisionEnter(const Engine::Collision&) override { ++contacts; }
};

// A busy scene: a crowd pressing into walls and each other, passing through trigger zones.
TEST_F(PhysicsTest, SteadySteppingAllocatesNothing) {
  std::vector<ContactCounter*> counters;
  auto box = [&](Engine::Vector3 at, Engine::Vector3 size, bool trigger) {
    Engine::GameObject& go = tw.Create("Box");
    go.transform().SetPosition(at);
    auto& c = go.AddComponent<Engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    counters.push_back(&go.AddComponent<ContactCounter>());
  };
  box({-6, 0, 0}, {1, 1, 13}, false);
  box({6, 0, 0}, {1, 1, 13}, false);
  box({0, 0, -6}, {13, 1, 1}, false);
  box({0, 0, 6}, {13, 1, 1}, false);
  box({-2, 0, 0}, {1, 1, 8}, true);
  box({2, 0, 0}, {1, 1, 8}, true);
  // Five rows of eight balls, 1.2 apart with radius 0.4. Ball 9, for example, has column 1 and row
  // 1 and starts at x = -3.3, z = -3.3.
  for (int i = 0; i < 40; ++i) {
    Engine::GameObject& go = tw.Create("Ball");
    go.transform().SetPosition(
        {-4.5f + static_cast<float>(i % 8) * 1.2f, 0, -4.5f + static_cast<float>(i / 8) * 1.2f});
    go.AddComponent<Engine::Rigidbody>();
    go.AddComponent<Engine::SphereCollider>().radius = 0.4f;
    // Neighbours in a row are driven toward or away from each other: ball 2 gets x = -4 and ball 3
    // gets x = 4.
    go.AddComponent<Pusher>().velocity = {i % 2 ? 4.0f : -4.0f, 0, i % 3 ? 1.0f : -1.0f};
    counters.push_back(&go.AddComponent<ContactCounter>());
  }
  tw.RunFor(2.0);
  auto total = [&] {
    int n = 0;
    for (auto* c : counters) n += c->contacts;
    return n;
  };
  int before = total();

  Pitfray::Testing::CountAllocations counter;
  tw.RunFor(2.0);
  // Read before the checks below, so that anything they allocate is not counted.
  const long allocations = counter.count();
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(total() - before, 20) << "contacts were delivered meanwhile";
}

}  // namespace
}  // namespace Pitfray::Testing
