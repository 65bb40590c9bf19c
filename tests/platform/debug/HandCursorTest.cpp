/*
 * Exercises the HandCursor module: its keyboard toggle, the preference that remembers it, the
 * circles that follow touches, and the sprites it draws. The module reads the preference when a
 * world creates it, so a store has to be in place before the module is first asked for. It reacts
 * to input only once it exists, which is why some tests call Cursor() and ignore the result.
 * Switching it on hides the system cursor, and switching it off or destroying its world shows it
 * again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "TestWorld.h"
#include "platform/debug/HandCursor.h"
#include "platform/engine/Cursor.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"

using namespace Engine;
using Pitfray::Testing::TestWorld;

namespace {

struct HandCursorTest : ::testing::Test {
  // Shared with the preference scope below, so a test can read what was written or make writes
  // fail.
  std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
  // Must stay between store and tw: it needs the store, and the world must be created after it and
  // destroyed before it for the module to use this store.
  PlayerPrefs::Scope prefs{store};
  std::unique_ptr<TestWorld> tw = std::make_unique<TestWorld>();

  // Creates the module on the first call. Inside the fixture this name hides the engine's class,
  // so the tests write Engine::Cursor for the system cursor.
  HandCursor& Cursor() { return (*tw)->GetModule<HandCursor>(); }
  // Shift goes down a frame before M. The chord also works with both in one frame, as the restart
  // test presses them.
  void ShiftM(KeyCode shift = KeyCode::LeftShift) {
    tw->KeyDown(shift);
    tw->Step();
    tw->KeyDown(KeyCode::M);
    tw->Step();
    tw->KeyUp(KeyCode::M);
    tw->KeyUp(shift);
    tw->Step();
  }
};

TEST_F(HandCursorTest, LeftShiftAndMToggleItAndThePreferenceFollows) {
  EXPECT_FALSE(Cursor().enabled());
  // Nothing is stored until the first toggle.
  EXPECT_FALSE(store->HasKey(HandCursor::PREFERENCE_KEY));
  EXPECT_TRUE(Engine::Cursor::visible());
  ShiftM();
  EXPECT_TRUE(Cursor().enabled());
  EXPECT_FALSE(Engine::Cursor::visible());
  // Written and made durable at once: a crash right after keeps it.
  EXPECT_EQ(std::get<int32_t>(store->flushed().at(HandCursor::PREFERENCE_KEY)), 1);
  ShiftM();
  EXPECT_FALSE(Cursor().enabled());
  EXPECT_TRUE(Engine::Cursor::visible());
  // Switching off stores 0 and does not remove the key.
  EXPECT_EQ(std::get<int32_t>(store->flushed().at(HandCursor::PREFERENCE_KEY)), 0);
}

TEST_F(HandCursorTest, OtherKeysLeaveItAlone) {
  // Without this the module would first be created by the check at the end, after the keys had
  // gone by, and the test would prove nothing.
  Cursor();
  tw->KeyDown(KeyCode::M);  // M alone
  tw->Step();
  tw->KeyUp(KeyCode::M);
  tw->Step();
  // Right Shift does not form the chord.
  ShiftM(KeyCode::RightShift);
  // Shift pressed after M is not the chord.
  tw->KeyDown(KeyCode::M);
  tw->Step();
  tw->KeyDown(KeyCode::LeftShift);
  tw->Step(2);
  EXPECT_FALSE(Cursor().enabled());
  EXPECT_FALSE(store->HasKey(HandCursor::PREFERENCE_KEY));
}

TEST_F(HandCursorTest, TheChoiceSurvivesARestart) {
  // The process id keeps test processes running side by side out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("pitfray-hand-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    // Replaces the fixture's memory store for this block. Declared before the world, so the world
    // is destroyed while the store is still in place.
    PlayerPrefs::Scope sqlite(std::make_shared<SqlitePreferenceStore>(dir.string()));
    TestWorld first;
    first->GetModule<HandCursor>();
    first.KeyDown(KeyCode::LeftShift);
    first.KeyDown(KeyCode::M);
    first.Step();
    EXPECT_TRUE(first->GetModule<HandCursor>().enabled());
  }
  // The world, the store and the process state are gone; the hidden cursor came back with them.
  EXPECT_TRUE(Engine::Cursor::visible());
  {
    PlayerPrefs::Scope sqlite(std::make_shared<SqlitePreferenceStore>(dir.string()));
    // Read before the second world exists, so the value can only have come from the directory on
    // disk.
    EXPECT_EQ(PlayerPrefs::GetInt(HandCursor::PREFERENCE_KEY), 1);
    TestWorld second;
    EXPECT_TRUE(second->GetModule<HandCursor>().enabled());
    EXPECT_FALSE(Engine::Cursor::visible());
  }
  std::filesystem::remove_all(dir);
}

TEST_F(HandCursorTest, OnlyOneMeansOn) {
  for (int value : {1, 0, 2, -1}) {
    // Set before the world is made, because the module takes the value at its creation.
    store->SetInt(HandCursor::PREFERENCE_KEY, value);
    TestWorld world;
    EXPECT_EQ(world->GetModule<HandCursor>().enabled(), value == 1) << value;
  }
}

TEST_F(HandCursorTest, AFailingStoreIsSaidOnceAndTheCursorStillToggles) {
  Cursor();
  Debug::Capture capture;
  Debug::SetQuiet(true);
  // From here each toggle fails to save. Three toggles go on, off, on, so the hand ends enabled
  // while only the first failure is logged.
  store->SetFailWrites(true);
  ShiftM();
  ShiftM();
  ShiftM();
  Debug::SetQuiet(false);
  EXPECT_TRUE(Cursor().enabled());
  EXPECT_EQ(capture.written().size(), 1u);
}

TEST_F(HandCursorTest, ACircleFollowsEachTouchAndFadesAfterItsRelease) {
  Cursor().SetEnabled(true);
  tw->PointerDown({100, 200});
  tw->Step();
  ASSERT_EQ(Cursor().circleCount(), 1);
  EXPECT_TRUE(Cursor().circle(0).held);
  tw->PointerMove({150, 260});
  tw->Step();
  EXPECT_EQ(Cursor().circle(0).position, Vector2(150, 260));
  EXPECT_FLOAT_EQ(Cursor().Opacity(Cursor().circle(0)), 1.0f);
  tw->PointerUp();
  tw->Step();
  // Releasing does not remove the circle; it stays, no longer held, and starts to fade.
  ASSERT_EQ(Cursor().circleCount(), 1);
  EXPECT_FALSE(Cursor().circle(0).held);
  // Fading by real time: a 0.45 s fade is 27 frames.
  tw->Step(13);
  // The fade is linear: after 13 of 27 frames the opacity is 1 - 13/27, about 0.52.
  EXPECT_NEAR(Cursor().Opacity(Cursor().circle(0)), 1.0f - 13.0f / 27.0f, 1e-3f);
  tw->Step(13);
  // 26 frames have passed, one short of the whole fade; the next step removes the circle.
  EXPECT_EQ(Cursor().circleCount(), 1);
  tw->Step();
  EXPECT_EQ(Cursor().circleCount(), 0);
}

TEST_F(HandCursorTest, EveryFingerHasItsCircleAndAQuickTapLeavesOne) {
  Cursor().SetEnabled(true);
  tw->TouchDown(7, {100, 100});
  tw->TouchDown(8, {300, 100});
  tw->TouchDown(9, {500, 100});
  tw->Step();
  EXPECT_EQ(Cursor().circleCount(), 3);
  tw->TouchUp(8);
  tw->Step();
  int held = 0;
  // The released finger's circle is still listed while it fades, so the held flags are added up
  // instead of using the count.
  for (int i = 0; i < Cursor().circleCount(); ++i) held += Cursor().circle(i).held;
  EXPECT_EQ(held, 2);
  tw->TouchUp(7);
  tw->TouchUp(9);
  // Longer than the 27 frames of a fade.
  tw->Step(40);
  EXPECT_EQ(Cursor().circleCount(), 0);
  // Pressed and released between two frames.
  tw->PointerDown({40, 50});
  tw->PointerUp();
  tw->Step();
  // The press must leave a circle even though no frame saw the pointer down; it is already fading
  // when first seen.
  ASSERT_EQ(Cursor().circleCount(), 1);
  EXPECT_EQ(Cursor().circle(0).position, Vector2(40, 50));
  EXPECT_FALSE(Cursor().circle(0).held);
}

TEST_F(HandCursorTest, OffItTracksAndDrawsNothing) {
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  FontLibrary fonts{atlas};
  SpriteBatch batch;
  // Created but left off, so the empty results come from its being off and not from its absence.
  Cursor();
  tw->PointerDown({100, 200});
  tw->Step();
  EXPECT_EQ(Cursor().circleCount(), 0);
  OverlayCanvas canvas(batch, sprites, fonts, nullptr, 1080, 1920);
  (*tw)->GetModule<RenderOverlays>().Draw(RenderOverlay::Layer::OverInterface, canvas);
  EXPECT_TRUE(batch.empty());
}

TEST_F(HandCursorTest, TheHandIsDrawnOverEverythingWithItsFingertipOnThePointer) {
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  FontLibrary fonts{atlas};
  SpriteBatch batch;
  Cursor().SetEnabled(true);
  tw->PointerMove({400, 900});
  tw->Step();
  ASSERT_TRUE(Cursor().handShown());
  OverlayCanvas canvas(batch, sprites, fonts, nullptr, 1080, 1920);
  auto& overlays = (*tw)->GetModule<RenderOverlays>();
  // The layer under the interface must stay empty, or the interface could cover the hand.
  overlays.Draw(RenderOverlay::Layer::OverScene, canvas);
  EXPECT_TRUE(batch.empty());
  overlays.Draw(RenderOverlay::Layer::OverInterface, canvas);
  // The rim and the hand, no circle while nothing is pressed.
  ASSERT_EQ(batch.indices().size(), 12u);
  // Twelve indices are two quads of six, with four vertices each. The hand is the second quad, so
  // it starts at vertex 4, and vertices 4 and 6 are its opposite corners.
  const auto& v = batch.vertices();
  const Vector2 lowerLeft(v[4].position.x, v[4].position.y), upperRight(v[6].position.x, v[6].position.y);
  // The hot spot is a fraction of the sprite's size: a fraction of 0.5 on a quad from x 300 to 500
  // would put the tip at 400.
  const Vector2 tip = lowerLeft + Vector2((upperRight.x - lowerLeft.x) * SpriteSet::kHandHotSpot.x,
                                          (upperRight.y - lowerLeft.y) * SpriteSet::kHandHotSpot.y);
  EXPECT_NEAR(tip.x, 400, 0.01f);
  EXPECT_NEAR(tip.y, 900, 0.01f);
  for (const SpriteVertex& vertex : v) EXPECT_EQ(vertex.mode, SpriteVertex::Coverage);
}

TEST_F(HandCursorTest, TheHandSpritesHotSpotIsItsFingertip) {
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  const SpriteInfo* hand = sprites.Find("Hand");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(sprites.Find("HandOutline"), nullptr);
  // Atlas pixel at a fraction of the sprite, from its lower left.
  auto coverage = [&](float fx, float fy) {
    const float u = hand->uvMin.x + (hand->uvMax.x - hand->uvMin.x) * fx;
    const float v = hand->uvMin.y + (hand->uvMax.y - hand->uvMin.y) * fy;
    // Texture coordinates times the atlas size, cut to whole pixels: 0.25 of a width of 1024 is
    // column 256.
    return atlas.row(static_cast<int>(
        v * static_cast<float>(atlas.height())))[static_cast<int>(u * static_cast<float>(atlas.width()))];
  };
  const Vector2 hot = SpriteSet::kHandHotSpot;
  // The finger points up, so a slightly smaller y lies inside it and a slightly larger one beyond
  // it.
  EXPECT_GT(coverage(hot.x, hot.y - 0.03f), 200);        // just inside the tip
  EXPECT_LT(coverage(hot.x, hot.y + 0.03f), 50);         // just beyond it
  EXPECT_LT(coverage(hot.x + 0.2f, hot.y - 0.03f), 50);  // beside the finger
}

}  // namespace
