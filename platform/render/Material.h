#pragma once
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Engine {

// How a material's pixels are made and combined. The drawing side has one program per kind.
enum class ShaderKind {
  Lit = 0,        // one directional light and ambient
  Unlit = 1,      // the colour as it is
  Ground = 2,     // lit, with a faint world grid and the blob shadows of "_ShadowTex"
  Sprite = 3,     // an image of the sprite set, tinted (sprites, lines, particles, UI)
  BlobShadow = 4,  // a soft dark disc, combined by taking the darker value
  Stone = 5        // lit, laid in courses of blocks in world space (walls, pillars)
};

enum class BlendMode { Opaque = 0, Alpha = 1, Additive = 2, Darken = 3 };

// A named way of drawing. Renderers name theirs (`Renderer::material`); the set holds the
// built-in materials below and whatever the content registers. Materials outlive scenes.
//   "Default"         lit, opaque (translucent when the renderer's colour has alpha below 1)
//   "Unlit"           flat colour
//   "Glow"            lit, but mostly its own colour: embers, coins, danger accents
//   "Ground"          a floor with a faint grid and the blob shadows
//   "Flagstones"      the same floor laid in worn tiles (wear 1)
//   "Stone"           walls and pillars: blocks `gridSpacing` long, half as high
//   "Transparent"     lit, alpha blended
//   "Sprite"          alpha-blended sprite
//   "Sprite-Additive" additive sprite (glows, sparkles)
//   "Particles"       additive particles (flames, sparks, sparkles)
//   "Particles-Alpha" alpha-blended particles (dust, smoke)
//   "BlobShadow"      the blob drawn into the shadow texture
class Material : public Object {
 public:
  explicit Material(std::string name, ShaderKind shader = ShaderKind::Lit,
                    BlendMode blend = BlendMode::Opaque);

  ShaderKind shader = ShaderKind::Lit;
  BlendMode blend = BlendMode::Opaque;
  // Multiplies the renderer's colour.
  Color color = Color::white();
  // 0 lit, 1 shows the colour unlit; in between glows.
  float emission = 0.0f;
  // Sprite drawn by sprite-like kinds when the renderer names none.
  std::string sprite;
  // Ground and stone: size of a tile or block, and how dark the joints between them are.
  float gridSpacing = 2.0f;
  float gridStrength = 0.08f;
  // Ground: 0 a plain floor with a faint grid; up to 1 tiles that vary in shade, worn and cracked.
  float wear = 0.0f;

  bool transparent() const { return blend != BlendMode::Opaque; }

  // Makes this the material of the immediate drawing that follows (ImmediateDraw::Begin). Only
  // pass 0 exists; any other pass is refused.
  bool SetPass(int pass);

  // The material set. Find gives null for an unknown name, Get the default for the kind
  // instead (and says so once per name).
  static Material* Find(const std::string& name);
  static Material& Get(const std::string& name, const char* fallback = "Default");
  // Adds or replaces a named material; returns the stored one.
  static Material& Register(std::unique_ptr<Material> material);
};

}  // namespace Engine
