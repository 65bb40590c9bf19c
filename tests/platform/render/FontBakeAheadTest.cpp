#include <gtest/gtest.h>

#include "platform/engine/FrameCounters.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextureAtlas.h"

using namespace Engine;

namespace {

TEST(FontBakeAheadTest, EveryFaceGetsItsAsciiGlyphsAFewAtATimeAndTextsThenBakeNothing) {
  TextureAtlas atlas{2048, 2048};
  FontLibrary fonts{atlas};
  // Without a budget each call bakes one glyph: the text face's commonest letter first.
  uint64_t before = FrameCounters::glyphsBaked;
  EXPECT_FALSE(fonts.BakeAhead(0));
  EXPECT_EQ(FrameCounters::glyphsBaked, before + 1);
  before = FrameCounters::glyphsBaked;
  fonts.Family("Default").regular->GetGlyph('e');
  EXPECT_EQ(FrameCounters::glyphsBaked, before) << "baked already";
  fonts.Family("Default").regular->GetGlyph('t');
  EXPECT_EQ(FrameCounters::glyphsBaked, before + 1) << "not yet";
  EXPECT_FALSE(fonts.BakeAhead(0));  // 't': baked already
  EXPECT_EQ(FrameCounters::glyphsBaked, before + 1);

  int calls = 2;
  while (!fonts.BakeAhead(0)) ASSERT_LT(++calls, 1000);
  // Three faces of the 95 printable ASCII characters, one a call; the last call says it is done.
  EXPECT_EQ(calls, 3 * 95 - 1);
  EXPECT_TRUE(fonts.BakeAhead(0)) << "stays done";

  before = FrameCounters::glyphsBaked;
  for (const char* name : {"", "Default", "Bold", "Display"}) {
    const FontFamily& family = fonts.Family(name);
    for (char c = ' '; c <= '~'; ++c) {
      family.regular->GetGlyph(static_cast<unsigned char>(c));
      family.bold->GetGlyph(static_cast<unsigned char>(c));
    }
  }
  EXPECT_EQ(FrameCounters::glyphsBaked, before);
  // Beyond ASCII a glyph is still baked when first asked for.
  fonts.Family("").regular->GetGlyph(0xE9);
  EXPECT_EQ(FrameCounters::glyphsBaked, before + 1);
}

}  // namespace
