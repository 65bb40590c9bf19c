/*
 * Turns an image's shape settings, rectangle and sprite into triangles appended to the caller's
 * vertex and index lists. Build is the way in: it fits the rectangle to the sprite's aspect when
 * asked, clamps the fill, then hands over to Quad, Sliced or Radial. Each of these counts its
 * indices from the vertices already present, so several images can share one pair of lists. No
 * state is kept between calls.
 */
#include "platform/render/ImageMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteSet.h"

namespace Engine {
namespace {

// `full` is the whole image's rectangle even when only a part is drawn, so a partial fill does not
// squeeze the entire sprite into that part. With full.x 10, width 200 and p.x 60, u is 0.25. A
// side of zero length maps to uvMin instead of dividing by zero.
Vector2 MapUV(Vector2 p, Rect full, const SpriteInfo& s) {
  float u = full.width != 0 ? (p.x - full.x) / full.width : 0.0f;
  float v = full.height != 0 ? (p.y - full.y) / full.height : 0.0f;
  return {Mathf::LerpUnclamped(s.uvMin.x, s.uvMax.x, u), Mathf::LerpUnclamped(s.uvMin.y, s.uvMax.y, v)};
}

// How far from `p` along `d` the rectangle ends.
float Exit(Vector2 p, Vector2 d, Rect r) {
  // Only edges ahead of the ray count and the nearest wins: from the centre of a 4 by 2 rectangle
  // along (0.8, 0.6) they are 2.5 and 1.67 away, so t ends at 1.67.
  float t = INFINITY;
  // The threshold also serves rays that run along an edge. Sin of a float pi is about -8.7e-8, not
  // 0, and without the threshold that stray component would end the ray at its start.
  if (d.x > 1e-7f) t = std::min(t, (r.xMax() - p.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, (r.x - p.x) / d.x);
  if (d.y > 1e-7f) t = std::min(t, (r.yMax() - p.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, (r.y - p.y) / d.y);
  return std::isfinite(t) ? std::max(t, 0.0f) : 0.0f;
}

}  // namespace

ImageShape ImageShape::Of(const Image& image) {
  return {image.type,          image.fillMethod,   image.fillOrigin,
          image.fillClockwise, image.fillAmount(), image.preserveAspect};
}

void ImageMesh::Quad(Rect r, Rect full, const SpriteInfo& s, std::vector<ImageVertex>& v,
                     std::vector<uint32_t>& i) {
  if (r.width <= 0 || r.height <= 0) return;
  const auto base = static_cast<uint32_t>(v.size());
  for (Vector2 p :
       {Vector2(r.x, r.y), Vector2(r.xMax(), r.y), Vector2(r.xMax(), r.yMax()), Vector2(r.x, r.yMax())})
    v.push_back({p, MapUV(p, full, s)});
  // Both triangles share the diagonal from corner 0 to corner 2; with base 4 the indices are 4 5 6
  // and 4 6 7.
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) i.push_back(base + k);
}

void ImageMesh::Sliced(Rect rect, const SpriteInfo& s, std::vector<ImageVertex>& v,
                       std::vector<uint32_t>& idx) {
  // Borders at their pixel size, shrunk together when the rectangle is smaller than both.
  float left = s.border.x, bottom = s.border.y, right = s.border.z, top = s.border.w;
  // Borders of 60 and 90 in a width of 100 give k = 2/3, so they become 40 and 60 and the middle
  // column has no width left.
  if (left + right > rect.width && left + right > 0) {
    float k = rect.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    float k = rect.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
  // Taken from the unshrunk borders, so a shrunk corner still shows its whole piece of the sprite,
  // only smaller.
  const float us[4] = {0, s.border.x / s.size.x, 1 - s.border.z / s.size.x, 1};
  const float vs[4] = {0, s.border.y / s.size.y, 1 - s.border.w / s.size.y, 1};
  const auto base = static_cast<uint32_t>(v.size());
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      v.push_back({{xs[c], ys[r]},
                   {Mathf::LerpUnclamped(s.uvMin.x, s.uvMax.x, us[c]),
                    Mathf::LerpUnclamped(s.uvMin.y, s.uvMax.y, vs[r])}});
  for (uint32_t r = 0; r < 3; ++r)
    for (uint32_t c = 0; c < 3; ++c) {
      // Empty cells get no triangles, but their vertices stay, since neighbouring cells share them
      // and the index sums below rely on a full 4 by 4 grid.
      if (xs[c + 1] - xs[c] <= 0 || ys[r + 1] - ys[r] <= 0) continue;
      uint32_t a = base + r * 4 + c;
      for (uint32_t k : {a, a + 1, a + 5, a, a + 5, a + 4}) idx.push_back(k);
    }
}

void ImageMesh::Radial(const ImageShape& shape, Rect rect, const SpriteInfo& s, std::vector<ImageVertex>& v,
                       std::vector<uint32_t>& idx) {
  using M = Image::FillMethod;
  const float fill = shape.fillAmount;
  const float sign = shape.fillClockwise ? -1.0f : 1.0f;  // angles grow counter-clockwise, y up
  const float quarter = Mathf::PI * 0.5f;
  Vector2 pivot;
  float start, span;
  if (shape.fillMethod == M::Radial360) {
    // Origins Bottom, Right, Top, Left: the wedge starts pointing at that edge.
    static constexpr float starts[4] = {-1, 0, 1, 2};
    pivot = rect.center();
    // The mask keeps the table index within 0 to 3 whatever integer the origin holds.
    start = starts[shape.fillOrigin & 3] * quarter;
    span = 4 * quarter;
  } else if (shape.fillMethod == M::Radial180) {
    // Origins Bottom, Left, Top, Right: turning about that edge's middle, starting along it.
    static constexpr float inward[4] = {1, 0, -1, 2};  // quarter turns of the inward direction
    const int o = shape.fillOrigin & 3;
    const Vector2 mids[4] = {{rect.center().x, rect.y},
                             {rect.x, rect.center().y},
                             {rect.center().x, rect.yMax()},
                             {rect.xMax(), rect.center().y}};
    pivot = mids[o];
    // Backs off a quarter turn from the inward direction, against the turning. Bottom, clockwise:
    // inward is 90 degrees, so the start is 180, pointing left along the edge, and a full sweep
    // ends at 0.
    start = inward[o] * quarter - sign * quarter;
    span = 2 * quarter;
  } else {
    // Origins BottomLeft, TopLeft, TopRight, BottomRight: turning about that corner.
    static constexpr float inward[4] = {0.5f, -0.5f, -1.5f, 1.5f};
    const int o = shape.fillOrigin & 3;
    const Vector2 corners[4] = {
        {rect.x, rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.y}};
    pivot = corners[o];
    start = inward[o] * quarter - sign * quarter * 0.5f;
    span = quarter;
  }
  const float sweep = span * fill;
  auto boundary = [&](float angle) {
    Vector2 d(std::cos(angle), std::sin(angle));
    return pivot + d * Exit(pivot, d, rect);
  };
  // Fan: the pivot, the start ray's end, every corner inside the wedge in turning order, the
  // end ray's end.
  const auto base = static_cast<uint32_t>(v.size());
  v.push_back({pivot, MapUV(pivot, rect, s)});
  auto addPoint = [&](Vector2 p) { v.push_back({p, MapUV(p, rect, s)}); };
  addPoint(boundary(start));
  struct Corner {
    float delta;
    Vector2 p;
  } inside[4];
  int count = 0;
  for (Vector2 c : {Vector2(rect.x, rect.y), Vector2(rect.xMax(), rect.y), Vector2(rect.xMax(), rect.yMax()),
                    Vector2(rect.x, rect.yMax())}) {
    Vector2 d = c - pivot;
    // With a corner pivot, one of the four corners is the pivot itself and has no direction to
    // measure.
    if (d.sqrMagnitude() < 1e-10f) continue;
    // Angle turned from the start ray, brought into 0 to 360 degrees. In a square filled clockwise
    // from Bottom, the start is -90: the bottom-left corner at -135 gives 45, the top-left at 135
    // gives -225 and wraps to 135. A quarter fill sweeps 90, so only the first is inside.
    float delta = sign * (std::atan2(d.y, d.x) - start);
    delta = std::fmod(delta, 4 * quarter);
    if (delta < 0) delta += 4 * quarter;
    // Corners lying on the start or end ray are left out, because boundary() already supplies
    // those points and a repeat would add a triangle of no area.
    if (delta > 1e-4f && delta < sweep - 1e-4f) inside[count++] = {delta, c};
  }
  std::sort(inside, inside + count, [](const Corner& a, const Corner& b) { return a.delta < b.delta; });
  for (int k = 0; k < count; ++k) addPoint(inside[k].p);
  addPoint(boundary(start + sign * sweep));
  const auto last = static_cast<uint32_t>(v.size());
  // Each triangle joins the pivot to two neighbouring rim points, so three rim points make two
  // triangles.
  for (uint32_t k = base + 1; k + 1 < last; ++k)
    for (uint32_t n : {base, k, k + 1}) idx.push_back(n);
}

void ImageMesh::Build(const ImageShape& shape, Rect rect, const SpriteInfo& sprite,
                      std::vector<ImageVertex>& v, std::vector<uint32_t>& idx) {
  if (shape.preserveAspect && shape.type != Image::Type::Sliced && sprite.size.x > 0 && sprite.size.y > 0 &&
      rect.width > 0 && rect.height > 0) {
    const float aspect = sprite.size.x / sprite.size.y;
    // The longer side is cut and the result centred: a square sprite in 200 by 100 becomes 100 by
    // 100, moved right by 50.
    if (rect.width / rect.height > aspect) {
      float w = rect.height * aspect;
      rect.x += (rect.width - w) * 0.5f;
      rect.width = w;
    } else {
      float h = rect.width / aspect;
      rect.y += (rect.height - h) * 0.5f;
      rect.height = h;
    }
  }
  switch (shape.type) {
    case Image::Type::Sliced:
      if (sprite.HasBorder()) return Sliced(rect, sprite, v, idx);
      return Quad(rect, rect, sprite, v, idx);
    case Image::Type::Filled: {
      using M = Image::FillMethod;
      const float f = Mathf::Clamp01(shape.fillAmount);
      if (f <= 0) return;
      if (shape.fillMethod == M::Horizontal) {
        Rect part = rect;
        part.width = rect.width * f;
        if (shape.fillOrigin == static_cast<int>(Image::OriginHorizontal::Right))
          part.x = rect.xMax() - part.width;
        return Quad(part, rect, sprite, v, idx);
      }
      if (shape.fillMethod == M::Vertical) {
        Rect part = rect;
        part.height = rect.height * f;
        if (shape.fillOrigin == static_cast<int>(Image::OriginVertical::Top))
          part.y = rect.yMax() - part.height;
        return Quad(part, rect, sprite, v, idx);
      }
      // At a full turn the start and end rays coincide, and a plain quad covers the same area with
      // fewer triangles.
      if (f >= 1) return Quad(rect, rect, sprite, v, idx);
      ImageShape clamped = shape;
      clamped.fillAmount = f;
      return Radial(clamped, rect, sprite, v, idx);
    }
    default:
      return Quad(rect, rect, sprite, v, idx);
  }
}

}  // namespace Engine
