/*
 * Checks text layout against a real font: measured widths, tag handling, character counts, partial
 * reveal, wrapping and alignment. The fixture loads one font family into an atlas and reuses a
 * single TextLayout, so each Layout call replaces the lines and quads of the one before. Expected
 * sizes are mostly ratios of other measured widths, which keeps the tests free of exact font
 * metrics. The label component is laid beside the layout to check that both count characters
 * alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureAtlas.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

struct TextLayoutFixture : ::testing::Test {
  TextureAtlas atlas{1024, 1024};
  FontLibrary fonts{atlas};
  const FontFamily* family = nullptr;
  TextLayout layout;

  void SetUp() override {
    // The empty name selects the default family. The pointer stays null until here, and both faces
    // are asserted before a test dereferences it.
    family = &fonts.Family("");
    ASSERT_NE(family->regular, nullptr) << "DejaVu Sans (fonts-dejavu-core) is needed";
    ASSERT_NE(family->bold, nullptr);
  }
  // Unwrapped width of one line.
  float Width(const std::string& text, float size = 36) {
    // Lays the text out in a 1000 wide rectangle without wrapping and returns the measured width.
    // This overwrites the shared layout, so quads from an earlier call must be copied before
    // calling it.
    TextStyle style;
    style.fontSize = size;
    style.wordWrapping = false;
    layout.Layout(text, style, {0, 0, 1000, 100}, *family);
    return layout.width();
  }
};

TEST_F(TextLayoutFixture, WidthsFollowTheFontSizeTagsAndFaces) {
  const float hello = Width("Hello");
  // The bounds are loose: at size 36, five letters must measure between 54 and 126 units.
  EXPECT_GT(hello, 36 * 1.5f);
  EXPECT_LT(hello, 36 * 3.5f);
  EXPECT_NEAR(Width("Hello", 72), hello * 2, 0.01f);
  EXPECT_GT(Width("WWW"), Width("iii") * 2);
  // Tags take no room; sizes and faces do.
  EXPECT_FLOAT_EQ(Width("<color=#ff0000>Hel</color>lo"), hello);
  EXPECT_FLOAT_EQ(Width("He<alpha=#80>llo"), hello);
  EXPECT_NEAR(Width("<size=72>Hello</size>"), hello * 2, 0.01f);
  EXPECT_NEAR(Width("<size=200%>Hello</size>"), hello * 2, 0.01f);
  // A signed size is added to the current one, so 36 + 36 gives 72, the same as the absolute 72
  // and the 200% above. The tag is left unclosed and then holds to the end of the text.
  EXPECT_NEAR(Width("<size=+36>Hello"), hello * 2, 0.01f);
  EXPECT_GT(Width("<b>Hello</b>"), hello);
  // Trailing spaces take no room on their line.
  EXPECT_FLOAT_EQ(Width("Hello   "), hello);
}

TEST_F(TextLayoutFixture, TagsAreNeverDrawnAndCountAsTheLabelCountsThem) {
  struct Case {
    const char* text;
    int drawn;  // glyphs with pixels
  };
  // Only glyphs with pixels count here, so spaces and line breaks drop out: ROUND plus 2/3 gives 5
  // + 3 = 8. Unknown tags and stray angle brackets are plain text, hence 9 for the whole of
  // <unknown>. The last row has multi-byte letters, so counting bytes instead of characters would
  // miss its 6.
  const Case cases[] = {
      {"<b>+25</b>", 3}, {"<size=25>ROUND</size> <color=#ffcc00>2</color>/3", 8},
      {"a<br>b", 2},     {"<noparse><b></noparse>", 3},
      {"x < y > z", 5},  {"<unknown>", 9},
      {"Münze €", 6},
  };
  Pitfray::Testing::TestWorld tw;
  auto& label = tw.Create("Label").AddComponent<Text>();
  for (const Case& c : cases) {
    TextStyle style;
    layout.Layout(c.text, style, {0, 0, 2000, 100}, *family);
    label.text = c.text;
    // Both counts must agree because maxVisibleCharacters is expressed in characters, spaces
    // included, and not in quads.
    EXPECT_EQ(layout.characterCount(), label.characterCount()) << c.text;
    EXPECT_EQ(static_cast<int>(layout.quads().size()), c.drawn) << c.text;
  }
  TextStyle style;
  layout.Layout("<color=#ff0000>R</color>G", style, {0, 0, 500, 100}, *family);
  ASSERT_EQ(layout.quads().size(), 2u);
  EXPECT_EQ(layout.quads()[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(layout.quads()[1].color, Color::white());
}

TEST_F(TextLayoutFixture, VisibleCharactersAreDrawnWhereTheWholeTextPutsThem) {
  TextStyle style;
  style.alignment = Text::Alignment::MiddleCenter;
  const char* text = "<b>Wave</b> cleared!";
  layout.Layout(text, style, {0, 0, 600, 100}, *family);
  // This has to be a copy: the loop below lays out again with the same object and would change the
  // quads behind a reference.
  const std::vector<GlyphQuad> all = layout.quads();
  ASSERT_EQ(all.size(), 12u);
  for (int visible : {0, 1, 4, 5, 7, 99999}) {
    style.maxVisibleCharacters = visible;
    layout.Layout(text, style, {0, 0, 600, 100}, *family);
    const auto& shown = layout.quads();
    // Counted with the space: 5 characters show the 4 letters of "Wave", 7 show "Wave cl".
    const size_t expected = visible >= 5 ? std::min<size_t>(all.size(), static_cast<size_t>(visible - 1))
                                         : static_cast<size_t>(visible);
    ASSERT_EQ(shown.size(), expected) << visible;
    for (size_t i = 0; i < shown.size(); ++i) {
      // A partial reveal must not re-centre the shorter text, or letters would slide sideways as
      // more of them appear.
      EXPECT_EQ(shown[i].corners[0], all[i].corners[0]);
      EXPECT_LT(shown[i].characterIndex, visible);
    }
  }
}

TEST_F(TextLayoutFixture, WordsWrapAtSpacesAndLinesAreAligned) {
  TextStyle style;
  style.fontSize = 40;
  const float word = Width("Build", 40);
  // Two words and a space fit into 2.5 word widths and three do not, so the text breaks into two
  // words and then one. The left edge at 100 also shows that the rectangle's offset is applied.
  const Rect rect{100, 0, word * 2.5f, 400};
  style.alignment = Text::Alignment::UpperRight;
  layout.Layout("Build Build Build", style, rect, *family);
  ASSERT_EQ(layout.lineCount(), 2);
  EXPECT_NEAR(layout.LineWidth(1), word, 0.01f);
  // Glyph quads reach past the pen by the distance field's margin.
  const float margin = Font::kPadding * 40 / Font::kBaseSize + 2;
  for (const GlyphQuad& q : layout.quads()) EXPECT_LE(q.corners[1].x, rect.xMax() + margin);
  // Right-aligned: the last glyph of each line ends at the right edge.
  EXPECT_NEAR(layout.quads().back().corners[1].x, rect.xMax(), margin);
  // Upper: the first line starts at the top; the second below it.
  EXPECT_LE(layout.quads().front().corners[2].y, rect.yMax());
  // y grows upward: corner 0 is the lower left and corner 2 is on the upper edge, so the last
  // glyph's top must lie under the first glyph's bottom.
  EXPECT_LT(layout.quads().back().corners[2].y, layout.quads().front().corners[0].y);

  // A word longer than the line breaks where it must; without wrapping nothing breaks.
  style.alignment = Text::Alignment::UpperLeft;
  // The text is about three words wide, and 3 / 1.2 is 2.5, so at least three lines are needed.
  layout.Layout("Buildbuildbuild", style, {0, 0, word * 1.2f, 400}, *family);
  EXPECT_GE(layout.lineCount(), 3);
  for (int l = 0; l < layout.lineCount(); ++l) EXPECT_LE(layout.LineWidth(l), word * 1.2f);
  style.wordWrapping = false;
  layout.Layout("Build Build Build", style, rect, *family);
  EXPECT_EQ(layout.lineCount(), 1);
  layout.Layout("Build\nBuild", style, rect, *family);
  EXPECT_EQ(layout.lineCount(), 2);

  // Centred lines are centred in the rectangle, also vertically.
  style.alignment = Text::Alignment::MiddleCenter;
  layout.Layout("Build", style, rect, *family);
  // Compares the gap left of the first quad with the gap right of the last one. The distance field
  // margin widens both ends, so it largely cancels out.
  EXPECT_NEAR(layout.quads().front().corners[0].x - rect.x, rect.xMax() - layout.quads().back().corners[1].x,
              4);
  EXPECT_NEAR(rect.center().y, 200, 0.01f);
  float top = layout.quads().front().corners[2].y, bottom = layout.quads().front().corners[0].y;
  EXPECT_LT(bottom, 200);
  EXPECT_GT(top, 200);
}

}  // namespace
