/*
 * Plays the trap building flow against a rigged level and checks what each step leaves behind: the
 * cards offered, the list of built traps, the trap counter, the ids raised and the state of the
 * menu. A test adds its cards first, then rigs the level, then opens a point and builds. These
 * steps work on one shared building system, so a later check depends on the builds before it. A
 * point that was built on is opened again only after waveEnd is raised. The limiter test at the
 * end sets its variables directly and needs no cards.
 */
#include <algorithm>
#include <set>

#include "TrapsFixture.h"
#include "platform/camera/CameraModule.h"
#include "platform/engine/Random.h"

namespace Pitfray::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// A floor point at 0, a second floor point at 1 and a wall point at 2.
std::vector<TrapBuildPoint> Points() {
  // The first two vectors of an entry are where the trap stands and how it is turned: a build on
  // index 1 must end at (4, 0, 3) with Euler (0, 45, 0). Tests use the list positions as point
  // indices, so the order matters.
  return {
      {{0, 0, 3}, {0, 0, 0}, {0, 0, 0}},
      {{4, 0, 3}, {0, 45, 0}, {4, 0, 0}},
      {{8, 1.5f, 3}, {0, 180, 0}, {8, 0, 0}},
  };
}

class TrapBuildingSystemTest : public TrapsFixture {
 protected:
  // With the default minimum of 2, the gate stays closed after one build and opens at the second.
  void RigWith(int choicesCount, int minimum = 2) {
    RigOptions o;
    o.points = Points();
    o.choices = choicesCount;
    o.minimumTraps = minimum;
    Rig(o);
  }
  // Keeps the order of the offer, so callers can check order as well as content. Each pointer is
  // read, so the list must hold no null.
  static std::vector<TrapId> Ids(const std::vector<const TrapCardData*>& offer) {
    std::vector<TrapId> ids;
    for (auto* c : offer) ids.push_back(c->id);
    return ids;
  }
  // Builds `id` on `index` through the menu path the player takes.
  void BuildOn(int index, TrapId id) {
    // The point must be empty. On an occupied one BuildTrap only opens the replacement panel, and
    // no trap would be built.
    OpenPoint(index);
    building->BuildTrap(id);
    StepOff();
  }
  // Counts the particle systems of the whole world, so a test compares the numbers before and
  // after a step instead of expecting a fixed total.
  int ParticleCopies() {
    std::vector<Engine::ParticleSystem*> all;
    tw->FindObjectsByType(all);
    return static_cast<int>(all.size());
  }
};

// The wall card is added between the two floor cards, so the floor list shows that grouping by
// type keeps the order in which the cards were added.
TEST_F(TrapBuildingSystemTest, CardsAreSortedByTypeInAuthoredOrder) {
  AddCard(TrapId::FirePit, TrapType::Floor, "FirePit");
  AddCard(TrapId::Spinner, TrapType::Wall, "Spinner");
  AddCard(TrapId::ExplodingBarrel, TrapType::Floor, "ExplodingBarrel");
  RigWith(3);
  const auto& table = building->trapDataTable();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(Ids(table.at(TrapType::Floor)), (std::vector<TrapId>{TrapId::FirePit, TrapId::ExplodingBarrel}));
  EXPECT_EQ(Ids(table.at(TrapType::Wall)), (std::vector<TrapId>{TrapId::Spinner}));
}

struct OfferCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int point;
  TrapId standing;  // built on the point first, None for an empty point
  int choices;
  std::vector<TrapId> expected;  // in order when `ordered`, else as a set
  // True when fewer cards are left than choices. The offer is then no longer random but holds all
  // of them, last added first: three floor cards and 4 choices give Spinner, ExplodingBarrel,
  // FirePit. With 3 choices the same cards come in random order.
  bool ordered;
};

class OfferTest : public TrapBuildingSystemTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, OffersHoldOnlyThePointsTypeAndNeverTheStandingKind) {
  const OfferCase& c = GetParam();
  AddCard(TrapId::FirePit, TrapType::Floor, "FirePit");
  AddCard(TrapId::ExplodingBarrel, TrapType::Floor, "ExplodingBarrel");
  AddCard(TrapId::Spinner, TrapType::Floor, "FloorSpinner");
  // A second spinner card breaks "one card per id", which only building notices.
  if (c.standing == TrapId::None) AddCard(TrapId::Spinner, TrapType::Wall, "WallSpinner");
  RigWith(c.choices);
  // A standing spinner leaves two of the three floor cards. With 2 choices these come in random
  // order, with 3 choices in the fixed reverse order.
  if (c.standing != TrapId::None) {
    BuildOn(c.point, c.standing);
    waveEnd.Raise();  // the point is offered again
  }
  OpenPoint(c.point);
  // One draw could match by luck. Repeating it also shows that a draw does not use up the cards.
  for (int draw = 0; draw < 20; ++draw) {
    std::vector<TrapId> offer = Ids(building->GetRandomTraps(building->GetOldTrap()));
    if (c.ordered) {
      EXPECT_EQ(offer, c.expected) << "draw " << draw;
    } else {
      // The size is checked apart from the set, because a set would hide a card that was offered
      // twice.
      EXPECT_EQ(offer.size(), c.expected.size());
      EXPECT_EQ(std::set<TrapId>(offer.begin(), offer.end()),
                std::set<TrapId>(c.expected.begin(), c.expected.end()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferTest,
    ::testing::Values(OfferCase{"EmptyFloorPointAsManyCardsAsChoices",
                                0,
                                TrapId::None,
                                3,
                                {TrapId::FirePit, TrapId::ExplodingBarrel, TrapId::Spinner},
                                false},
                      OfferCase{"EmptyFloorPointFewerCardsInReverseOrder",
                                0,
                                TrapId::None,
                                4,
                                {TrapId::Spinner, TrapId::ExplodingBarrel, TrapId::FirePit},
                                true},
                      OfferCase{"PointHoldingASpinnerNeverOffersIt",
                                0,
                                TrapId::Spinner,
                                2,
                                {TrapId::FirePit, TrapId::ExplodingBarrel},
                                false},
                      OfferCase{"PointHoldingASpinnerFewerCards",
                                0,
                                TrapId::Spinner,
                                3,
                                {TrapId::ExplodingBarrel, TrapId::FirePit},
                                true},
                      OfferCase{"WallPointOffersOnlyWallCards", 2, TrapId::None, 3, {TrapId::Spinner}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapBuildingSystemTest, ARandomOfferDrawsEveryOrderAndNeverRepeatsACard) {
  AddStandardCards();
  AddCard(TrapId::Spinner, TrapType::Floor, "FloorSpinner");
  RigWith(2);
  OpenPoint(0);
  std::set<std::vector<TrapId>> seen;
  // Three cards taken two at a time give 3 * 2 = 6 ordered pairs. If they are equally likely, the
  // chance that 200 draws miss one of them is about 1 in 10^15.
  for (int draw = 0; draw < 200; ++draw) {
    auto offer = Ids(building->GetRandomTraps(TrapId::None));
    // Stops the test before offer[1] is read from an offer that is too short.
    ASSERT_EQ(offer.size(), 2u);
    EXPECT_NE(offer[0], offer[1]);
    seen.insert(offer);
  }
  EXPECT_EQ(seen.size(), 6u) << "3 cards taken 2 at a time in order";
}

TEST_F(TrapBuildingSystemTest, ABuildPlacesTheTrapCountsItRaisesTheEventAndShakes) {
  AddStandardCards();
  RigWith(2, 2);
  OpenPoint(1);
  // Taken after the point is opened, so the difference of one further down belongs to the build
  // alone.
  const int fxBefore = ParticleCopies();
  building->BuildTrap(TrapId::ExplodingBarrel);

  ASSERT_EQ(building->trapsBuilt().size(), 1u);
  const TrapsBuilt& record = building->trapsBuilt()[0];
  EXPECT_EQ(record.index, 1);
  EXPECT_EQ(record.trapId, TrapId::ExplodingBarrel);
  ASSERT_TRUE(record.trapObject);
  EXPECT_EQ(record.trapObject->name(), "ExplodingBarrel");
  EXPECT_EQ(record.trapObject->transform().position(), Vector3(4, 0, 3));
  EXPECT_EQ(record.trapObject->transform().rotation(), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(trapsBuilt.Value(), 1);
  EXPECT_EQ(builtIds, std::vector<TrapId>{TrapId::ExplodingBarrel});
  EXPECT_FALSE(gate.Value()) << "one trap of two";
  EXPECT_FALSE(picking.Value());
  EXPECT_EQ(ParticleCopies(), fxBefore + 1);
  EXPECT_EQ(tw->GetModule<Engine::CameraModule>().impulses().activeCount(), 1u);

  StepOff();
  BuildOn(0, TrapId::FirePit);
  EXPECT_TRUE(gate.Value());
  EXPECT_EQ(trapsBuilt.Value(), 2);
  // The ids follow the order of building, not the point index: the barrel on point 1 was built
  // before the fire pit on point 0.
  EXPECT_EQ(building->GetActiveTrapIds(), (std::vector<TrapId>{TrapId::ExplodingBarrel, TrapId::FirePit}));
}

TEST_F(TrapBuildingSystemTest, TheCountdownDisplayIsShownOnceAtTheFirstBuild) {
  AddStandardCards();
  // The minimum of 5 is out of reach here, so it is the first build that shows the display and not
  // the opening of the gate.
  RigWith(2, 5);
  Settle();
  ASSERT_TRUE(Hidden(timerUI));
  BuildOn(0, TrapId::FirePit);
  Settle();
  EXPECT_TRUE(Shown(timerUI)) << "shown by the first build although the minimum is not reached";
  EXPECT_TRUE(building->triggeredMinimumTraps());

  // Hidden by hand, because a display that is still visible could not reveal a second showing.
  hud->HideTimer();
  Settle();
  BuildOn(1, TrapId::ExplodingBarrel);
  Settle();
  EXPECT_TRUE(Hidden(timerUI)) << "not shown a second time";
}

TEST_F(TrapBuildingSystemTest, ChoosingOnAnOccupiedPointOpensTheReplacementPanelAndBuildsNothing) {
  AddStandardCards();
  RigWith(2);
  BuildOn(0, TrapId::FirePit);
  // Without the end of a wave the point just built on would not be offered again.
  waveEnd.Raise();
  OpenPoint(0);
  EXPECT_EQ(building->GetOldTrap(), TrapId::FirePit);
  // The same call that built on the empty point now only fills the panel with the old and the new
  // icon. The list, the counter and the raised ids must stay as they were.
  building->BuildTrap(TrapId::ExplodingBarrel);
  EXPECT_EQ(menu->currentBuildMode(), TrapBuildMenuUI::TrapBuildMenuMode::Replacement);
  EXPECT_EQ(menu->oldTrapImage->sprite, "FirePitIcon");
  EXPECT_EQ(menu->newTrapImage->sprite, "ExplodingBarrelIcon");
  EXPECT_EQ(building->trapsBuilt().size(), 1u);
  EXPECT_EQ(trapsBuilt.Value(), 1);
  EXPECT_EQ(builtIds.size(), 1u);
  EXPECT_TRUE(picking.Value()) << "the flow stays open until the player decides";
}

TEST_F(TrapBuildingSystemTest, AReplacementKeepsTheCounterMovesTheRecordLastAndRaisesTheNewId) {
  AddStandardCards();
  RigWith(2);
  BuildOn(0, TrapId::FirePit);
  BuildOn(1, TrapId::ExplodingBarrel);
  // Taken before the order is sent, because the replacement moves the records and entry 0 then
  // belongs to the other trap.
  Engine::Ref<Engine::GameObject> oldObject = building->trapsBuilt()[0].trapObject;
  waveEnd.Raise();
  hud->HideTimer();
  Settle();

  OpenPoint(0);
  // Sends the order directly, without choosing a card first, so the panel plays no part here.
  building->SendReplacementOrder(TrapId::ExplodingBarrel);
  EXPECT_EQ(trapsBuilt.Value(), 2);
  ASSERT_EQ(building->trapsBuilt().size(), 2u);
  // The list went from points 0, 1 to points 1, 0. Both records now hold a barrel, so only the
  // index tells them apart.
  EXPECT_EQ(building->trapsBuilt()[1].index, 0);
  EXPECT_EQ(building->GetActiveTrapIds(),
            (std::vector<TrapId>{TrapId::ExplodingBarrel, TrapId::ExplodingBarrel}));
  EXPECT_EQ(builtIds.back(), TrapId::ExplodingBarrel);
  // Three ids were raised for two counted traps: a replacement raises its id but does not add to
  // the counter.
  EXPECT_EQ(builtIds.size(), 3u);
  EXPECT_FALSE(picking.Value());
  // The old object is checked one frame after the order, when its destruction has taken effect.
  tw.Step();
  EXPECT_FALSE(oldObject) << "the replaced trap is destroyed";
  Settle();
  EXPECT_TRUE(Hidden(timerUI)) << "a replacement does not show the countdown again";
}

TEST_F(TrapBuildingSystemTest, AReplacementWithAnIdWithoutACardLeavesTheOldTrapStanding) {
  AddStandardCards();
  RigWith(2);
  BuildOn(0, TrapId::FirePit);
  waveEnd.Raise();
  OpenPoint(0);
  // The missing card has to be noticed before the old trap is touched, otherwise the point would
  // be left empty.
  EXPECT_THROW(building->SendReplacementOrder(TrapId::None), std::logic_error);
  EXPECT_EQ(building->GetOldTrap(), TrapId::FirePit);
  EXPECT_EQ(trapsBuilt.Value(), 1);
  EXPECT_THROW(building->GetTrapData(TrapId::None), std::logic_error);
}

TEST_F(TrapBuildingSystemTest, ADestroyOrderKeepsTheRecordAndTheCounter) {
  AddStandardCards();
  RigWith(2);
  BuildOn(0, TrapId::FirePit);
  waveEnd.Raise();
  OpenPoint(0);
  building->SendDestroyOrder();
  // The standing trap and the list of built traps are separate answers: the point reads as empty
  // while the list still names the fire pit.
  EXPECT_EQ(building->GetOldTrap(), TrapId::None);
  EXPECT_EQ(building->GetActiveTrapIds(), std::vector<TrapId>{TrapId::FirePit});
  EXPECT_EQ(trapsBuilt.Value(), 1);
  // Nothing stands there now: a choice builds at once.
  building->BuildTrap(TrapId::ExplodingBarrel);
  // Two records for one standing trap, since the destroyed fire pit keeps its own. The length of
  // this list is therefore not the number of traps standing.
  EXPECT_EQ(building->trapsBuilt().size(), 2u);
  EXPECT_EQ(menu->currentBuildMode(), TrapBuildMenuUI::TrapBuildMenuMode::None);
}

TEST_F(TrapBuildingSystemTest, ASingleRandomTrapFallsBackToTheExcludedKindAfterAThousandRedraws) {
  AddCard(TrapId::Spinner, TrapType::Wall, "Spinner");
  AddCard(TrapId::FirePit, TrapType::Floor, "FirePit");
  AddCard(TrapId::ExplodingBarrel, TrapType::Floor, "ExplodingBarrel");
  RigWith(2);
  // The wall type has the spinner as its only card, so excluding it leaves nothing else to draw.
  // The result must be that card and not null.
  OpenPoint(2);
  const TrapCardData* card = building->GetSingleRandomTrap(TrapId::Spinner);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->id, TrapId::Spinner);
  StepOff();
  building->CanceledTrapBuilding();
  StepOff();
  OpenPoint(0);
  // With the fire pit excluded, the barrel is the only floor card left. Twenty draws make a lucky
  // match unlikely if the exclusion were ignored.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(building->GetSingleRandomTrap(TrapId::FirePit)->id, TrapId::ExplodingBarrel);
}

TEST_F(TrapBuildingSystemTest, EveryWaveStartCancelsTheFlowAndClosesTheMenu) {
  AddStandardCards();
  RigWith(2);
  int cancels = 0;
  building->onCancelBuild.AddListener([&] { ++cancels; });
  waveStart.Raise();
  EXPECT_EQ(cancels, 1) << "also when no flow was open";

  OpenPoint(0);
  maker->ShowBuildMenu();
  // The first wave start came with no point open, this one comes with the menu showing. Each adds
  // exactly one cancel.
  waveStart.Raise();
  EXPECT_EQ(cancels, 2);
  EXPECT_FALSE(picking.Value());
  EXPECT_TRUE(pointSystem->needToReenter());
  EXPECT_EQ(menu->currentBuildMode(), TrapBuildMenuUI::TrapBuildMenuMode::None);
  EXPECT_TRUE(building->trapsBuilt().empty());
}

struct LimitCase {
  int waveIndex;
  int built;
  int limit;
  bool reached;
};

TEST_F(TrapBuildingSystemTest, TheFirstWaveLimitIsReachedOnlyAtEqualityDuringTheFirstWave) {
  RigOptions o;
  o.points = Points();
  Rig(o);
  // Three built against a limit of 2 does not count as reached, because the test is for equality
  // and not for "at least". A limit of 0 is reached with nothing built, and in wave 1 even an
  // equal count is not.
  for (LimitCase c : {LimitCase{0, 2, 2, true}, LimitCase{0, 1, 2, false}, LimitCase{0, 3, 2, false},
                      LimitCase{1, 2, 2, false}, LimitCase{0, 0, 0, true}}) {
    waveIndex.SetValue(c.waveIndex);
    trapsBuilt.SetValue(c.built);
    limiter->firstWaveTrapLimit.SetConstant(c.limit);
    EXPECT_EQ(limiter->HasReachedLimit(), c.reached)
        << "wave " << c.waveIndex << ", built " << c.built << ", limit " << c.limit;
  }
}

}  // namespace
}  // namespace Pitfray::Testing
