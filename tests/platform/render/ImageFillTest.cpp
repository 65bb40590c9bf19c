/*
 * Tests the geometry built for filled and sliced images by measuring the triangles instead of
 * comparing vertex lists. A small mesh helper sums their area and tells whether a point is
 * covered. The table of fill cases uses both: the area proves how much is shown, and a pair of
 * points proves which side it is on. A separate test handles empty and full fills and the
 * nine-part sliced shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/ImageMesh.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"

using namespace Engine;
using M = Image::FillMethod;

namespace {

struct Mesh {
  std::vector<ImageVertex> v;
  std::vector<uint32_t> i;

  // Adds up absolute triangle areas, so winding does not matter, but overlapping triangles count
  // twice and would push the sum over the expected value. Triangle (0, 0), (100, 0), (100, 100)
  // gives 10000 * 0.5 = 5000.
  float Area() const {
    float a = 0;
    // Written as k + 2 < size because size() - 2 would wrap round for an empty, unsigned size.
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
      Vector2 p = v[i[k]].position, q = v[i[k + 1]].position, r = v[i[k + 2]].position;
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
  }
  bool Covers(Vector2 pt) const {
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
      Vector2 p = v[i[k]].position, q = v[i[k + 1]].position, r = v[i[k + 2]].position;
      auto side = [](Vector2 a, Vector2 b, Vector2 c) {
        // Twice the signed area of a, b, c: its sign tells on which side of the line a-b the point
        // c lies.
        return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      };
      float d1 = side(p, q, pt), d2 = side(q, r, pt), d3 = side(r, p, pt);
      bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
      // A point is outside only if the signs are mixed, so either winding works and points on an
      // edge count as covered. For (0, 0), (100, 0), (0, 100), the point (20, 20) gives 2000,
      // 6000, 2000: inside. (90, 90) gives 9000, -8000, 9000: outside.
      if (!(neg && pos)) return true;
    }
    return false;
  }
};

struct FillCase {
  const char* name;
  M method;
  // The meaning depends on the method: 1 is the right edge for Horizontal, the top for Vertical
  // and the left for Radial180.
  int origin;
  bool clockwise;
  float fill;
  Vector2 inside;   // a point of the 100 x 100 square at (0, 0) that must be shown
  Vector2 outside;  // and one that must not
};

class ImageFill : public ::testing::TestWithParam<FillCase> {
 protected:
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
};

TEST_P(ImageFill, ShowsItsFractionFromItsOrigin) {
  const FillCase& c = GetParam();
  ImageShape shape;
  shape.type = Image::Type::Filled;
  shape.fillMethod = c.method;
  shape.fillOrigin = c.origin;
  shape.fillClockwise = c.clockwise;
  shape.fillAmount = c.fill;
  Mesh m;
  // For HorizontalFromTheLeft at 0.3 the strip spans x from 0 to 30: its area is 3000, (10, 50)
  // lies in it and (40, 50) does not.
  ImageMesh::Build(shape, {0, 0, 100, 100}, sprites.white(), m.v, m.i);
  // These fractions cut the square symmetrically, so the area shown is the fraction.
  EXPECT_NEAR(m.Area(), 10000 * c.fill, 1.0f);
  EXPECT_TRUE(m.Covers(c.inside));
  EXPECT_FALSE(m.Covers(c.outside));
}

// The last argument names each test after its row, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromTheLeft", M::Horizontal, 0, true, 0.3f, {10, 50}, {40, 50}},
        FillCase{"HorizontalFromTheRight", M::Horizontal, 1, true, 0.3f, {90, 50}, {60, 50}},
        FillCase{"VerticalFromTheBottom", M::Vertical, 0, true, 0.75f, {50, 70}, {50, 80}},
        FillCase{"VerticalFromTheTop", M::Vertical, 1, true, 0.25f, {50, 90}, {50, 70}},
        // Radial 360 from the bottom: clockwise reaches the left side first.
        FillCase{"Radial360BottomClockwise", M::Radial360, 0, true, 0.25f, {20, 30}, {80, 30}},
        FillCase{"Radial360BottomCounterClockwise", M::Radial360, 0, false, 0.25f, {80, 30}, {20, 30}},
        FillCase{"Radial360TopClockwise", M::Radial360, 2, true, 0.375f, {80, 80}, {20, 80}},
        FillCase{"Radial360AlmostFull", M::Radial360, 0, true, 0.875f, {10, 90}, {60, 10}},
        // Radial 180 about the bottom edge's middle: clockwise from the left.
        FillCase{"Radial180Bottom", M::Radial180, 0, true, 0.5f, {10, 10}, {90, 10}},
        FillCase{"Radial180LeftCounterClockwise", M::Radial180, 1, false, 0.5f, {10, 10}, {10, 90}},
        // Radial 90 about a corner: clockwise from the upright edge.
        FillCase{"Radial90LowerLeft", M::Radial90, 0, true, 0.5f, {10, 90}, {90, 10}},
        FillCase{"Radial90UpperRight", M::Radial90, 2, true, 0.5f, {90, 10}, {10, 90}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(ImageFillEdges, EmptyFullAndSlicedImages) {
  TextureAtlas atlas{1024, 1024};
  SpriteSet sprites{atlas};
  ImageShape shape;
  shape.type = Image::Type::Filled;
  shape.fillAmount = 0;
  Mesh m;
  ImageMesh::Build(shape, {0, 0, 100, 50}, sprites.white(), m.v, m.i);
  EXPECT_TRUE(m.i.empty());
  shape.fillAmount = 1;
  ImageMesh::Build(shape, {0, 0, 100, 50}, sprites.white(), m.v, m.i);
  EXPECT_NEAR(m.Area(), 5000, 0.01f);

  // A sliced rounded rectangle keeps its 24-pixel corners, shrunk when there is no room.
  const SpriteInfo* rounded = sprites.Find("RoundedRect");
  ASSERT_NE(rounded, nullptr);
  shape.type = Image::Type::Sliced;
  Mesh big, small;
  ImageMesh::Build(shape, {0, 0, 300, 100}, *rounded, big.v, big.i);
  // Three by three patches of two triangles each, six indices a patch.
  EXPECT_EQ(big.i.size(), 9u * 6);
  EXPECT_NEAR(big.Area(), 30000, 0.01f);
  EXPECT_FLOAT_EQ(big.v[1].position.x, 24);
  ImageMesh::Build(shape, {0, 0, 30, 100}, *rounded, small.v, small.i);
  // Two 24-pixel corners need 48, but the width is 30, so each gets 30 / 2 = 15 and the middle
  // column has no width left. The area still fills the whole 30 x 100.
  EXPECT_FLOAT_EQ(small.v[1].position.x, 15);
  EXPECT_NEAR(small.Area(), 3000, 0.01f);
}

}  // namespace
