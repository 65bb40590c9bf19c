/*
 * Holds the shader text for lit meshes, for flat images and glyphs, and for immediate drawing,
 * each as a vertex and a fragment stage whose in and out names must match. The attribute locations
 * are fixed numbers, so the vertex layouts must use the same ones. The mesh and flat fragment
 * texts carry no version line: it must be put in front, followed by the defines they need, GROUND
 * or STONE for the mesh one and DISTANCE_SCALE for the flat one. DISTANCE_SCALE must be written as
 * a float and equal the scale the glyphs were baked with, or edges and outlines shift.
 */
#pragma once

namespace Engine::GLShaders {

// GLSL ES 3.00 sources of the built-in programs. Uniforms whose names start with '_' are global
// shader values (ShaderGlobals::Set...), bound by name.

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = transpose(inverse(mat3(model))) * a_normal;
  v_color = i_color;
  gl_Position = u_viewProj * world;
}
)";

// Shared by the lit, the ground and the stone programs. GROUND draws a faint grid of
// `u_gridSpacing`, or with `u_wear` tiles with grout, a shade of their own and worn patches, and
// takes the blob shadows; STONE lays
// courses of blocks on the faces in world space, and capstones on top.
inline constexpr const char* kMeshFragment = R"(
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_emission;
out vec4 o_color;
#if defined(GROUND) || defined(STONE)
uniform float u_gridSpacing;
uniform float u_gridStrength;
float Hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
// Distance in pixels to the nearest edge of the cell `g` lies in, for lines one pixel soft.
float EdgePixels(vec2 g) {
  vec2 d = abs(fract(g - 0.5) - 0.5) / max(fwidth(g), vec2(1e-4));
  return min(d.x, d.y);
}
#endif
#ifdef GROUND
uniform float u_wear;
uniform sampler2D _ShadowTex;
uniform float _ShadowScale;
uniform float _ShadowIntensity;
#endif
vec3 Shade(vec3 base) {
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, -u_lightDir), 0.0);
  vec3 ambient = u_ambient * (0.8 + 0.2 * n.y);
  vec3 lit = base * (ambient + u_lightColor * diffuse * 0.8);
  return mix(lit, base, u_emission);
}
void main() {
  vec3 base = v_color.rgb;
#ifdef GROUND
  vec2 g = v_world.xz / u_gridSpacing;
  vec2 cell = floor(g);
  float edge = EdgePixels(g);
  if (u_wear > 0.0) {
    vec3 tiled = base;
    // Every tile its own shade, a few a little bluer or browner.
    tiled *= 0.9 + 0.16 * Hash(cell);
    tiled += vec3(-0.012, 0.0, 0.016) * (Hash(cell + 7.1) - 0.5) * 2.0;
    // Wear: broad darker patches, and the tiles' worn middles a touch lighter.
    float wear = Noise(v_world.xz * 0.35) * 0.6 + Noise(v_world.xz * 1.7) * 0.4;
    tiled *= 0.86 + 0.2 * wear;
    vec2 inTile = fract(g) - 0.5;
    tiled *= 1.0 + 0.05 * (1.0 - 2.0 * max(abs(inTile.x), abs(inTile.y)));
    // A crack here and there.
    float crack = smoothstep(0.015, 0.0, abs(Noise(v_world.xz * 1.6 + cell * 3.1) - 0.5)) * step(0.86, Hash(cell + 3.3));
    tiled *= 1.0 - 0.18 * crack;
    // Dark grout between the tiles.
    float grout = 1.0 - smoothstep(0.5, 1.6, edge);
    tiled = mix(tiled, tiled * 0.45, grout * (u_gridStrength * 6.0));
    base = mix(base, tiled, u_wear);
  }
#endif
#ifdef STONE
  vec3 n = normalize(v_normal);
  vec2 uv;
  if (abs(n.y) > 0.5)
    uv = v_world.xz / vec2(u_gridSpacing * 1.4, u_gridSpacing * 0.9);
  else
    uv = vec2(abs(n.x) > abs(n.z) ? v_world.z : v_world.x, v_world.y) / vec2(u_gridSpacing, u_gridSpacing * 0.5);
  // Every other course shifted by half a block.
  uv.x += 0.5 * mod(floor(uv.y), 2.0);
  vec2 block = floor(uv);
  base *= 0.82 + 0.28 * Hash(block);
  base *= 0.9 + 0.14 * Noise(v_world.xz * 2.0 + v_world.y * 3.0);
  float mortar = 1.0 - smoothstep(0.5, 1.8, EdgePixels(uv));
  base = mix(base, base * 0.42, mortar * (u_gridStrength * 6.0));
  // Blocks catch the light on their upper edges.
  base *= 1.0 + 0.08 * smoothstep(0.8, 1.0, fract(uv.y));
#endif
  vec3 c = Shade(base);
#ifdef GROUND
  // A plain floor shows its grid as faint light lines instead.
  if (u_wear <= 0.0) c += u_gridStrength * (1.0 - min(edge, 1.0));
  if (_ShadowScale > 0.0) {
    // A world point (x, z) lies at (x, z) / scale + 0.5 of the shadow texture; outside it,
    // nothing is shadowed.
    vec2 uv = v_world.xz / _ShadowScale + 0.5;
    if (uv.x >= 0.0 && uv.x <= 1.0 && uv.y >= 0.0 && uv.y <= 1.0)
      c *= mix(_ShadowIntensity, 1.0, texture(_ShadowTex, uv).r);
  }
#endif
  o_color = vec4(c, v_color.a);
}
)";

// Positions get only the view-projection, so any object transform must already be applied to them.
// a_params.x is the mode: below 0.5 the texel is plain alpha, otherwise a glyph distance. It is
// passed flat so that it is not interpolated. a_params.y is the outline width in sixteenths of a
// base pixel: 24 means 1.5. At a scale of 16, a texel of 192 reads as (192 - 128) / 16 = 4 pixels
// inside the edge, and a texel of 0 as 8 outside. Outlines must therefore stay below 8, or they
// fill the quad.
inline constexpr const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline;
layout(location = 4) in vec2 a_params;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
flat out float v_mode;
out float v_outlineWidth;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_outline = a_outline;
  v_mode = a_params.x;
  v_outlineWidth = a_params.y / 16.0;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Coverage images use the atlas as alpha; glyphs are distance fields (128 on the edge,
// DISTANCE_SCALE per base pixel) drawn with a one-pixel soft edge and an optional outline.
inline constexpr const char* kFlatFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
flat in float v_mode;
in float v_outlineWidth;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
  float t = texture(u_atlas, v_uv).r;
  if (v_mode < 0.5) {
    o_color = vec4(v_color.rgb, v_color.a * t);
    return;
  }
  float d = (t - 128.0 / 255.0) * (255.0 / DISTANCE_SCALE);
  float aa = max(fwidth(d), 1e-4);
  float fill = clamp(d / aa + 0.5, 0.0, 1.0);
  float edge = clamp((d + v_outlineWidth) / aa + 0.5, 0.0, 1.0);
  vec4 fg = vec4(v_color.rgb, v_color.a * fill);
  vec4 ol = vec4(v_outline.rgb, v_outline.a * edge);
  float a = fg.a + ol.a * (1.0 - fg.a);
  vec3 rgb = a > 0.0 ? (fg.rgb * fg.a + ol.rgb * ol.a * (1.0 - fg.a)) / a : fg.rgb;
  o_color = vec4(rgb, a);
}
)";

// Locations 0 to 2 carry position, uv and colour, and u_mvp holds all transforms in one matrix.
// For the blob, uv must run from 0 to 1 over the quad: the distance r is then 0 at the centre and
// 1 at the middle of a side, with full strength up to 0.35 and none from 1 on, so corners stay
// white. An alpha of 0.6 with a tint alpha of 1 writes 0.4 at the centre. Alpha is written as 1,
// so it is the blending that must keep the smaller value where blobs overlap.
inline constexpr const char* kImmediateVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// Mode 0 is the blob: a soft dark disc over the quad, written as its brightness so that the
// darker of overlapping blobs wins. Mode 1 samples the material's sprite, mode 2 is flat.
inline constexpr const char* kImmediateFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform int u_mode;
uniform vec4 u_uvRect;
uniform vec4 u_tint;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
  if (u_mode == 0) {
    float r = length(v_uv * 2.0 - 1.0);
    float blob = (1.0 - smoothstep(0.35, 1.0, r)) * v_color.a * u_tint.a;
    o_color = vec4(vec3(1.0 - blob), 1.0);
  } else if (u_mode == 1) {
    float t = texture(u_atlas, mix(u_uvRect.xy, u_uvRect.zw, v_uv)).r;
    o_color = vec4(v_color.rgb * u_tint.rgb, v_color.a * u_tint.a * t);
  } else {
    o_color = v_color * u_tint;
  }
}
)";

}  // namespace Engine::GLShaders
