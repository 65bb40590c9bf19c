/*
 * Checks how sprite names resolve. Find answers null for a name it does not know, while Get falls
 * back to the white sprite and reports the name once. Built-in names, the empty name and
 * registered aliases all go through the same lookup.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"

using namespace Engine;

namespace {

TEST(SpriteSet, ContentNamesDrawBuiltInSpritesThroughAliases) {
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  for (const char* name : {"White", "Circle", "Ring", "RoundedRect", "Sparkle", "Flame", "Blades", "Barrel",
                           "Lock", "Bricks", "Tiles"}) {
    const SpriteInfo* s = sprites.Find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_TRUE(SpriteSet::IsBuiltIn(name));
  }
  EXPECT_EQ(sprites.Find(""), &sprites.white());
  EXPECT_TRUE(sprites.Find("RoundedRect")->HasBorder());

  EXPECT_EQ(sprites.Find("test_blast_ring"), nullptr);
  // SetAlias is static, yet the set built above resolves the new name at once, so lookups may not
  // rely on names frozen at construction. An alias to an unknown shape is refused and leaves no
  // entry.
  ASSERT_TRUE(SpriteSet::SetAlias("test_blast_ring", "Ring"));
  EXPECT_EQ(sprites.Find("test_blast_ring"), sprites.Find("Ring"));
  EXPECT_FALSE(SpriteSet::SetAlias("test_card", "NoSuchShape"));
  EXPECT_EQ(sprites.Find("test_card"), nullptr);

  // An unknown name draws a plain rectangle and says so once.
  Debug::Capture capture;
  Debug::SetQuiet(true);
  EXPECT_EQ(&sprites.Get("test_missing"), &sprites.white());
  EXPECT_EQ(&sprites.Get("test_missing"), &sprites.white());
  Debug::SetQuiet(false);
  EXPECT_EQ(capture.written().size(), 1u);
}

}  // namespace
