#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "game/presentation/HealthBarDepthOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

using Pitfray::Testing::TestWorld;

namespace {

std::string Order(const Engine::Transform& canvas) {
  std::string names;
  for (const Engine::Transform* bar : canvas.children()) names += bar->gameObject().Name();
  return names;
}

// Bars lower on the screen come later, so they draw over the ones above; bars at one height keep
// the order they had, frame after frame, and a bar that moves finds its place again.
TEST(HealthBarDepthOrderTest, LowerBarsDrawLaterAndEqualsKeepTheirOrder) {
  TestWorld tw;
  Engine::GameObject& canvas = tw.Create("Canvas");
  canvas.AddComponent<Pitfray::HealthBarDepthOrder>();
  const struct {
    const char* name;
    float y;
  } bars[] = {{"a", 10}, {"b", 30}, {"c", 10}, {"d", 20}, {"e", 30}};
  std::vector<Engine::Transform*> made;
  for (const auto& b : bars) {
    Engine::GameObject& bar = tw.Create(b.name);
    bar.transform().SetParent(&canvas.transform());
    bar.transform().SetPosition({0, b.y, 0});
    made.push_back(&bar.transform());
  }
  tw.Step();
  EXPECT_EQ(Order(canvas.transform()), "bedac");
  tw.Step(3);
  EXPECT_EQ(Order(canvas.transform()), "bedac");
  made[2]->SetPosition({0, 40, 0});  // c rises to the top
  made[1]->SetPosition({0, 5, 0});   // b drops to the bottom
  tw.Step();
  EXPECT_EQ(Order(canvas.transform()), "cedab");
}

}  // namespace
