/*
 * Holds the process-wide set of named materials and looks them up for whoever draws. The set is
 * built with its standard entries on first use; Find, Get and Register all work on that one set,
 * and SetPass hands a material to the immediate drawing.
 */
#include "platform/render/Material.h"

#include <map>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/render/ImmediateDraw.h"

namespace Engine {
namespace {

// Materials sit behind unique_ptr, so their addresses hold while the map grows. `warned` remembers
// the names already reported as missing.
struct MaterialSet {
  std::map<std::string, std::unique_ptr<Material>, std::less<>> byName;
  std::set<std::string, std::less<>> warned;

  MaterialSet() {
    auto add = [this](const char* name, ShaderKind shader, BlendMode blend) -> Material& {
      auto m = std::make_unique<Material>(name, shader, blend);
      Material& ref = *m;
      byName.emplace(name, std::move(m));
      return ref;
    };
    add("Default", ShaderKind::Lit, BlendMode::Opaque);
    add("Unlit", ShaderKind::Unlit, BlendMode::Opaque);
    add("Glow", ShaderKind::Lit, BlendMode::Opaque).emission = 0.65f;
    add("Ground", ShaderKind::Ground, BlendMode::Opaque);
    add("Flagstones", ShaderKind::Ground, BlendMode::Opaque).wear = 1.0f;
    Material& stone = add("Stone", ShaderKind::Stone, BlendMode::Opaque);
    stone.gridSpacing = 1.1f;
    add("Transparent", ShaderKind::Lit, BlendMode::Alpha);
    add("Sprite", ShaderKind::Sprite, BlendMode::Alpha);
    add("Sprite-Additive", ShaderKind::Sprite, BlendMode::Additive);
    add("Particles", ShaderKind::Sprite, BlendMode::Additive).sprite = "SoftCircle";
    add("Particles-Alpha", ShaderKind::Sprite, BlendMode::Alpha).sprite = "SoftCircle";
    add("BlobShadow", ShaderKind::BlobShadow, BlendMode::Darken);
  }
};

MaterialSet& Set() {
  static MaterialSet set;
  return set;
}

}  // namespace

Material::Material(std::string name, ShaderKind s, BlendMode b)
    : Object(std::move(name)), shader(s), blend(b) {}

bool Material::SetPass(int pass) {
  if (pass != 0) {
    Debug::Log(LogType::Error, "Material", "Material '" + name() + "' has no pass " + std::to_string(pass));
    return false;
  }
  ImmediateDraw::SetPassMaterial(this);
  return true;
}

Material* Material::Find(const std::string& name) {
  auto& set = Set().byName;
  auto it = set.find(name);
  return it == set.end() ? nullptr : it->second.get();
}

Material& Material::Get(const std::string& name, const char* fallback) {
  if (!name.empty())
    if (Material* m = Find(name)) return *m;
  MaterialSet& set = Set();
  // insert() reports true only for a name not seen before, which limits the warning to one per
  // name. An empty name means no choice was made and goes to the fallback silently.
  if (!name.empty() && set.warned.insert(name).second)
    Debug::Log(LogType::Warning, "Material",
               "No material named '" + name + "'; drawing with '" + fallback + "'");
  Material* m = Find(fallback);
  // "Default" is added when the set is built and nothing here removes entries, so this last lookup
  // can be dereferenced.
  return m ? *m : *Find("Default");
}

// Takes ownership and reads the name first, so `material` must not be null. When the name is
// taken, the object passed in only lends its values and is then destroyed: keep the returned
// reference, not a pointer to what was handed over.
Material& Material::Register(std::unique_ptr<Material> material) {
  auto& set = Set().byName;
  auto it = set.find(material->name());
  if (it == set.end()) return *set.emplace(material->name(), std::move(material)).first->second;
  // Whoever holds the old one keeps a valid pointer: the stored material takes the new values.
  Material& kept = *it->second;
  kept.shader = material->shader;
  kept.blend = material->blend;
  kept.color = material->color;
  kept.emission = material->emission;
  kept.sprite = material->sprite;
  kept.gridSpacing = material->gridSpacing;
  kept.gridStrength = material->gridStrength;
  return kept;
}

}  // namespace Engine
