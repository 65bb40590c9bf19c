#include "platform/render/ImmediateDraw.h"

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/render/RenderTexture.h"

namespace Engine {
namespace {

// One world's recording.
class ImmediateRecording final : public WorldModule {
 public:
  explicit ImmediateRecording(World& world) : _world(world) {
    commands.reserve(16);
    vertices.reserve(256);
    indices.reserve(384);
    stack.reserve(4);
  }

  void Touch() {
    int64_t now = _world.clock().frameCount;
    if (frame == now) return;
    frame = now;
    commands.clear();
    vertices.clear();
    indices.clear();
    stack.clear();
    projection = Matrix4x4::identity();
    modelView = Matrix4x4::identity();
    material = nullptr;
    inPrimitive = false;
  }

  void OnSceneTeardown() override { material = nullptr; }

  World& _world;
  int64_t frame = -1;
  std::vector<ImmediateDraw::Command> commands;
  std::vector<ImmediateDraw::Vertex> vertices;
  std::vector<uint32_t> indices;
  struct Saved {
    Matrix4x4 projection, modelView;
  };
  std::vector<Saved> stack;
  Matrix4x4 projection, modelView;
  const Material* material = nullptr;
  bool inPrimitive = false;
  ImmediateDraw::Mode mode = ImmediateDraw::QUADS;
  size_t primitiveStart = 0;  // first vertex of the open primitive list
  size_t firstIndex = 0;
  Vector2 uv;
  Color color = Color::white();
};

ImmediateRecording* Recording() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  ImmediateRecording& r = w->GetModule<ImmediateRecording>();
  r.Touch();
  return &r;
}

const ImmediateRecording* Existing() {
  World* w = World::CurrentOrNull();
  return w ? w->FindModule<ImmediateRecording>() : nullptr;
}

void Error(const char* message) {
  Debug::Log(LogType::Error, "ImmediateDraw", message);
}

template <class T>
const std::vector<T>& Empty() {
  static const std::vector<T> none;
  return none;
}

}  // namespace

void ImmediateDraw::SetRenderTarget(RenderTexture* target) {
  ImmediateRecording* r = Recording();
  if (!r) return;
  if (r->inPrimitive) return Error("ImmediateDraw.SetRenderTarget inside ImmediateDraw.Begin");
  Command c;
  c.kind = Command::Kind::SetTarget;
  c.target.Reset(target);
  r->commands.push_back(std::move(c));
}

void ImmediateDraw::Clear(bool clearDepth, bool clearColor, Engine::Color background) {
  ImmediateRecording* r = Recording();
  if (!r) return;
  if (r->inPrimitive) return Error("ImmediateDraw.Clear inside ImmediateDraw.Begin");
  Command c;
  c.kind = Command::Kind::Clear;
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  c.background = background;
  r->commands.push_back(std::move(c));
}

void ImmediateDraw::PushMatrix() {
  if (ImmediateRecording* r = Recording()) r->stack.push_back({r->projection, r->modelView});
}

void ImmediateDraw::PopMatrix() {
  ImmediateRecording* r = Recording();
  if (!r) return;
  if (r->stack.empty()) return Error("ImmediateDraw.PopMatrix without a matching ImmediateDraw.PushMatrix");
  r->projection = r->stack.back().projection;
  r->modelView = r->stack.back().modelView;
  r->stack.pop_back();
}

void ImmediateDraw::LoadOrtho() {
  if (ImmediateRecording* r = Recording()) {
    r->projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
    r->modelView = Matrix4x4::identity();
  }
}

void ImmediateDraw::LoadIdentity() {
  if (ImmediateRecording* r = Recording()) r->modelView = Matrix4x4::identity();
}

void ImmediateDraw::LoadProjectionMatrix(const Matrix4x4& projection) {
  if (ImmediateRecording* r = Recording()) r->projection = projection;
}

void ImmediateDraw::MultMatrix(const Matrix4x4& m) {
  if (ImmediateRecording* r = Recording()) r->modelView = r->modelView * m;
}

void ImmediateDraw::SetPassMaterial(const Material* material) {
  if (ImmediateRecording* r = Recording()) r->material = material;
}

void ImmediateDraw::Begin(Mode mode) {
  ImmediateRecording* r = Recording();
  if (!r) return;
  if (r->inPrimitive) return Error("ImmediateDraw.Begin inside ImmediateDraw.Begin");
  if (mode != QUADS && mode != TRIANGLES)
    return Error("ImmediateDraw.Begin: only QUADS and TRIANGLES are drawn");
  r->inPrimitive = true;
  r->mode = mode;
  r->primitiveStart = r->vertices.size();
  r->firstIndex = r->indices.size();
}

void ImmediateDraw::TexCoord2(float x, float y) {
  if (ImmediateRecording* r = Recording()) r->uv = {x, y};
}

void ImmediateDraw::Color(Engine::Color color) {
  if (ImmediateRecording* r = Recording()) r->color = color;
}

void ImmediateDraw::Vertex3(float x, float y, float z) {
  ImmediateRecording* r = Recording();
  if (!r) return;
  if (!r->inPrimitive) return Error("ImmediateDraw.Vertex outside ImmediateDraw.Begin");
  r->vertices.push_back({{x, y, z}, r->uv, r->color});
  const size_t n = r->vertices.size() - r->primitiveStart;
  const auto last = static_cast<uint32_t>(r->vertices.size() - 1);
  if (r->mode == QUADS && n % 4 == 0) {
    // Corners a b c d as given: triangles a-b-c and a-c-d.
    const uint32_t a = last - 3;
    for (uint32_t i : {a, a + 1, a + 2, a, a + 2, a + 3}) r->indices.push_back(i);
  } else if (r->mode == TRIANGLES && n % 3 == 0) {
    for (uint32_t i : {last - 2, last - 1, last}) r->indices.push_back(i);
  }
}

ImmediateDraw::Vertex* ImmediateDraw::AddQuads(size_t count) {
  ImmediateRecording* r = Recording();
  if (!r || count == 0) return nullptr;
  if (!r->inPrimitive || r->mode != QUADS) {
    Error("ImmediateDraw.AddQuads outside ImmediateDraw.Begin(QUADS)");
    return nullptr;
  }
  if ((r->vertices.size() - r->primitiveStart) % 4 != 0) {
    Error("ImmediateDraw.AddQuads inside an unfinished quad");
    return nullptr;
  }
  const size_t first = r->vertices.size();
  r->vertices.resize(first + 4 * count, {{}, {}, r->color});
  const size_t firstIndex = r->indices.size();
  r->indices.resize(firstIndex + 6 * count);
  uint32_t* index = r->indices.data() + firstIndex;
  const auto end = static_cast<uint32_t>(first + 4 * count);
  for (auto a = static_cast<uint32_t>(first); a < end; a += 4) {
    // As Vertex3 does: triangles a-b-c and a-c-d.
    *index++ = a;
    *index++ = a + 1;
    *index++ = a + 2;
    *index++ = a;
    *index++ = a + 2;
    *index++ = a + 3;
  }
  return r->vertices.data() + first;
}

void ImmediateDraw::End() {
  ImmediateRecording* r = Recording();
  if (!r) return;
  if (!r->inPrimitive) return Error("ImmediateDraw.End without ImmediateDraw.Begin");
  r->inPrimitive = false;
  const size_t count = r->indices.size() - r->firstIndex;
  if (count == 0) return;
  if (!r->material) Error("ImmediateDraw.End: no material pass set; drawing with the default");
  Command c;
  c.kind = Command::Kind::Draw;
  c.projection = r->projection;
  c.modelView = r->modelView;
  c.material = r->material;
  c.firstIndex = static_cast<int>(r->firstIndex);
  c.indexCount = static_cast<int>(count);
  r->commands.push_back(std::move(c));
}

const std::vector<ImmediateDraw::Command>& ImmediateDraw::commands() {
  const ImmediateRecording* r = Existing();
  return r ? r->commands : Empty<Command>();
}
const std::vector<ImmediateDraw::Vertex>& ImmediateDraw::vertices() {
  const ImmediateRecording* r = Existing();
  return r ? r->vertices : Empty<Vertex>();
}
const std::vector<uint32_t>& ImmediateDraw::indices() {
  const ImmediateRecording* r = Existing();
  return r ? r->indices : Empty<uint32_t>();
}
int64_t ImmediateDraw::recordedFrame() {
  const ImmediateRecording* r = Existing();
  return r ? r->frame : -1;
}

}  // namespace Engine
