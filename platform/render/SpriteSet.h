#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class TextureAtlas;

// Where a sprite lies in the atlas: texture coordinates of its lower-left and upper-right
// corners, its size in pixels, and for sliced drawing the widths of its fixed borders (left,
// bottom, right, top) in pixels.
struct SpriteInfo {
  std::string name;
  Vector2 uvMin;
  Vector2 uvMax;
  Vector2 size;
  Vector4 border;
  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

// The sprite set: shapes drawn procedurally into the atlas when the renderer starts.
//   "" or "White"   a plain rectangle
//   "Circle"        a filled disc
//   "SoftCircle"    a disc fading out from its centre (particles, glows)
//   "Ring"          a thin circle outline (ranges, markers)
//   "RoundedRect"   a rounded rectangle, sliced (panels, cards, buttons)
//   "RoundedFrame"  the outline of a rounded rectangle, sliced
//   "Sparkle"       a four-pointed star
//   "Glow"          a wide soft halo
//   "Flame", "Blades", "Barrel", "Lock"   pictograms (a flame, three spinning blades, a banded
//                   barrel, a padlock) in two tones
//   "Vignette"      clear in the middle and dark toward the edges, stretched over a screen
//   "Scorch"        a burnt blotch with a ragged rim (floor decals)
//   "Hand", "HandOutline"   a pointing hand (index fingertip at kHandHotSpot) and its rim, for
//                   a drawn cursor
// Content names its own sprites by aliases of these (SetAlias), registered before drawing.
class SpriteSet {
 public:
  // Where the hand's fingertip lies in its sprite, as a fraction of its size from the lower left.
  static constexpr Vector2 kHandHotSpot{0.41f, 0.87f};

  explicit SpriteSet(TextureAtlas& atlas);

  // Makes `name` draw the built-in sprite `builtIn`; false (and nothing changes) when there is
  // no such built-in sprite. Aliases are process-wide and outlive renderers.
  static bool SetAlias(const std::string& name, const std::string& builtIn);
  static bool IsBuiltIn(std::string_view name);

  const SpriteInfo* Find(std::string_view name) const;
  // The named sprite, or the plain rectangle for an unknown name (said once per name).
  const SpriteInfo& Get(const std::string& name);
  const SpriteInfo& white() const { return _sprites.front(); }

 private:
  template <class F>
  void Add(TextureAtlas& atlas, std::string name, int w, int h, Vector4 border, F&& coverage);
  // A pictogram from a test of points in [-1, 1]^2 (y up) returning the coverage there,
  // supersampled.
  template <class F>
  void AddPictogram(TextureAtlas& atlas, std::string name, F&& inside);

  std::vector<SpriteInfo> _sprites;
  std::set<std::string, std::less<>> _warned;
};

}  // namespace Engine
