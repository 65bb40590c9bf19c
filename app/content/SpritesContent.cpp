/*
 * Loads the content's own sprite names and hands them to the renderer. Loading only checks and
 * collects the aliases; they reach the renderer when RegisterSprites runs.
 */
#include "app/content/SpritesContent.h"

#include "platform/content/ContentDocument.h"
#include "platform/render/SpriteSet.h"

namespace Pitfray {

bool SpritesContent::Knows(const std::string& name) const {
  return name.empty() || Engine::SpriteSet::IsBuiltIn(name) || aliases.count(name) > 0;
}

SpritesContent LoadSpritesContent(const std::string& dir) {
  const Engine::ContentDocument doc =
      Engine::ContentDocument::Load(dir + "/sprites.json", "content/sprites.json");
  const Engine::ContentNode sprites = doc.root()["sprites"];
  if (!sprites.IsObject()) sprites.Fail("expected an object of sprite names");
  SpritesContent out;
  for (const auto& [name, node] : sprites.Members()) {
    if (!node.IsString()) node.Fail("expected the name of a built-in sprite");
    const std::string target = node.AsString();
    // The target is looked up among the built-in sprites, not in out.aliases, so an entry cannot
    // lean on another entry of the same file.
    if (!Engine::SpriteSet::IsBuiltIn(target)) node.Fail("no built-in sprite named '" + target + "'");
    out.aliases[name] = target;
  }
  return out;
}

void RegisterSprites(const SpritesContent& sprites) {
  for (const auto& [name, target] : sprites.aliases) Engine::SpriteSet::SetAlias(name, target);
}

}  // namespace Pitfray
