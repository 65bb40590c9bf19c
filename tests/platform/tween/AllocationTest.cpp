// Counts heap allocations around the frame work of the tween manager: a steady state of
// tweens must not allocate.
#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "TestWorld.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace Engine;

TEST(TweenAllocationTest, SteadyStateFramesAndRestartsAllocateNothing) {
  Pitfray::Testing::TestWorld tw;
  std::vector<GameObject*> elements;
  float sink = 0;
  for (int i = 0; i < 200; ++i) {
    GameObject& go = tw.Create("Element");
    elements.push_back(&go);
    Tweens::FromTo(0, 1, 0.25f, [&sink](float v) { sink += v; })
        .SetId(i % 2 ? "Bump" : "A rather long tween id that is not short")
        .SetTarget(go)
        .SetLoops(-1, LoopType::Yoyo)
        .SetAutoKill(false);
  }
  // Short tweens that come and go, so slots are reused.
  for (int i = 0; i < 50; ++i)
    Tweens::FromTo(0, 1, 0.05f, [&sink](float v) { sink += v; }).SetTarget(*elements[0]);
  std::vector<Tween> list;
  list.reserve(16);
  tw.Step(10);

  TweenManager& m = Tweens::manager();
  Pitfray::Testing::CountAllocations counter;
  for (int frame = 0; frame < 60; ++frame) {
    m.OnAnimate(0);
    Tweens::Restart("Bump");
    Tweens::Restart(*elements[static_cast<size_t>(frame)], "A rather long tween id that is not short");
    Tweens::Complete(*elements[3], "Bump");
    Tweens::Rewind("Bump");
    list.clear();
    Tweens::TweensOf(*elements[5], list);
  }
  const long allocations = counter.count();
  EXPECT_EQ(allocations, 0);
  EXPECT_NE(sink, 0);
}

}  // namespace
