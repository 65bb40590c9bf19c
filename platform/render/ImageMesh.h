#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Image.h"

namespace Engine {

struct SpriteInfo;

struct ImageVertex {
  Vector2 position;  // in the image's rectangle space
  Vector2 uv;
};

// What of an image decides its shape.
struct ImageShape {
  Image::Type type = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  static ImageShape Of(const Image& image);
};

// The triangles of an image over its rectangle. Simple and tiled images cover the rectangle;
// sliced ones keep their sprite's borders at their pixel size (shrunk when the rectangle is too
// small); filled ones show `fillAmount` of themselves: a horizontal or vertical part from the
// origin side, or a wedge turning about the centre (360), the middle of the origin edge (180)
// or the origin corner (90), clockwise or not. Texture coordinates follow the positions, so a
// fill shows the part of the sprite it covers.
class ImageMesh {
 public:
  static void Build(const ImageShape& shape, Rect rect, const SpriteInfo& sprite,
                    std::vector<ImageVertex>& vertices, std::vector<uint32_t>& indices);

 private:
  static void Quad(Rect r, Rect full, const SpriteInfo& sprite, std::vector<ImageVertex>& v,
                   std::vector<uint32_t>& i);
  static void Sliced(Rect rect, const SpriteInfo& sprite, std::vector<ImageVertex>& v,
                     std::vector<uint32_t>& i);
  static void Radial(const ImageShape& shape, Rect rect, const SpriteInfo& sprite,
                     std::vector<ImageVertex>& v, std::vector<uint32_t>& i);
};

}  // namespace Engine
