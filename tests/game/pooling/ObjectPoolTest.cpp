/*
 * Exercises the object pools through the static ObjectPooler: each test asks for instances of a
 * template, returns them with Deactivate and checks what the next request yields. An instance
 * carries a link to its pool of origin, so Deactivate finds its way back without going through the
 * pooler's table. The pools are static and outlive a single test, which is why the fixture purges
 * them around every one. Object counts of the test world tell a reused instance from a newly made
 * one.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "game/pooling/ObjectPool.h"
#include "game/pooling/ObjectPooler.h"
#include "game/pooling/PoolableBehaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"

namespace Pitfray::Testing {
namespace {

using Engine::Ref;
using Engine::Template;
using Engine::Vector3;
using Tintmarch::Helpers::Pooling::ObjectPooler;
using Tintmarch::Helpers::Pooling::PoolableBehaviour;

class Pooled : public PoolableBehaviour {};

class ObjectPoolTest : public ::testing::Test {
 protected:
  // Purging on both sides keeps instances of one test's world from being handed out in another,
  // whichever test runs before or after.
  void SetUp() override { ObjectPooler::Purge(); }
  void TearDown() override { ObjectPooler::Purge(); }

  Pooled* Get(const Template<Pooled>& t) { return ObjectPooler::GetOrCreateAvailableObject(t); }

  TestWorld tw;
  // Two templates that differ only in name have separate instance ids, and the pool table is keyed
  // by that id.
  Template<Pooled> spark =
      Template<Pooled>::Make("Spark", [](Engine::GameObject& root) { root.AddComponent<Pooled>(); });
  Template<Pooled> smoke =
      Template<Pooled>::Make("Smoke", [](Engine::GameObject& root) { root.AddComponent<Pooled>(); });
};

TEST_F(ObjectPoolTest, AnEmptyPoolMakesOneInactiveCopyHighAboveTheLevel) {
  const size_t before = tw->objectCount();
  Pooled* p = Get(spark);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(tw->objectCount(), before + 1);
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_EQ(p->transform().position(), Vector3(0, 100, 0));
  // The instance is linked to its pool as soon as it is made, yet it does not count as being in
  // the pool until it is returned.
  EXPECT_EQ(p->poolOfOrigin().get(), ObjectPooler::ObjectPools.at(spark.InstanceId()).get());
  EXPECT_FALSE(p->inPool());
}

TEST_F(ObjectPoolTest, AReturnedInstanceIsHandedOutAgainAndTemplatesHaveTheirOwnPools) {
  Pooled* first = Get(spark);
  first->Activate();
  EXPECT_TRUE(first->gameObject().activeSelf());
  first->Deactivate();
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(Get(spark), first);

  Pooled* other = Get(smoke);
  EXPECT_NE(other, first);
  EXPECT_EQ(ObjectPooler::ObjectPools.size(), 2u);
}

TEST_F(ObjectPoolTest, InstancesComeBackInTheOrderTheyWereReturned) {
  Pooled* a = Get(spark);
  Pooled* b = Get(spark);
  Pooled* c = Get(spark);
  ASSERT_NE(a, b);
  ASSERT_NE(b, c);
  // Returned out of creation order on purpose: the queue follows the returns.
  b->Deactivate();
  c->Deactivate();
  a->Deactivate();
  EXPECT_EQ(Get(spark), b);
  EXPECT_EQ(Get(spark), c);
  EXPECT_EQ(Get(spark), a);
  // The three returned instances are all taken again here, so the queue is empty and the next
  // request has to add one object.
  const size_t before = tw->objectCount();
  Get(spark);
  EXPECT_EQ(tw->objectCount(), before + 1);
}

TEST_F(ObjectPoolTest, PurgeForgetsEveryPool) {
  Pooled* old = Get(spark);
  old->Deactivate();
  ObjectPooler::Purge();
  EXPECT_TRUE(ObjectPooler::ObjectPools.empty());
  Pooled* fresh = Get(spark);
  EXPECT_NE(fresh, old);
  EXPECT_NE(fresh->poolOfOrigin(), old->poolOfOrigin());
  // The old instance still knows its own pool and goes back there, not into the new one.
  old->Activate();
  old->Deactivate();
  EXPECT_FALSE(old->gameObject().activeSelf());
  EXPECT_EQ(old->poolOfOrigin()->availableCount(), 1u);
}

TEST_F(ObjectPoolTest, AnInstanceWithoutAPoolIsDestroyedWithAWarning) {
  auto& go = tw.Create("Placed Coin");
  auto& p = go.AddComponent<Pooled>();
  Ref<Engine::GameObject> ref(go);
  Engine::Debug::Capture capture;
  p.Deactivate();
  ASSERT_EQ(capture.traced().size(), 1u);
  EXPECT_EQ(capture.traced()[0].type, Engine::LogType::Warning);
  EXPECT_EQ(capture.traced()[0].text,
            "Pool of origin was not set for Placed Coin. Destroying object instead.");
  EXPECT_NE(capture.traced()[0].prefix.find("[PoolableBehaviour]"), std::string::npos);
  EXPECT_TRUE(go.isDestroyed());
  // The object is marked destroyed at once, but the Ref is checked only after a frame has passed.
  tw.Step();
  EXPECT_FALSE(ref);
}

TEST_F(ObjectPoolTest, ASecondReturnDoesNotQueueTheInstanceTwice) {
  Pooled* p = Get(spark);
  p->Deactivate();
  p->Deactivate();
  EXPECT_EQ(p->poolOfOrigin()->availableCount(), 1u);
  EXPECT_EQ(Get(spark), p);
  // The first request empties the queue. Had the second Deactivate queued p again, this request
  // would return p as well.
  EXPECT_NE(Get(spark), p);
}

TEST_F(ObjectPoolTest, InstancesDestroyedWhileWaitingAreNeverHandedOut) {
  Pooled* a = Get(spark);
  Pooled* b = Get(spark);
  a->Deactivate();
  b->Deactivate();
  Engine::Destroy(a->gameObject());
  // The frame lets the destruction finish while a is still at the head of the queue, so the
  // request has to skip it to reach b.
  tw.Step();
  EXPECT_EQ(Get(spark), b);
}

}  // namespace
}  // namespace Pitfray::Testing
