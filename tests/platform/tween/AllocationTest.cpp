// Counts heap allocations around the frame work of the tween manager: a steady state of
// tweens must not allocate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "TestWorld.h"
#include "platform/tween/Tweens.h"

namespace {
bool g_counting = false;
size_t g_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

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
  g_counting = true;
  for (int frame = 0; frame < 60; ++frame) {
    m.OnAnimate(0);
    Tweens::Restart("Bump");
    Tweens::Restart(*elements[static_cast<size_t>(frame)], "A rather long tween id that is not short");
    Tweens::Complete(*elements[3], "Bump");
    Tweens::Rewind("Bump");
    list.clear();
    Tweens::TweensOf(*elements[5], list);
  }
  g_counting = false;
  EXPECT_EQ(g_allocations, 0u);
  EXPECT_NE(sink, 0);
}

}  // namespace
