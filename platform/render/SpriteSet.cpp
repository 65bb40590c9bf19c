#include "platform/render/SpriteSet.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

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
  _sprites.reserve(16);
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
}

const SpriteInfo* SpriteSet::Find(std::string_view name) const {
  if (name.empty()) return &white();
  for (const SpriteInfo& s : _sprites)
    if (s.name == name) return &s;
  if (name == "Disc") return Find("Circle");
  return nullptr;
}

const SpriteInfo& SpriteSet::Get(const std::string& name) {
  if (const SpriteInfo* s = Find(name)) return *s;
  if (_warned.insert(name).second)
    Debug::Log(LogType::Warning, "Renderer", "No sprite named '" + name + "'; drawing a plain rectangle");
  return white();
}

}  // namespace Engine
