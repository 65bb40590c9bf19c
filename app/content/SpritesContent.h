#pragma once
#include <map>
#include <string>

namespace Pitfray {

// content/sprites.json: the names the content gives sprites, each drawing one of the renderer's
// built-in sprites ("Ring", "Circle", "RoundedRect", "Flame", ...).
struct SpritesContent {
  std::map<std::string, std::string> aliases;  // content name -> built-in sprite

  // Known: a built-in sprite, an alias, or empty (a plain rectangle).
  bool Knows(const std::string& name) const;
};

// Throws ContentError naming the file, the field and the reason.
SpritesContent LoadSpritesContent(const std::string& dir);
// Makes the renderer draw each alias as its built-in sprite.
void RegisterSprites(const SpritesContent& sprites);

}  // namespace Pitfray
