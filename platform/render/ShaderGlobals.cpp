/*
 * Holds shader values in one process-wide Globals, with a map per value type, keyed by the ids
 * PropertyToID hands out. Every setter, and Clear, raises version, so a reader that remembers the
 * last number can tell that something may have changed.
 */
#include "platform/render/ShaderGlobals.h"

#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"

namespace Engine {
namespace {

struct Globals {
  std::unordered_map<std::string, int> ids;
  std::unordered_map<int, float> floats;
  std::unordered_map<int, Color> colors;
  std::unordered_map<int, Vector4> vectors;
  std::unordered_map<int, Ref<Texture>> textures;
  uint64_t version = 0;
};

Globals& G() {
  // Built on first use, so a static initialiser elsewhere may already call in.
  static Globals g;
  return g;
}

}  // namespace

int ShaderGlobals::PropertyToID(const std::string& name) {
  auto& ids = G().ids;
  auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  // Names are never removed, so the size gives the next free id: 1 for the first name, and 0 is
  // not handed out.
  int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(name, id);
  return id;
}

void ShaderGlobals::SetFloat(int id, float value) {
  G().floats[id] = value;
  ++G().version;
}
void ShaderGlobals::SetColor(int id, Color value) {
  G().colors[id] = value;
  ++G().version;
}
void ShaderGlobals::SetVector(int id, Vector4 value) {
  G().vectors[id] = value;
  ++G().version;
}
void ShaderGlobals::SetTexture(int id, Texture* texture) {
  G().textures[id].Reset(texture);
  ++G().version;
}

float ShaderGlobals::GetFloat(int id) {
  // Uses find, since operator[] would add an entry for each unset id asked about.
  auto it = G().floats.find(id);
  return it == G().floats.end() ? 0.0f : it->second;
}
Color ShaderGlobals::GetColor(int id) {
  auto it = G().colors.find(id);
  return it == G().colors.end() ? Color::clear() : it->second;
}
Vector4 ShaderGlobals::GetVector(int id) {
  auto it = G().vectors.find(id);
  return it == G().vectors.end() ? Vector4{} : it->second;
}
Texture* ShaderGlobals::GetTexture(int id) {
  auto it = G().textures.find(id);
  return it == G().textures.end() ? nullptr : it->second.get();
}

uint64_t ShaderGlobals::version() {
  return G().version;
}

void ShaderGlobals::Clear() {
  G().floats.clear();
  G().colors.clear();
  G().vectors.clear();
  G().textures.clear();
  // Raised, not set back to 0, so a reader sees the clearing as a change.
  ++G().version;
}

}  // namespace Engine
