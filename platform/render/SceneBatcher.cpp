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
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSet.h"

namespace Engine {
namespace {

Vector2 SpriteUV(const SpriteInfo& s, float u, float v) {
  return {Mathf::LerpUnclamped(s.uvMin.x, s.uvMax.x, u), Mathf::LerpUnclamped(s.uvMin.y, s.uvMax.y, v)};
}

const SpriteInfo& SpriteOf(SpriteSet& set, const std::string& own, const Material& material,
                           const char* fallback) {
  if (!own.empty()) return set.Get(own);
  if (!material.sprite.empty()) return set.Get(material.sprite);
  return set.Get(fallback);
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
  if (Light* light = world.FindFirstObjectByType<Light>(); light && light->enabled()) {
    _lightDirection = light->transform().forward().normalized();
    _lightColor = light->color * light->intensity;
  }

  _meshRenderers.clear();
  world.FindObjectsByType(_meshRenderers);
  for (MeshRenderer* r : _meshRenderers) {
    if (!r->enabled()) continue;
    const Material& material = Material::Get(r->material, "Default");
    const Transform& t = r->transform();
    _meshes.Add(r->mesh, material, t.localToWorldMatrix(), r->color, Vector3::Distance(t.position(), eye));
  }
  _meshes.Finish();

  _spriteRenderers.clear();
  world.FindObjectsByType(_spriteRenderers);
  for (SpriteRenderer* s : _spriteRenderers)
    if (s->enabled()) AddSprite(*s, eye);

  _lineRenderers.clear();
  world.FindObjectsByType(_lineRenderers);
  for (LineRenderer* l : _lineRenderers)
    if (l->enabled() && l->positionCount() >= 2) AddLine(*l, eye);

  if (ParticleSimulator* sim = world.FindModule<ParticleSimulator>()) {
    const Vector3 right = look * Vector3::right(), up = look * Vector3::up();
    for (ParticleSystem* ps : sim->systems())
      if (ps && ps->isActiveAndEnabled() && ps->particleCount() > 0) AddParticles(*ps, eye, right, up);
  }
  _flat.Finish(true);
}

void SceneBatcher::AddSprite(SpriteRenderer& s, Vector3 eye) {
  const Material& material = Material::Get(s.material, "Sprite");
  const SpriteInfo& info = SpriteOf(_sprites, s.sprite, material, "White");
  const Color color = s.color * material.color;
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
  if (line.loop) _linePoints.push_back(_linePoints.front());
  const size_t n = _linePoints.size();
  _lineDistances.assign(n, 0.0f);
  for (size_t i = 1; i < n; ++i)
    _lineDistances[i] = _lineDistances[i - 1] + Vector3::Distance(_linePoints[i], _linePoints[i - 1]);
  const float total = _lineDistances.back();
  Vector3 centre;
  for (const Vector3& p : _linePoints) centre += p;
  centre = centre / static_cast<float>(n);

  _flat.BeginPiece(material.blend, line.sortingOrder, Vector3::Distance(centre, eye));
  uint32_t previous[2] = {0, 0};
  for (size_t i = 0; i < n; ++i) {
    const float f = total > 0 ? _lineDistances[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    Vector3 tangent;
    if (line.loop && (i == 0 || i == n - 1))
      tangent = _linePoints[1] - _linePoints[n - 2];
    else
      tangent = _linePoints[i < n - 1 ? i + 1 : i] - _linePoints[i > 0 ? i - 1 : i];
    Vector3 side = Vector3::Cross(tangent, eye - _linePoints[i]).normalized();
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
