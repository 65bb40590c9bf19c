#include "app/content/SpritesContent.h"

#include "app/content/ContentReader.h"
#include "platform/render/SpriteSet.h"

namespace Pitfray {

bool SpritesContent::Knows(const std::string& name) const {
  return name.empty() || Engine::SpriteSet::IsBuiltIn(name) || aliases.count(name) > 0;
}

SpritesContent LoadSpritesContent(const std::string& dir) {
  ContentDocument doc = ContentDocument::Load(dir + "/sprites.json", "content/sprites.json");
  ContentNode sprites = doc.root()["sprites"];
  if (!sprites.json().is_object()) sprites.Fail("expected an object of sprite names");
  SpritesContent out;
  for (const auto& [name, value] : sprites.json().items()) {
    ContentNode node = sprites[name];
    if (!value.is_string()) node.Fail("expected the name of a built-in sprite");
    const std::string target = value.get<std::string>();
    if (!Engine::SpriteSet::IsBuiltIn(target)) node.Fail("no built-in sprite named '" + target + "'");
    out.aliases[name] = target;
  }
  return out;
}

void RegisterSprites(const SpritesContent& sprites) {
  for (const auto& [name, target] : sprites.aliases) Engine::SpriteSet::SetAlias(name, target);
}

}  // namespace Pitfray
