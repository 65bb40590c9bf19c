/*
 * Generates the vertices and 16-bit indices of the built-in meshes. Build picks a builder by kind;
 * the plane and the curved shapes describe a surface as a function of u and v for AddGrid, the
 * others place corners by hand. Each builder ends with FixWinding, which orders the triangles by
 * their vertex normals, so correct normals are what keeps the outside visible under back-face
 * culling.
 */
#include "platform/render/ProceduralMesh.h"

#include <cmath>

namespace Engine {
namespace {

void AddVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.vertices.push_back({p, n, uv});
}

// Engine space is left-handed: a triangle a-b-c runs counter-clockwise, seen from where its
// normal points, when (b - a) x (c - a) points away from that viewer. Builders emit triangles
// in whichever order is convenient and this puts each right by its vertex normals.
void FixWinding(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
    Vector3 normal = a.normal + b.normal + c.normal;
    // A positive product means the corners run the wrong way, and swapping two reverses them. For
    // Quad, 0-1-2 gives a cross product along +z against normals along -z, so the product is
    // negative and the order stays. Triangles without area, as at a sphere's poles, show nothing
    // in either order.
    if (Vector3::Dot(face, normal) > 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

// The corners must go round the quad, since it is split along the a-c diagonal.
void AddQuadIndices(MeshData& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  for (uint16_t i : {a, b, c, a, c, d}) m.indices.push_back(i);
}

// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)`, u and v in 0..1.
template <class F>
void AddGrid(MeshData& m, int columns, int rows, F&& at) {
  // Taken before anything is added, so a grid can follow vertices already in the mesh. Indices
  // have 16 bits, which limits a mesh to 65536 vertices; the default sphere has 25 x 17 = 425.
  const auto base = static_cast<uint16_t>(m.vertices.size());
  // Both ends are included. On a closed shape the last column repeats the first one's positions
  // with u = 1 instead of 0, so the texture does not run backwards across the final cell.
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      float u = static_cast<float>(c) / static_cast<float>(columns);
      float v = static_cast<float>(r) / static_cast<float>(rows);
      MeshVertex vx = at(u, v);
      vx.uv = {u, v};
      m.vertices.push_back(vx);
    }
  const int stride = columns + 1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // With 10 columns the stride is 11, and the cell at row 1, column 2 gets corners 13, 14, 25
      // and 24.
      auto i = static_cast<uint16_t>(base + r * stride + c);
      AddQuadIndices(m, i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 1 + stride),
                     static_cast<uint16_t>(i + stride));
    }
}

// u = 0 lies on +x and u = 0.25 on +z.
Vector3 OnCircle(float u, float radius, float y) {
  float a = u * 2.0f * Mathf::PI;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

}  // namespace

MeshData ProceduralMesh::Build(MeshRenderer::MeshKind kind) {
  switch (kind) {
    case MeshRenderer::MeshKind::Plane:
      return Plane();
    case MeshRenderer::MeshKind::Box:
      return Box();
    case MeshRenderer::MeshKind::Sphere:
      return Sphere();
    case MeshRenderer::MeshKind::Cylinder:
      return Cylinder();
    case MeshRenderer::MeshKind::Capsule:
      return Capsule();
    case MeshRenderer::MeshKind::Quad:
      return Quad();
  }
  // Reached only by a value outside the enumeration, such as one cast from a number.
  return Box();
}

MeshData ProceduralMesh::Plane(int cells) {
  MeshData m;
  AddGrid(m, cells, cells, [](float u, float v) {
    return MeshVertex{{(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, Vector3::up(), {}};
  });
  FixWinding(m);
  return m;
}

MeshData ProceduralMesh::Box() {
  MeshData m;
  const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                              Vector3::down(),  Vector3::forward(), Vector3::back()};
  for (const Vector3& n : normals) {
    // Two axes spanning the face.
    Vector3 t = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
    // n and t are perpendicular unit vectors, so s is one too, and half steps along the three
    // reach the corners of a unit cube. The y faces take the x axis for t because up would be
    // parallel to their normal.
    Vector3 s = Vector3::Cross(n, t);
    const auto base = static_cast<uint16_t>(m.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& c : corners)
      AddVertex(m, n * 0.5f + s * (c[0] * 0.5f) + t * (c[1] * 0.5f), n,
                {(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
    AddQuadIndices(m, base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                   static_cast<uint16_t>(base + 3));
  }
  FixWinding(m);
  return m;
}

MeshData ProceduralMesh::Sphere(int segments, int rings) {
  MeshData m;
  AddGrid(m, segments, rings, [](float u, float v) {
    // The first and last rows each shrink to a pole, where the sine is 0.
    float polar = v * Mathf::PI;  // 0 at the bottom
    Vector3 n = OnCircle(u, std::sin(polar), -std::cos(polar));
    return MeshVertex{n * 0.5f, n, {}};
  });
  FixWinding(m);
  return m;
}

MeshData ProceduralMesh::Cylinder(int segments) {
  MeshData m;
  AddGrid(m, segments, 1, [](float u, float v) {
    Vector3 n = OnCircle(u, 1.0f, 0.0f);
    return MeshVertex{OnCircle(u, 0.5f, v * 2.0f - 1.0f), n, {}};
  });
  // The caps have vertices of their own, because the rim needs a normal along y here and an
  // outward one on the side.
  for (float y : {-1.0f, 1.0f}) {
    const Vector3 n(0, y, 0);
    const auto centre = static_cast<uint16_t>(m.vertices.size());
    AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(segments);
      Vector3 p = OnCircle(u, 0.5f, y);
      AddVertex(m, p, n, {p.x + 0.5f, p.z + 0.5f});
    }
    // A fan round the centre. The rim has segments + 1 points, so with 24 segments the last
    // triangle ends at centre + 25, which exists.
    for (int i = 0; i < segments; ++i)
      for (uint16_t k :
           {centre, static_cast<uint16_t>(centre + 1 + i), static_cast<uint16_t>(centre + 2 + i)})
        m.indices.push_back(k);
  }
  FixWinding(m);
  return m;
}

MeshData ProceduralMesh::Capsule(int segments, int rings) {
  MeshData m;
  // Rings of the lower half-sphere, the side, then the upper half-sphere, as one grid: rows
  // 0..rings are the lower cap (centre y -0.5), rings+1..2*rings+1 the upper (centre +0.5).
  const int rows = 2 * rings + 1;
  AddGrid(m, segments, rows, [rings, rows](float u, float v) {
    // Recovers the row number from v; rounding absorbs the error of the division in AddGrid.
    int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
    bool upper = row > rings;
    // Rows rings and rings + 1 both land on the equator, once for each cap. With 8 rings, rows 8
    // and 9 both give 8/16, at y -0.5 and 0.5, and the cells between them form the straight side.
    float t = upper ? static_cast<float>(row - 1) / static_cast<float>(2 * rings)
                    : static_cast<float>(row) / static_cast<float>(2 * rings);
    float polar = t * Mathf::PI;
    Vector3 n = OnCircle(u, std::sin(polar), -std::cos(polar));
    Vector3 p = n * 0.5f + Vector3(0, upper ? 0.5f : -0.5f, 0);
    return MeshVertex{p, n, {}};
  });
  FixWinding(m);
  return m;
}

MeshData ProceduralMesh::Quad() {
  MeshData m;
  const Vector3 n = Vector3::back();
  AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
  AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
  AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
  AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
  AddQuadIndices(m, 0, 1, 2, 3);
  FixWinding(m);
  return m;
}

}  // namespace Engine
