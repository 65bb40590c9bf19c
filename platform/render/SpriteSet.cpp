#include "platform/render/SpriteSet.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Debug.h"
#include "platform/render/TextureAtlas.h"

namespace Engine {
namespace {

float Saturate(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Signed distance to a rounded rectangle centred on the origin, negative inside.
float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
  float qx = std::fabs(px) - (halfW - radius);
  float qy = std::fabs(py) - (halfH - radius);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

constexpr const char* kBuiltIn[] = {
    "White", "Circle", "SoftCircle", "Ring", "RoundedRect", "RoundedFrame", "Sparkle", "Glow",
    "Flame", "Blades", "Barrel",     "Lock", "Hand",        "HandOutline",  "Bricks",  "Tiles",
    "Vignette", "Scorch"};

std::map<std::string, std::string, std::less<>>& Aliases() {
  static std::map<std::string, std::string, std::less<>> aliases;
  return aliases;
}

bool InRoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  return RoundedRectDistance(x - cx, y - cy, hw, hh, r) <= 0;
}

// Signed distance to a pointing hand in [-1, 1]^2 (y up), negative inside: the index finger up
// with its tip at HandSprite's hot spot, three fingers folded over the palm, the thumb at the
// side and a cuff at the wrist.
float HandDistance(float x, float y) {
  auto box = [&](float cx, float cy, float hw, float hh, float r) {
    return RoundedRectDistance(x - cx, y - cy, hw, hh, r);
  };
  float d = box(-0.2f, 0.32f, 0.14f, 0.5f, 0.14f);           // index finger
  d = std::min(d, box(0.1f, -0.36f, 0.43f, 0.36f, 0.2f));    // palm
  d = std::min(d, box(0.06f, -0.02f, 0.12f, 0.16f, 0.11f));  // folded fingers
  d = std::min(d, box(0.29f, -0.06f, 0.12f, 0.15f, 0.11f));
  d = std::min(d, box(0.48f, -0.12f, 0.1f, 0.13f, 0.09f));
  // The thumb leans out to the left.
  const float c = 0.819f, sn = 0.574f;  // 35 degrees
  const float tx = (x + 0.38f) * c - (y + 0.28f) * sn, ty = (x + 0.38f) * sn + (y + 0.28f) * c;
  d = std::min(d, RoundedRectDistance(tx, ty, 0.11f, 0.25f, 0.11f));
  d = std::min(d, box(0.12f, -0.82f, 0.34f, 0.12f, 0.06f));  // cuff
  return d;
}

}  // namespace

bool SpriteSet::IsBuiltIn(std::string_view name) {
  for (const char* b : kBuiltIn)
    if (name == b) return true;
  return false;
}

bool SpriteSet::SetAlias(const std::string& name, const std::string& builtIn) {
  if (!IsBuiltIn(builtIn)) return false;
  Aliases()[name] = builtIn;
  return true;
}

template <class F>
void SpriteSet::AddPictogram(TextureAtlas& atlas, std::string name, F&& inside) {
  constexpr int size = 128, samples = 4;
  constexpr float half = size * 0.5f;
  Add(atlas, std::move(name), size, size, {}, [&](float px, float py) {
    float sum = 0;
    for (int sy = 0; sy < samples; ++sy)
      for (int sx = 0; sx < samples; ++sx) {
        float x = (px + (static_cast<float>(sx) + 0.5f) / samples - 0.5f) / half;
        float y = (py + (static_cast<float>(sy) + 0.5f) / samples - 0.5f) / half;
        sum += inside(x, y);
      }
    return sum / (samples * samples);
  });
}

template <class F>
void SpriteSet::Add(TextureAtlas& atlas, std::string name, int w, int h, Vector4 border, F&& coverage) {
  int x = 0, y = 0;
  if (!atlas.Allocate(w, h, x, y)) {
    Debug::Log(LogType::Error, "Renderer", "The sprite atlas has no room for '" + name + "'");
    return;
  }
  for (int r = 0; r < h; ++r) {
    uint8_t* dst = atlas.row(y + r) + x;
    for (int c = 0; c < w; ++c) {
      // Pixel centres, y up, relative to the image centre.
      float px = static_cast<float>(c) + 0.5f - static_cast<float>(w) * 0.5f;
      float py = static_cast<float>(h) * 0.5f - (static_cast<float>(r) + 0.5f);
      dst[c] = static_cast<uint8_t>(std::lround(Saturate(coverage(px, py)) * 255.0f));
    }
  }
  atlas.MarkDirty(y, y + h);
  SpriteInfo info;
  info.name = std::move(name);
  info.size = {static_cast<float>(w), static_cast<float>(h)};
  info.border = border;
  if (info.name == "White") {
    // Sample the middle only, so filtering never reaches the neighbours.
    info.uvMin = info.uvMax = atlas.UV(static_cast<float>(x) + w * 0.5f, static_cast<float>(y) + h * 0.5f);
  } else {
    info.uvMin = atlas.UV(static_cast<float>(x), static_cast<float>(y + h));
    info.uvMax = atlas.UV(static_cast<float>(x + w), static_cast<float>(y));
  }
  _sprites.push_back(std::move(info));
}

SpriteSet::SpriteSet(TextureAtlas& atlas) {
  _sprites.reserve(20);
  Add(atlas, "White", 8, 8, {}, [](float, float) { return 1.0f; });
  Add(atlas, "Circle", 128, 128, {}, [](float x, float y) { return 63.0f - std::hypot(x, y) + 0.5f; });
  Add(atlas, "SoftCircle", 64, 64, {}, [](float x, float y) {
    float t = Saturate(1.0f - std::hypot(x, y) / 31.0f);
    return t * t * (3.0f - 2.0f * t);
  });
  Add(atlas, "Ring", 256, 256, {}, [](float x, float y) {
    constexpr float outer = 127.0f, thickness = 12.0f;
    float r = std::hypot(x, y);
    return std::min(outer - r, r - (outer - thickness)) + 0.5f;
  });
  Add(atlas, "RoundedRect", 64, 64, {24, 24, 24, 24},
      [](float x, float y) { return 0.5f - RoundedRectDistance(x, y, 31.5f, 31.5f, 20.0f); });
  Add(atlas, "RoundedFrame", 64, 64, {24, 24, 24, 24}, [](float x, float y) {
    float d = RoundedRectDistance(x, y, 31.5f, 31.5f, 20.0f);
    return std::min(0.5f - d, d + 5.0f + 0.5f);
  });
  Add(atlas, "Sparkle", 128, 128, {}, [](float x, float y) {
    float ax = std::fabs(x) / 63.0f, ay = std::fabs(y) / 63.0f;
    // Two thin diamonds crossed, and a small bright core.
    float star = std::max(Saturate(1.0f - ax - ay * 7.0f), Saturate(1.0f - ay - ax * 7.0f));
    float core = Saturate(1.0f - std::hypot(ax, ay) * 4.0f);
    return Saturate(std::sqrt(star) + core);
  });
  Add(atlas, "Glow", 128, 128, {}, [](float x, float y) {
    float t = Saturate(1.0f - std::hypot(x, y) / 63.0f);
    return t * t;
  });
  // Clear in the middle, darkening toward the edges and most in the corners, once stretched.
  Add(atlas, "Vignette", 128, 128, {}, [](float x, float y) {
    const float d = std::hypot(x / 64.0f, y / 64.0f);
    const float t = Saturate((d - 0.62f) / 0.7f);
    return t * t * (3.0f - 2.0f * t);
  });
  // A burnt blotch with a ragged rim and a few darker flecks, for a floor decal.
  Add(atlas, "Scorch", 128, 128, {}, [](float x, float y) {
    const float r = std::hypot(x, y) / 63.0f, a = std::atan2(y, x);
    const float rim = 0.78f + 0.1f * std::sin(5 * a) + 0.06f * std::sin(11 * a + 1.3f) + 0.04f * std::sin(23 * a + 0.4f);
    const float body = Saturate((rim - r) / 0.35f);
    const float flecks = 0.25f * Saturate(std::sin(x * 0.31f) * std::sin(y * 0.27f + 1.0f) * 3.0f - 2.0f);
    return Saturate(body * (0.8f + 0.2f * std::sin(r * 19.0f)) + flecks * body);
  });
  // A flame: a round base narrowing to a tip, with a paler inner tongue.
  auto flame = [](float x, float y, float scale) {
    y = y / scale + 0.3f;
    x /= scale;
    if (y < 0) return x * x + y * y <= 0.36f;  // the round base, radius 0.6
    float halfWidth = 0.6f * std::pow(std::max(0.0f, 1.0f - y / 1.2f), 0.75f);
    float sway = 0.12f * y * y;
    return std::fabs(x - sway) <= halfWidth;
  };
  AddPictogram(atlas, "Flame", [&](float x, float y) {
    if (!flame(x, y + 0.05f, 0.95f)) return 0.0f;
    return flame(x, y + 0.35f, 0.5f) ? 0.55f : 1.0f;
  });
  // Three curved blades about a hub.
  AddPictogram(atlas, "Blades", [](float x, float y) {
    float r = std::hypot(x, y);
    if (r <= 0.22f) return r >= 0.1f ? 1.0f : 0.5f;
    if (r > 0.95f) return 0.0f;
    float a = std::atan2(y, x) - r * 1.1f;  // the blades curve back
    for (int k = 0; k < 3; ++k) {
      float d = std::remainder(a - static_cast<float>(k) * 2.0943951f, 6.2831853f);
      float halfWidth = 0.55f * (1.0f - r) * (0.5f + r);
      if (std::fabs(d) <= halfWidth) return 1.0f;
    }
    return 0.0f;
  });
  // A barrel: a rounded body with two darker hoops.
  AddPictogram(atlas, "Barrel", [](float x, float y) {
    float bulge = 0.62f + 0.1f * (1.0f - y * y);
    if (std::fabs(y) > 0.9f || std::fabs(x) > bulge) return 0.0f;
    if (!InRoundedBox(x, y, 0, 0, bulge, 0.9f, 0.18f)) return 0.0f;
    return std::fabs(std::fabs(y) - 0.5f) < 0.09f ? 0.55f : 1.0f;
  });
  // A wall: three courses of bricks, each course shifted by half a brick.
  AddPictogram(atlas, "Bricks", [](float x, float y) {
    if (!InRoundedBox(x, y, 0, 0, 0.88f, 0.72f, 0.08f)) return 0.0f;
    constexpr float course = 1.44f / 3, mortar = 0.045f;
    const float v = y + 0.72f;
    const int row = std::min(2, static_cast<int>(v / course));
    if (std::fabs(v - std::round(v / course) * course) < mortar) return 0.0f;
    const float shift = row % 2 ? 0.3f : 0.0f, brick = 0.6f;
    const float u = x + 0.88f + shift;
    return std::fabs(u - std::round(u / brick) * brick) < mortar ? 0.0f : 1.0f;
  });
  // A floor: a diamond of tiles, as a patch of ground seen at a slant.
  AddPictogram(atlas, "Tiles", [](float x, float y) {
    const float a = (x / 0.95f + y / 0.62f) * 0.5f, b = (x / 0.95f - y / 0.62f) * 0.5f;  // along the edges
    if (std::fabs(a) > 0.5f || std::fabs(b) > 0.5f) return 0.0f;
    constexpr float joint = 0.035f;
    auto onJoint = [](float t) { return std::fabs(t - std::round(t * 3) / 3) < joint; };
    return onJoint(a + 0.5f) || onJoint(b + 0.5f) ? 0.0f : 1.0f;
  });
  // A padlock: a shackle over a body with a keyhole.
  AddPictogram(atlas, "Lock", [](float x, float y) {
    if (InRoundedBox(x, y, 0, -0.42f, 0.7f, 0.48f, 0.12f)) {
      bool keyhole = std::hypot(x, y + 0.32f) < 0.13f || (std::fabs(x) < 0.06f && y < -0.32f && y > -0.65f);
      return keyhole ? 0.0f : 1.0f;
    }
    float r = std::hypot(x, y - 0.12f);
    bool shackle = r > 0.34f && r < 0.5f && (y >= 0.12f || std::fabs(x) > 0.34f);
    return shackle && y > -0.1f ? 1.0f : 0.0f;
  });
  // The hand cursor: its fill, and a rim around it drawn in a darker colour beneath.
  AddPictogram(atlas, "Hand",
               [](float x, float y) { return HandDistance(x * 1.1f, y * 1.1f) <= 0 ? 1.0f : 0.0f; });
  AddPictogram(atlas, "HandOutline", [](float x, float y) {
    float d = HandDistance(x * 1.1f, y * 1.1f);
    return d <= 0.08f ? 1.0f : 0.0f;
  });
}

const SpriteInfo* SpriteSet::Find(std::string_view name) const {
  if (name.empty()) return &white();
  for (const SpriteInfo& s : _sprites)
    if (s.name == name) return &s;
  if (name == "Disc") return Find("Circle");
  const auto& aliases = Aliases();
  if (auto it = aliases.find(name); it != aliases.end()) return Find(it->second);
  return nullptr;
}

const SpriteInfo& SpriteSet::Get(const std::string& name) {
  if (const SpriteInfo* s = Find(name)) return *s;
  if (_warned.insert(name).second)
    Debug::Log(LogType::Warning, "Renderer", "No sprite named '" + name + "'; drawing a plain rectangle");
  return white();
}

}  // namespace Engine
