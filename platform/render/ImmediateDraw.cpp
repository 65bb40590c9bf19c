/*
 * Records immediate-mode drawing for the current world as a list of commands over shared vertex
 * and index lists. Calls that record go through Recording(), which starts the recording afresh on
 * the first call of a new frame. Begin opens a primitive list, Vertex3 or AddQuads fills it, and
 * End turns it into one Draw command; targets and clears become commands at once and are refused
 * while a list is open. The accessors at the end read the recording without starting a new one.
 */
#include "platform/render/ImmediateDraw.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/render/RenderTexture.h"

namespace Engine {
namespace {

// A frame's list that keeps its room from frame to frame: starting afresh only forgets what it
// held, and what is added lands in room that is already there, for the caller to write once.
template <class T>
struct FrameList {
  std::vector<T> room;
  size_t size = 0;
  explicit FrameList(size_t initial) : room(initial) {}
  T* Add(size_t n) {
    // Growing at least doubles the room, so a full list of 256 asked for one more goes to 512. It
    // may also move the storage, which ends the life of pointers and views handed out earlier.
    if (room.size() - size < n) room.resize(std::max(size + n, 2 * room.size()));
    T* at = room.data() + size;
    size += n;
    return at;
  }
  // Covers only what this frame added; the room beyond `size` holds leftovers from earlier frames.
  std::span<const T> view() const { return {room.data(), size}; }
};

// Corners a b c d as given: triangles a-b-c and a-c-d.
void QuadIndices(uint32_t* index, uint32_t a) {
  for (uint32_t i : {a, a + 1, a + 2, a, a + 2, a + 3}) *index++ = i;
}

// One world's recording.
class ImmediateRecording final : public WorldModule {
 public:
  explicit ImmediateRecording(World& world) : _world(world) {
    commands.reserve(16);
    stack.reserve(4);
  }

  // Cheap after the first call of a frame, as the frame number then matches. A list still open
  // from the previous frame is closed without a Draw command, and matrices left on the stack are
  // forgotten. The texture coordinate and colour are not reset and carry over into the new frame.
  void Touch() {
    int64_t now = _world.clock().frameCount;
    if (frame == now) return;
    frame = now;
    commands.clear();
    vertices.size = 0;
    indices.size = 0;
    stack.clear();
    projection = Matrix4x4::identity();
    modelView = Matrix4x4::identity();
    material = nullptr;
    inPrimitive = false;
  }

  // Only the current material is let go, so drawing after the teardown has to set a pass again.
  void OnSceneTeardown() override { material = nullptr; }

  World& _world;
  int64_t frame = -1;
  std::vector<ImmediateDraw::Command> commands;
  FrameList<ImmediateDraw::Vertex> vertices{256};
  FrameList<uint32_t> indices{384};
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

// For the readers: leaves out Touch, so looking at the recording in a later frame does not wipe
// it, and finds nothing when this world has no recording.
const ImmediateRecording* Existing() {
  World* w = World::CurrentOrNull();
  return w ? w->FindModule<ImmediateRecording>() : nullptr;
}

void Error(const char* message) {
  Debug::Log(LogType::Error, "ImmediateDraw", message);
}

// Gives commands() something to refer to when there is no recording; it returns a reference, so
// the empty list must outlive the call.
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
  // Both matrices are saved together, so one PopMatrix also undoes a LoadOrtho, which changes
  // both.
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
  // `m` goes on the right of what is already there, so the order of successive calls matters.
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
  // Quads and triangles are counted from here, so vertices left over from an earlier unfinished
  // shape do not shift the grouping of this list.
  r->primitiveStart = r->vertices.size;
  r->firstIndex = r->indices.size;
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
  *r->vertices.Add(1) = {{x, y, z}, r->uv, r->color};
  // Indices are written only when a shape is complete. In a quad list, the vertex that makes n a
  // multiple of 4 closes the quad: with last = 11 the corners are 8 to 11 and the indices 8 9 10
  // and 8 10 11.
  const size_t n = r->vertices.size - r->primitiveStart;
  const auto last = static_cast<uint32_t>(r->vertices.size - 1);
  if (r->mode == QUADS && n % 4 == 0) {
    QuadIndices(r->indices.Add(6), last - 3);
  } else if (r->mode == TRIANGLES && n % 3 == 0) {
    uint32_t* index = r->indices.Add(3);
    for (uint32_t i : {last - 2, last - 1, last}) *index++ = i;
  }
}

ImmediateDraw::Vertex* ImmediateDraw::AddQuads(size_t count) {
  ImmediateRecording* r = Recording();
  if (!r || count == 0) return nullptr;
  if (!r->inPrimitive || r->mode != QUADS) {
    Error("ImmediateDraw.AddQuads outside ImmediateDraw.Begin(QUADS)");
    return nullptr;
  }
  // Whole quads added in the middle of another would break the grouping by four that Vertex3
  // relies on.
  if ((r->vertices.size - r->primitiveStart) % 4 != 0) {
    Error("ImmediateDraw.AddQuads inside an unfinished quad");
    return nullptr;
  }
  const size_t first = r->vertices.size;
  // The pointer stays good through the index Add below, because vertices and indices have separate
  // storage.
  Vertex* corners = r->vertices.Add(4 * count);
  uint32_t* index = r->indices.Add(6 * count);
  const auto end = static_cast<uint32_t>(first + 4 * count);
  // With 8 vertices already present and a count of 2, `a` takes 8 and 12 and stops at 16, writing
  // 12 indices.
  for (auto a = static_cast<uint32_t>(first); a < end; a += 4, index += 6) QuadIndices(index, a);
  return corners;
}

void ImmediateDraw::End() {
  ImmediateRecording* r = Recording();
  if (!r) return;
  if (!r->inPrimitive) return Error("ImmediateDraw.End without ImmediateDraw.Begin");
  r->inPrimitive = false;
  const size_t count = r->indices.size - r->firstIndex;
  // No complete shape means no command. Stray vertices stay in the list, but no index refers to
  // them.
  if (count == 0) return;
  // Reported but not refused: the command is still recorded, with a null material.
  if (!r->material) Error("ImmediateDraw.End: no material pass set; drawing with the default");
  Command c;
  c.kind = Command::Kind::Draw;
  // Matrices and material are copied now, not at Begin, so a change made between Begin and End
  // applies to the whole list. Later changes leave this command as it is.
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
std::span<const ImmediateDraw::Vertex> ImmediateDraw::vertices() {
  const ImmediateRecording* r = Existing();
  return r ? r->vertices.view() : std::span<const Vertex>();
}
std::span<const uint32_t> ImmediateDraw::indices() {
  const ImmediateRecording* r = Existing();
  return r ? r->indices.view() : std::span<const uint32_t>();
}
Engine::Color ImmediateDraw::currentColor() {
  const ImmediateRecording* r = Existing();
  return r ? r->color : Engine::Color::white();
}
int64_t ImmediateDraw::recordedFrame() {
  const ImmediateRecording* r = Existing();
  return r ? r->frame : -1;
}

}  // namespace Engine
