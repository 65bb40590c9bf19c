/*
 * Moves a player among build points and checks which point is detected, when its build flow opens
 * and how the markers follow. A point becomes current when the player is within 1 unit, and the
 * flow opens once a 0.5 s delay has run out; CurrentBuildPointIndex is -1 until a first point is
 * found. Cancelling, building, a running wave, the first-wave limit and the tutorial controls each
 * block detection in their own way. Waits of 0.4 s and 0.6 s are chosen to fall on either side of
 * the delay.
 */
#include "TrapsFixture.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

// Points 0 and 1 overlap around x = 0.75; point 2 is a wall point far from both.
std::vector<TrapBuildPoint> ThreePoints() {
  // Points 0 and 1 are 1.5 apart with radius 1, so both cover x from 0.5 to 1.0. Point 2 has its
  // trap spot at a height of 1.5.
  return {
      {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}},
      {{1.5f, 0, 2}, {0, 0, 0}, {1.5f, 0, 0}},
      {{5, 1.5f, 3}, {0, 90, 0}, {5, 0, 0}},
  };
}

class TrapBuildPointSystemTest : public TrapsFixture {
 protected:
  // The options are taken by value, so a caller may set other fields such as the wave limit; the
  // points are always overwritten. The listener is added after Rig, which creates the point
  // system.
  void RigThree(RigOptions o = {}) {
    o.points = ThreePoints();
    Rig(o);
    enteredSubscription = pointSystem->onEnterPointEvent.AddListener([this] { ++entered; });
  }
  TrapBuildVisual& Marker(int i) { return *pointSystem->trapVisuals()[static_cast<size_t>(i)]; }
  static bool Active(Engine::Transform* t) { return t->gameObject().activeSelf(); }

  // Counts how often the flow opened, which tells a reopened flow from one that merely stayed
  // open.
  int entered = 0;
  Engine::UIEvent::ListenerId enteredSubscription = 0;
};

TEST_F(TrapBuildPointSystemTest, OverlappingPointsGoToTheHigherIndex) {
  RigThree();
  // The player is 0.75 from both points, so nearness cannot decide and the index has to.
  player->SetPosition({0.75f, 0, 0});
  tw.Step();
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), 1);
  tw.RunFor(0.6);
  EXPECT_TRUE(picking.Value());
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), 1);
  EXPECT_EQ(entered, 1);
}

// One player position and whether the single point at the origin should detect it.
struct DistanceCase {
  const char* name;
  Vector3 player;
  bool inside;
};

// Uses a single point, so an overlapping neighbour cannot hide a wrong result.
class BuildPointDistanceTest : public TrapBuildPointSystemTest,
                               public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(BuildPointDistanceTest, AllThreeAxesCountAndTheRadiusItselfIsInside) {
  RigOptions o;
  o.points = {{{0, 0, 2}, {0, 0, 0}, {0, 0, 0}}};
  Rig(o);
  player->SetPosition(GetParam().player);
  tw.Step();
  // The two height cases are only 0.5 away on the ground, but 2 units up or down makes the
  // distance about 2.06, beyond the radius of 1. At exactly 1 the point still counts.
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), GetParam().inside ? 0 : -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildPointDistanceTest,
                         ::testing::Values(DistanceCase{"ExactlyAtTheRadius", {1, 0, 0}, true},
                                           DistanceCase{"ExactlyAtTheRadiusBehind", {0, 0, -1}, true},
                                           DistanceCase{"JustOutside", {1.001f, 0, 0}, false},
                                           DistanceCase{"Above", {0.5f, 2, 0}, false},
                                           DistanceCase{"Below", {0.5f, -2, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapBuildPointSystemTest, TheFlowOpensOnceTheDelayHasRunOutAndAReturnOpensItAtOnce) {
  RigThree();
  player->SetPosition({0, 0, 0});
  tw.RunFor(0.4);
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), 0);
  EXPECT_FALSE(picking.Value());

  // Stepping off keeps the point and its time: back after the delay, it opens in one frame.
  StepOff();
  // By now 0.9 s have passed since detection, so the 0.5 s deadline is over although the player
  // was away for part of it.
  tw.RunFor(0.5);
  EXPECT_FALSE(picking.Value());
  player->SetPosition({0, 0, 0});
  tw.Step();
  EXPECT_TRUE(picking.Value());
  EXPECT_EQ(entered, 1);
}

TEST_F(TrapBuildPointSystemTest, AnotherPointRestartsTheDelay) {
  RigThree();
  player->SetPosition({0, 0, 0});
  tw.RunFor(0.4);
  player->SetPosition({5, 0, 0});
  tw.Step();
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), 2);
  // The deadline is counted from the moment the point changed, not from when the player first
  // stood on any point.
  EXPECT_NEAR(pointSystem->triggerBuildTime(), TimeSystem::CurrentTime + 0.5f, 1e-4);
  // Had the old deadline been kept, 0.1 s of this wait would have been enough. Now 0.4 s is too
  // short, and the further 0.15 s brings it to 0.55 s.
  tw.RunFor(0.4);
  EXPECT_FALSE(picking.Value());
  tw.RunFor(0.15);
  EXPECT_TRUE(picking.Value());
  EXPECT_TRUE(pointSystem->IsBuildingOnWall());
  EXPECT_EQ(pointSystem->GetChosenPoint(), ThreePoints()[2]);
}

TEST_F(TrapBuildPointSystemTest, AfterACancelThePlayerMustLeaveThePointBeforeAnyPointIsDetected) {
  RigThree();
  OpenPoint(0);
  pointSystem->CanceledTrapBuilding();
  EXPECT_FALSE(picking.Value());
  EXPECT_TRUE(pointSystem->needToReenter());

  // On the radius of point 0 and well inside point 1: still on point 0, nothing is detected.
  player->SetPosition({1, 0, 0});
  tw.RunFor(1.0);
  EXPECT_TRUE(pointSystem->needToReenter());
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), 0);
  EXPECT_FALSE(picking.Value());

  // At x = 2 the player is 2 away from point 0 and 0.5 from point 1. The first step only lifts the
  // block and the second detects point 1.
  player->SetPosition({2, 0, 0});
  tw.Step();
  EXPECT_FALSE(pointSystem->needToReenter());
  tw.Step();
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), 1);
  EXPECT_FALSE(picking.Value()) << "a new point waits its own delay";
}

TEST_F(TrapBuildPointSystemTest, ABuiltPointIsExcludedUntilTheNextWaveEnd) {
  RigThree();
  OpenPoint(0);
  pointSystem->AddTrapBuilt();
  EXPECT_FALSE(picking.Value());
  EXPECT_TRUE(Marker(0).haveTrap());
  EXPECT_FALSE(Active(Marker(0).buildPoint));

  // The player has not moved and the delay is long past, so only the built trap keeps the flow
  // shut.
  tw.RunFor(1.0);
  EXPECT_FALSE(picking.Value());

  waveEnd.Raise();
  EXPECT_TRUE(Active(Marker(0).buildPoint));
  EXPECT_TRUE(Marker(0).connectionLine->gameObject().activeSelf());
  EXPECT_FALSE(Active(Marker(0).trapGhost)) << "a point holding a trap shows no ghost";
  EXPECT_TRUE(Active(Marker(1).trapGhost));
  // Same point, delay long past: the flow opens again at once (replacement).
  tw.Step();
  EXPECT_TRUE(picking.Value());
  // One opening came from OpenPoint and the second from the wave end, without the player stepping
  // off.
  EXPECT_EQ(entered, 2);
}

TEST_F(TrapBuildPointSystemTest, WhileTheFirstWaveLimitHoldsMarkersStayHiddenAndNothingIsDetected) {
  RigOptions o;
  // With the limit at 1 and the built count also at 1, the two are equal and detection stops
  // altogether.
  o.firstWaveTrapLimit = 1;
  RigThree(o);
  trapsBuilt.SetValue(1);
  waveEnd.Raise();  // would show them; the limit hides them again in the next frame
  player->SetPosition({0, 0, 0});
  // Two seconds is far beyond the delay, so an index still at -1 means the point was never
  // detected, not that it was waiting.
  tw.RunFor(2.0);
  EXPECT_FALSE(picking.Value());
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), -1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Active(Marker(i).buildPoint)) << i;

  trapsBuilt.SetValue(2);  // above the limit is not "reached"
  tw.Step();
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), 0);
}

TEST_F(TrapBuildPointSystemTest, TutorialControlsRestrictBuildingToOnePointOrToNone) {
  RigThree();
  // No point has index -1, so excepting it switches every point off.
  pointSystem->DisableAllTrapExceptPoint(-1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Active(Marker(i).buildPoint)) << i;
  for (Vector3 at : {Vector3{0, 0, 0}, Vector3{1.5f, 0, 0}, Vector3{5, 0, 0}}) {
    player->SetPosition(at);
    tw.RunFor(0.6);
    EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), -1);
  }

  pointSystem->DisableAllTrapExceptPoint(2);
  EXPECT_TRUE(Active(Marker(2).buildPoint));
  EXPECT_FALSE(Active(Marker(0).buildPoint));
  // Point 0 is tried first to show that allowing point 2 did not bring the others back.
  player->SetPosition({0, 0, 0});
  tw.RunFor(0.6);
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), -1);
  OpenPoint(2);

  pointSystem->CanceledTrapBuilding();
  pointSystem->EnableAllTrapPoints();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Active(Marker(i).buildPoint)) << i;
  // The cancel above asks the player to leave point 2 before any detection, so the player steps
  // off before point 0 is tried.
  StepOff();
  OpenPoint(0);
}

TEST_F(TrapBuildPointSystemTest, TheRadiusIsReadOnceAtCreation) {
  RigThree();
  pointSystem->detectionRadius.SetConstant(5.0f);
  // The player is 2 units from point 0: outside the original radius of 1 but inside the new 5, so
  // detection here would mean the changed value was read.
  player->SetPosition({0, 0, -2});
  tw.RunFor(1.0);
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), -1);
}

TEST_F(TrapBuildPointSystemTest, ACancelBeforeAnyDetectionDoesNotBlockTheLevel) {
  RigThree();
  waveStarted.SetValue(true);
  // No point is current yet, so there is none to leave. If the cancel asked for a re-entry all the
  // same, the last expectation would fail.
  pointSystem->CanceledTrapBuilding();  // trap building does this at every wave start
  player->SetPosition({0, 0, 0});
  tw.RunFor(1.0);
  EXPECT_EQ(pointSystem->CurrentBuildPointIndex(), -1) << "nothing is detected during a wave";
  waveStarted.SetValue(false);
  tw.RunFor(0.6);
  EXPECT_TRUE(picking.Value());
}

TEST_F(TrapBuildPointSystemTest, MarkersJoinTheTwoSpotsAlongTheMiddleOfTheWayJustAboveTheGround) {
  RigThree();
  TrapBuildVisual& wall = Marker(2);
  EXPECT_EQ(wall.transform().position(), Vector3(5, 0, 0));
  EXPECT_EQ(wall.buildPoint->position(), Vector3(5, 0, 0));
  EXPECT_EQ(wall.trapGhost->position(), Vector3(5, 1.5f, 3));
  ASSERT_EQ(wall.connectionLine->positionCount(), 2);
  // The line runs from the standing spot at z = 0 to the trap spot at z = 3, with 0.3 left free at
  // each end. It stays at y = 0.1 although the trap hangs at 1.5.
  EXPECT_EQ(wall.connectionLine->GetPosition(0), Vector3(5, 0.1f, 0.3f));
  EXPECT_EQ(wall.connectionLine->GetPosition(1), Vector3(5, 0.1f, 2.7f));

  // Each ghost says which kind its point takes.
  EXPECT_TRUE(wall.wallIcon->activeSelf());
  EXPECT_FALSE(wall.floorIcon->activeSelf());
  EXPECT_TRUE(Marker(0).floorIcon->activeSelf());
  EXPECT_FALSE(Marker(0).wallIcon->activeSelf());

  // A wave start hides the marker, the ghost and the line together, and the wave end brings them
  // back for a point that is still empty.
  waveStart.Raise();
  EXPECT_FALSE(Active(wall.buildPoint));
  EXPECT_FALSE(Active(wall.trapGhost));
  EXPECT_FALSE(wall.connectionLine->gameObject().activeSelf());
  waveEnd.Raise();
  EXPECT_TRUE(Active(wall.trapGhost));
  EXPECT_TRUE(wall.connectionLine->gameObject().activeSelf());
}

}  // namespace
}  // namespace Pitfray::Testing
