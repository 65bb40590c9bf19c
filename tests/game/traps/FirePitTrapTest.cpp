/*
 * Drives a trap that alternates bursts and breaks with a fixed clock, then reads health, trigger
 * counts and particle state at chosen frames. The tests with visitors call OnEnter and OnExit by
 * hand on colliders placed far from the pit's volume, so physics adds no entries of its own; only
 * the last test lets a moving body cross the volume. The frame-based tests build the pit and its
 * visitors first, call StartClock, and then advance with ToFrame, whose frame numbers count from
 * that call.
 */
#include "TrapKindFixture.h"
#include "game/combat/TriggerChecker.h"
#include "game/traps/FirePitTrapBehaviour.h"
#include "game/traps/FirePitTrapGameSettings.h"
#include "game/traps/IFirePitTriggerable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"

namespace Pitfray::Testing {
namespace {

using Engine::Vector3;

// Counts how often a burning pit set it off.
class TriggerableProbe : public Engine::Component, public IFirePitTriggerable {
 public:
  int triggered = 0;
  void TriggerByFirePit(FirePitTrapBehaviour&) override { ++triggered; }
};

// With the clock at 1/16 s a frame, frame k runs at k/16 s: the pit's first burst covers frames
// 1-16 (checks at 1, 5, 9, 13), the break frames 17-48 (warning from frame 41), the next burst
// starts at frame 49.
class FirePitTrapTest : public TrapKindFixture {
 protected:
  void SetUp() override {
    TrapKindFixture::SetUp();
    // The timing comes from the player's record: 0.5 s of warning, a 2 s break and a 1 s burst,
    // which at 1/16 s a frame make 8, 32 and 16 frames. The last value, 3, is the damage a player
    // takes per hit.
    playerSide.colliderTag = "Player";
    *playerSide.trapData = {0.5f, 2.0f, 1.0f, 3};
    enemySide.colliderTag = "Enemy";
    *enemySide.trapData = {99.0f, 99.0f, 99.0f, 10};  // only its damage counts
  }

  // Everything is wired between BeginConstruction and EndConstruction, so the pit has its
  // settings, checker and particles by the time construction ends.
  FirePitTrapBehaviour& Pit(Vector3 at = {}) {
    tw->BeginConstruction();
    Engine::GameObject& root = tw.Create("FirePit");
    root.transform().SetPosition(at);
    auto& pit = root.AddComponent<FirePitTrapBehaviour>();
    pit.enemySettings = &enemySide;
    pit.playerSettings = &playerSide;
    // The mask holds the one layer that Probe puts its objects on.
    pit.collidableTrapMask = 1 << kTrapLayer;
    pit.damageSystem = &damage;
    Engine::GameObject& volume = tw->CreateGameObject("Volume", &root.transform());
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 1, 2};
    pit.triggerCheckers.push_back(&volume.AddComponent<TriggerChecker>());
    // With playOnAwake off, a particle that reports isPlaying() was started by the pit and not by
    // its own creation.
    auto particle = [&](const char* name) {
      auto& p = tw->CreateGameObject(name, &root.transform()).AddComponent<Engine::ParticleSystem>();
      p.main.playOnAwake = false;
      return &p;
    };
    pit.fireParticle = particle("Flames");
    pit.preBurstParticle = particle("Embers");
    tw->EndConstruction();
    return pit;
  }
  // Stands at (20, 0, 20), well outside the 2 x 1 x 2 volume at the origin, so the pit hears of it
  // only when a test passes its collider to OnEnter.
  TriggerableProbe& Probe(const char* name) {
    Engine::GameObject& go = tw.Create(name);
    go.layer = kTrapLayer;
    go.transform().SetPosition({20, 0, 20});
    go.AddComponent<Engine::SphereCollider>();
    return go.AddComponent<TriggerableProbe>();
  }
  // Runs until the end of frame `frame` of the pit's life (its first frame is 1).
  void ToFrame(int frame) {
    while (tw.frame() < frame + _frameZero) tw.Step();
  }
  // Call it after the pit is built and before the first step; a step in between would shift every
  // frame number against the burst schedule.
  void StartClock() { _frameZero = tw.frame(); }

  FirePitTrapGameSettings enemySide, playerSide;
  int64_t _frameZero = 0;
};

// Entries made before the first frame are only recorded, and the burst's opening check then hits
// all of them in frame 1.
TEST_F(FirePitTrapTest, ABurstBeginsInTheFirstFrameHitsEveryoneInsideAndChecksAtOnce) {
  FirePitTrapBehaviour& pit = Pit();
  TestEntity& enemy = Entity("Enemy", "Enemy", {10, 0, 10});
  TestEntity& hero = Entity("Player", "Player", {-10, 0, 10});
  TriggerableProbe& barrel = Probe("Barrel");
  StartClock();
  pit.OnEnter(ColliderOf(enemy));
  pit.OnEnter(ColliderOf(hero));
  pit.OnEnter(ColliderOf(barrel));
  EXPECT_EQ(Health(enemy), 100) << "recorded, not hit, before the first burst";

  ToFrame(1);
  EXPECT_TRUE(pit.active());
  EXPECT_EQ(Health(enemy), 90);
  EXPECT_EQ(Health(hero), 97);
  EXPECT_EQ(barrel.triggered, 1) << "the first check runs in the burst's first frame";

  // The next check is due at frame 5, so frame 4 must still show the health left by the first one.
  ToFrame(4);
  EXPECT_EQ(Health(enemy), 90);
  ToFrame(5);
  EXPECT_EQ(Health(enemy), 80);
  // Checks at frames 1, 5, 9 and 13 make four hits: 100 - 4 * 10 = 60 for the enemy and 100 - 4 *
  // 3 = 88 for the player.
  ToFrame(16);
  EXPECT_EQ(Health(enemy), 60);
  EXPECT_EQ(Health(hero), 88);
  EXPECT_EQ(barrel.triggered, 4) << "a triggerable stays recorded while its object exists";

  ToFrame(48);
  EXPECT_FALSE(pit.active());
  EXPECT_EQ(Health(enemy), 60) << "nothing burns during a break";
  ToFrame(49);
  EXPECT_TRUE(pit.active());
  EXPECT_EQ(Health(enemy), 50);
}

// Frame 20 lies in the break of frames 17-48, so the entry is recorded without damage and the
// burst starting at frame 49 deals the first 10.
TEST_F(FirePitTrapTest, SteppingInDuringABreakIsHitOnlyWhenTheNextBurstBegins) {
  FirePitTrapBehaviour& pit = Pit();
  TestEntity& enemy = Entity("Enemy", "Enemy", {10, 0, 10});
  StartClock();
  ToFrame(20);
  pit.OnEnter(ColliderOf(enemy));
  ToFrame(48);
  EXPECT_EQ(Health(enemy), 100);
  ToFrame(49);
  EXPECT_EQ(Health(enemy), 90);
}

// Each record carries its own due time, apart from the pit's check times. The entry hit at 2/16 s
// is due at 6/16 s, so the check at frame 5 skips it and the one at frame 9 takes it.
TEST_F(FirePitTrapTest, AnEntryDuringABurstIsHitAtOnceThenOneIntervalLaterNotAtTheNextCheck) {
  FirePitTrapBehaviour& pit = Pit();
  TestEntity& enemy = Entity("Enemy", "Enemy", {10, 0, 10});
  StartClock();
  ToFrame(2);
  pit.OnEnter(ColliderOf(enemy));  // at 2/16 s: due again at 6/16 s
  EXPECT_EQ(Health(enemy), 90);
  ToFrame(8);
  EXPECT_EQ(Health(enemy), 90) << "the check at 5/16 s comes too early";
  ToFrame(9);
  EXPECT_EQ(Health(enemy), 80);
  // Hit at 9/16 s, the record is due at 13/16 s, exactly when the check runs, so reaching the due
  // time counts as due. Sixteenths are exact in binary floating point, which keeps this comparison
  // from depending on rounding.
  ToFrame(13);
  EXPECT_EQ(Health(enemy), 70);
}

TEST_F(FirePitTrapTest, LeavingOneOfTwoOverlappingVolumesKeepsTheOtherRecord) {
  FirePitTrapBehaviour& pit = Pit();
  TestEntity& enemy = Entity("Enemy", "Enemy", {10, 0, 10});
  StartClock();
  // Entering twice with the same collider stands for two overlapping volumes and leaves two
  // records, so the first check deals 2 * 10.
  pit.OnEnter(ColliderOf(enemy));
  pit.OnEnter(ColliderOf(enemy));
  ToFrame(1);
  EXPECT_EQ(Health(enemy), 80) << "once per record";
  // An exit removes one record, not every record of that collider; the one left still burns for 10
  // at frame 5.
  pit.OnExit(ColliderOf(enemy));
  ASSERT_EQ(pit.fireDamageList().size(), 1u);
  ToFrame(5);
  EXPECT_EQ(Health(enemy), 70);

  // The object goes away without an OnExit, so only the check at frame 9 can notice and drop the
  // record.
  Engine::Destroy(enemy.gameObject());
  ToFrame(10);
  EXPECT_TRUE(pit.fireDamageList().empty()) << "a record whose collider is gone is dropped at a check";
}

TEST_F(FirePitTrapTest, TriggerablesAreSetOffAtOnceInABurstAndByTheNextBurstIfStillInside) {
  FirePitTrapBehaviour& pit = Pit();
  TriggerableProbe& pushedIn = Probe("PushedIn");
  TriggerableProbe& waiting = Probe("Waiting");
  TriggerableProbe& leaving = Probe("Leaving");
  TestEntity& untagged = Entity("Crate", "Untagged", {10, 0, 10});
  StartClock();
  // Frame 3 is inside the burst, so the probe goes off within OnEnter itself and needs no record
  // for later.
  ToFrame(3);
  pit.OnEnter(ColliderOf(pushedIn));
  EXPECT_EQ(pushedIn.triggered, 1);
  EXPECT_TRUE(pit.firePitTriggerable().empty()) << "set off, not recorded";
  pit.OnEnter(ColliderOf(untagged));
  EXPECT_TRUE(pit.fireDamageList().empty()) << "neither tag: ignored";

  ToFrame(20);
  pit.OnEnter(ColliderOf(waiting));
  pit.OnEnter(ColliderOf(leaving));
  // Leaving at frame 30, still in the break, takes the probe off the list before the burst at
  // frame 49 goes through it.
  ToFrame(30);
  pit.OnExit(ColliderOf(leaving));
  ToFrame(48);
  EXPECT_EQ(waiting.triggered, 0);
  ToFrame(49);
  EXPECT_EQ(waiting.triggered, 1);
  EXPECT_EQ(leaving.triggered, 0);
}

TEST_F(FirePitTrapTest, FlamesBurnDuringABurstAndTheWarningPlaysBeforeTheNextOne) {
  FirePitTrapBehaviour& pit = Pit();
  StartClock();
  ToFrame(1);
  EXPECT_TRUE(pit.fireParticle->isPlaying());
  EXPECT_FALSE(pit.preBurstParticle->isPlaying());
  ToFrame(17);
  EXPECT_FALSE(pit.fireParticle->isPlaying());
  // The warning starts 8 frames before frame 49, so frame 40 is the last silent one and frame 41
  // the first with embers.
  ToFrame(40);
  EXPECT_FALSE(pit.preBurstParticle->isPlaying());
  ToFrame(41);
  EXPECT_TRUE(pit.preBurstParticle->isPlaying()) << "0.5 s before the burst";
  ToFrame(49);
  EXPECT_FALSE(pit.preBurstParticle->isPlaying());
  EXPECT_TRUE(pit.fireParticle->isPlaying());
}

TEST_F(FirePitTrapTest, AWarningAsLongAsTheBreakNeverPlays) {
  // A 2 s warning before a 2 s break's end would have to start at frame 17, together with the
  // break itself. The 60 frames checked cover the first burst, the whole break and the start of
  // the next burst.
  playerSide.trapData->preBurstDuration = 2.0f;
  FirePitTrapBehaviour& pit = Pit();
  StartClock();
  for (int frame = 1; frame <= 60; ++frame) {
    ToFrame(frame);
    ASSERT_FALSE(pit.preBurstParticle->isPlaying()) << "frame " << frame;
  }
}

TEST_F(FirePitTrapTest, AnEntityWalkingThroughTheVolumeIsBurnedUntilItLeaves) {
  clock->step = 1.0f / 60.0f;  // the pit's clock keeps pace with the physics here
  Pit();
  // The body has radius 0.3, so its front edge starts at x = -2.7 and meets the volume's side at x
  // = -1 after 1.7 units, which takes 0.425 s at speed 4.
  TestEntity& enemy = Entity("Enemy", "Enemy", {-3, 0, 0}, 0.0f, /*body=*/true, 0.3f);
  auto& pusher = enemy.gameObject().AddComponent<Pusher>();
  pusher.velocity = {4, 0, 0};
  tw.RunFor(0.5);  // inside from about 0.43 s
  const int inside = Health(enemy);
  EXPECT_LT(inside, 100);
  // Standing still from 0.5 s to 0.95 s stays within the first 1 s burst, so the second loss comes
  // from a repeated check and not from a new burst.
  pusher.velocity = {0, 0, 0};
  tw.RunFor(0.45);  // a check falls due within the burst
  EXPECT_LT(Health(enemy), inside) << "burned again while it stands there";
  pusher.velocity = {8, 0, 0};
  tw.RunFor(0.5);
  const int left = Health(enemy);
  // Five seconds is longer than a full 3 s cycle, so at least one whole burst passes with the
  // enemy outside.
  tw.RunFor(5.0);
  EXPECT_EQ(Health(enemy), left) << "no record once it has left";
}

}  // namespace
}  // namespace Pitfray::Testing
