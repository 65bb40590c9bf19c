/*
 * Turns a world and a camera into draw data: meshes go through the RenderQueue, while sprites,
 * lines and particles become quads in the SpriteBatch. Collect drives it: it empties both, picks
 * the light, gathers renderers from the world's RendererRegistry and finishes each batch once its
 * last item is in. The batches and scratch lists are reused, so what meshes() and flat() show
 * holds until the next Collect.
 */
#include "platform/render/SceneBatcher.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSimulator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RendererRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSet.h"

namespace Engine {
namespace {

// u and v run from 0 to 1 across the sprite and land in its own rectangle: with uvMin.x 0.25 and
// uvMax.x 0.5, u 0.5 gives 0.375.
Vector2 SpriteUV(const SpriteInfo& s, float u, float v) {
  return {Mathf::LerpUnclamped(s.uvMin.x, s.uvMax.x, u), Mathf::LerpUnclamped(s.uvMin.y, s.uvMax.y, v)};
}

const SpriteInfo& SpriteOf(SpriteSet& set, const std::string& own, const Material& material,
                           const char* fallback) {
  if (!own.empty()) return set.Get(own);
  if (!material.sprite.empty()) return set.Get(material.sprite);
  return set.Get(fallback);
}

// Matrix4x4::TRS without its two full products: the rotation's columns scaled, the translation
// beside them (the same values; a zero may differ in sign).
Matrix4x4 LocalMatrix(const Transform& t) {
  const Quaternion q = t.localRotation();
  const Vector3 s = t.localScale(), p = t.localPosition();
  const Vector3 c0 = q * Vector3::right() * s.x, c1 = q * Vector3::up() * s.y,
                c2 = q * Vector3::forward() * s.z;
  // The bottom row is not written below, so this relies on a default Matrix4x4 starting with 0, 0,
  // 0, 1 there.
  Matrix4x4 m;
  m.at(0, 0) = c0.x;
  m.at(1, 0) = c0.y;
  m.at(2, 0) = c0.z;
  m.at(0, 1) = c1.x;
  m.at(1, 1) = c1.y;
  m.at(2, 1) = c1.z;
  m.at(0, 2) = c2.x;
  m.at(1, 2) = c2.y;
  m.at(2, 2) = c2.z;
  m.at(0, 3) = p.x;
  m.at(1, 3) = p.y;
  m.at(2, 3) = p.z;
  return m;
}

}  // namespace

SceneBatcher::SceneBatcher(SpriteSet& sprites) : _sprites(sprites) {
  _meshRenderers.reserve(256);
  _spriteRenderers.reserve(32);
  _lineRenderers.reserve(16);
  _linePoints.reserve(64);
  _lineDistances.reserve(64);
}

void SceneBatcher::Collect(World& world, const Camera& camera) {
  _meshes.Clear();
  _flat.Clear();
  const Vector3 eye = camera.transform().position();
  const Quaternion look = camera.transform().rotation();

  _lightDirection = RenderSettings::defaultLightDirection.normalized();
  _lightColor = {1.0f, 0.96f, 0.9f, 1.0f};
  RendererRegistry* registry = world.FindModule<RendererRegistry>();
  if (Light* light = registry ? registry->FirstLight() : nullptr) {
    _lightDirection = light->transform().forward().normalized();
    _lightColor = light->color * light->intensity;
  }

  // Renderers only, in creation order, and of those the ones a search of the scene would find.
  auto drawn = [](const Renderer& r) {
    // Being listed follows from OnEnable and OnDisable alone, so destroyed, inactive and disabled
    // renderers are filtered out here.
    return !r.isDestroyed() && r.gameObject().activeInHierarchy() && r.enabled();
  };
  _meshRenderers.clear();
  if (registry) registry->Gather(Renderer::Kind::Mesh, _meshRenderers);
  // Must come before the first ParentMatrix call: it retires the last frame's matrices and sizes
  // the table, which must not grow while references into it are in use.
  _parents.Begin(_meshRenderers.size());
  for (MeshRenderer* r : _meshRenderers) {
    if (!drawn(*r)) continue;
    const Material& material = Material::Get(r->material, "Default");
    const Transform& t = r->transform();
    Matrix4x4 model = LocalMatrix(t);
    if (const Transform* parent = t.parent()) model = ParentMatrix(*parent) * model;
    const Vector3 position{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
    _meshes.Add(r->mesh, material, model, r->color, Vector3::Distance(position, eye));
  }
  _meshes.Finish();

  _spriteRenderers.clear();
  if (registry) registry->Gather(Renderer::Kind::Sprite, _spriteRenderers);
  for (SpriteRenderer* s : _spriteRenderers)
    if (drawn(*s)) AddSprite(*s, eye);

  _lineRenderers.clear();
  if (registry) registry->Gather(Renderer::Kind::Line, _lineRenderers);
  // A line needs two points: AddLine divides by n - 1 and takes directions from neighbouring
  // points.
  for (LineRenderer* l : _lineRenderers)
    if (drawn(*l) && l->positionCount() >= 2) AddLine(*l, eye);

  if (ParticleSimulator* sim = world.FindModule<ParticleSimulator>()) {
    const Vector3 right = look * Vector3::right(), up = look * Vector3::up();
    for (ParticleSystem* ps : sim->systems())
      if (ps && ps->isActiveAndEnabled() && ps->particleCount() > 0) AddParticles(*ps, eye, right, up);
  }
  _flat.Finish(true);
}

void SceneBatcher::ParentMemo::Begin(size_t renderers) {
  // At most one parent per renderer; twice that keeps probes short.
  size_t want = 64;
  while (want < renderers * 2) want *= 2;
  // The table never shrinks. 100 renderers ask for 200 slots, so want goes 64, 128, 256; a power
  // of two lets ParentMatrix wrap with a mask.
  if (slots.size() < want) slots.assign(want, {});
  used = 0;
  // Raising the stamp empties the table without touching it, as a slot counts only if its stamp
  // matches. 0 is kept for slots never filled.
  if (++stamp == 0) {  // wrapped: forget every slot
    for (Slot& s : slots) s.stamp = 0;
    stamp = 1;
  }
}

// Finds the node by address with linear probing; on a miss it builds the matrix from the parent's,
// recursing up to the root. The result may be _spare, which a later call can overwrite, so use it
// at once.
const Matrix4x4& SceneBatcher::ParentMatrix(const Transform& t) {
  // The models' rig nodes are shared by many parts: each node's world matrix once per frame.
  const size_t mask = _parents.slots.size() - 1;
  // The shift by 4 drops low address bits that alignment tends to keep at zero; the multiply
  // spreads the rest, and the mask keeps i inside the table.
  size_t i = (reinterpret_cast<uintptr_t>(&t) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
  while (true) {
    ParentMemo::Slot& s = _parents.slots[i];
    if (s.stamp != _parents.stamp) break;
    if (s.transform == &t) return s.matrix;
    i = (i + 1) & mask;
  }
  Matrix4x4 m = LocalMatrix(t);
  if (const Transform* parent = t.parent()) m = ParentMatrix(*parent) * m;
  // The recursion may have filled the slot found above: look again from the start.
  i = (reinterpret_cast<uintptr_t>(&t) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
  while (_parents.slots[i].stamp == _parents.stamp) i = (i + 1) & mask;
  ParentMemo::Slot& s = _parents.slots[i];
  // With 64 slots, 48 get filled and the 49th node goes to _spare. The quarter left free is what
  // ends the probe loops.
  if (++_parents.used * 4 > _parents.slots.size() * 3) {  // too full to probe: stop remembering
    --_parents.used;
    _spare = m;
    return _spare;
  }
  s = {&t, _parents.stamp, m};
  return s.matrix;
}

void SceneBatcher::AddSprite(SpriteRenderer& s, Vector3 eye) {
  const Material& material = Material::Get(s.material, "Sprite");
  const SpriteInfo& info = SpriteOf(_sprites, s.sprite, material, "White");
  const Color color = s.color * material.color;
  // 0.002 is about half a step of an 8-bit alpha, so there is nothing to see.
  if (color.a <= 0.002f) return;
  const Transform& t = s.transform();
  const Matrix4x4 m = t.localToWorldMatrix();
  _flat.BeginPiece(material.blend, s.sortingOrder, Vector3::Distance(t.position(), eye));
  const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
  const float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = s.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
  uint32_t a = _flat.AddVertex(m.MultiplyPoint3x4({-hx, -hy, 0}), SpriteUV(info, u0, v0), color);
  uint32_t b = _flat.AddVertex(m.MultiplyPoint3x4({hx, -hy, 0}), SpriteUV(info, u1, v0), color);
  uint32_t c = _flat.AddVertex(m.MultiplyPoint3x4({hx, hy, 0}), SpriteUV(info, u1, v1), color);
  uint32_t d = _flat.AddVertex(m.MultiplyPoint3x4({-hx, hy, 0}), SpriteUV(info, u0, v1), color);
  _flat.AddQuad(a, b, c, d);
  _flat.EndPiece();
}

void SceneBatcher::AddLine(LineRenderer& line, Vector3 eye) {
  const Material& material = Material::Get(line.material, "Sprite");
  const SpriteInfo& info = SpriteOf(_sprites, {}, material, "White");
  _linePoints.clear();
  const Matrix4x4 m = line.transform().localToWorldMatrix();
  for (const Vector3& p : line.positions())
    _linePoints.push_back(line.useWorldSpace ? p : m.MultiplyPoint3x4(p));
  // Closes the loop by repeating the first point: a square of 4 points gives n 5, with points 0
  // and 4 the same.
  if (line.loop) _linePoints.push_back(_linePoints.front());
  const size_t n = _linePoints.size();
  _lineDistances.assign(n, 0.0f);
  // Running length, so that f below follows distance along the line and not the point number:
  // segments of 1 and 3 put the middle point at 0.25.
  for (size_t i = 1; i < n; ++i)
    _lineDistances[i] = _lineDistances[i - 1] + Vector3::Distance(_linePoints[i], _linePoints[i - 1]);
  const float total = _lineDistances.back();
  Vector3 centre;
  for (const Vector3& p : _linePoints) centre += p;
  centre = centre / static_cast<float>(n);

  _flat.BeginPiece(material.blend, line.sortingOrder, Vector3::Distance(centre, eye));
  uint32_t previous[2] = {0, 0};
  for (size_t i = 0; i < n; ++i) {
    // With all points in one place total is 0, and the index spreads f from 0 to 1 instead.
    const float f = total > 0 ? _lineDistances[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    Vector3 tangent;
    // Both copies of the seam point take their direction from the same two neighbours, so the
    // ribbon's ends line up where they meet.
    if (line.loop && (i == 0 || i == n - 1))
      tangent = _linePoints[1] - _linePoints[n - 2];
    else
      tangent = _linePoints[i < n - 1 ? i + 1 : i] - _linePoints[i > 0 ? i - 1 : i];
    Vector3 side = Vector3::Cross(tangent, eye - _linePoints[i]).normalized();
    // A proper side has length 1. A shorter one means the line points at the eye or has no
    // direction here, so world up replaces the view direction.
    if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(tangent, Vector3::up()).normalized();
    side = side * (line.WidthAt(f) * 0.5f);
    const Color color = line.ColorAt(f) * material.color;
    uint32_t a = _flat.AddVertex(_linePoints[i] - side, SpriteUV(info, f, 0), color);
    uint32_t b = _flat.AddVertex(_linePoints[i] + side, SpriteUV(info, f, 1), color);
    if (i > 0) _flat.AddQuad(previous[0], a, b, previous[1]);
    previous[0] = a;
    previous[1] = b;
  }
  _flat.EndPiece();
}

void SceneBatcher::AddParticles(ParticleSystem& ps, Vector3 eye, Vector3 right, Vector3 up) {
  const auto* r = ps.GetComponent<ParticleSystemRenderer>();
  // Without a ParticleSystemRenderer the system is still drawn, with default material, fallback
  // sprite and order 0; a disabled one hides it.
  if (r && !r->enabled()) return;
  const Material& material = Material::Get(r ? r->material : std::string(), "Particles");
  const SpriteInfo& info = SpriteOf(_sprites, r ? r->sprite : std::string(), material, "SoftCircle");
  const bool flat = r && r->renderMode == ParticleSystemRenderer::RenderMode::HorizontalBillboard;
  const Vector3 axisX = flat ? Vector3::right() : right, axisY = flat ? Vector3::forward() : up;
  _flat.BeginPiece(material.blend, r ? r->sortingOrder : 0,
                   Vector3::Distance(ps.transform().position(), eye));
  for (const Particle& p : ps.particles()) {
    const Color color = p.color * material.color;
    if (color.a <= 0.002f || p.size <= 0) continue;
    const Vector3 centre = ps.WorldPosition(p);
    const float half = p.size * 0.5f;
    const float angle = p.rotation * Mathf::Deg2Rad;
    // Half the size is folded into both, so dx and dy are rotated half-edges: size 2 turned by 90
    // degrees gives cs 0, sn 1, dx = axisY and dy = -axisX.
    const float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
    const Vector3 dx = axisX * cs + axisY * sn, dy = axisY * cs - axisX * sn;
    uint32_t a = _flat.AddVertex(centre - dx - dy, SpriteUV(info, 0, 0), color);
    uint32_t b = _flat.AddVertex(centre + dx - dy, SpriteUV(info, 1, 0), color);
    uint32_t c = _flat.AddVertex(centre + dx + dy, SpriteUV(info, 1, 1), color);
    uint32_t d = _flat.AddVertex(centre - dx + dy, SpriteUV(info, 0, 1), color);
    _flat.AddQuad(a, b, c, d);
  }
  _flat.EndPiece();
}

}  // namespace Engine
