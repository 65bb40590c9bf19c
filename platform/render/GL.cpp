/*
 * Records immediate-mode drawing calls as lists of commands, vertices and indices, one recording
 * for each world. Drawing calls reach it through Recording, which empties it on the first call of
 * a new frame; the accessors at the end go through Existing and clear nothing, so the last
 * recorded frame stays readable. Begin, Vertex3 and End must come in that order, and End turns
 * what was gathered into one Draw command. Without a current world the drawing calls do nothing.
 */
#include "platform/render/GL.h"

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/render/RenderTexture.h"

namespace Engine {
namespace {

// One world's recording.
class GLRecording final : public WorldModule {
 public:
  explicit GLRecording(World& world) : _world(world) {
    commands.reserve(16);
    vertices.reserve(256);
    indices.reserve(384);
    stack.reserve(4);
  }

  // Starts the recording afresh once per frame. It also drops a Begin left open and pushes left
  // unpopped, so a mistake in one frame does not reach the next.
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

  // A draw after the teardown then falls back to the default until SetPassMaterial is called
  // again, instead of using a pointer from the old scene.
  void OnSceneTeardown() override { material = nullptr; }

  World& _world;
  // No frame recorded yet; differs from frame 0, so the first Touch sets the matrices up.
  int64_t frame = -1;
  std::vector<GL::Command> commands;
  std::vector<GL::Vertex> vertices;
  std::vector<uint32_t> indices;
  struct Saved {
    Matrix4x4 projection, modelView;
  };
  std::vector<Saved> stack;
  Matrix4x4 projection, modelView;
  const Material* material = nullptr;
  bool inPrimitive = false;
  GL::Mode mode = GL::QUADS;
  size_t primitiveStart = 0;  // first vertex of the open primitive list
  // Size of the index list at Begin; End draws from here on.
  size_t firstIndex = 0;
  // Taken by each new vertex. Touch does not reset uv and color, so they last until set again.
  Vector2 uv;
  Color color = Color::white();
};

GLRecording* Recording() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  GLRecording& r = w->GetModule<GLRecording>();
  r.Touch();
  return &r;
}

const GLRecording* Existing() {
  World* w = World::CurrentOrNull();
  return w ? w->FindModule<GLRecording>() : nullptr;
}

void Error(const char* message) {
  Debug::Log(LogType::Error, "GL", message);
}

// Lets the accessors return a reference even when there is no world or no recording.
template <class T>
const std::vector<T>& Empty() {
  static const std::vector<T> none;
  return none;
}

}  // namespace

// The switch is a command in the same list as the draws, so it applies to those recorded after it.
void GL::SetRenderTarget(RenderTexture* target) {
  GLRecording* r = Recording();
  if (!r) return;
  if (r->inPrimitive) return Error("GL.SetRenderTarget inside GL.Begin");
  Command c;
  c.kind = Command::Kind::SetTarget;
  c.target.Reset(target);
  r->commands.push_back(std::move(c));
}

void GL::Clear(bool clearDepth, bool clearColor, Engine::Color background) {
  GLRecording* r = Recording();
  if (!r) return;
  if (r->inPrimitive) return Error("GL.Clear inside GL.Begin");
  Command c;
  c.kind = Command::Kind::Clear;
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  c.background = background;
  r->commands.push_back(std::move(c));
}

// Saves the projection along with the model-view matrix; the material is not saved.
void GL::PushMatrix() {
  if (GLRecording* r = Recording()) r->stack.push_back({r->projection, r->modelView});
}

void GL::PopMatrix() {
  GLRecording* r = Recording();
  if (!r) return;
  if (r->stack.empty()) return Error("GL.PopMatrix without a matching GL.PushMatrix");
  r->projection = r->stack.back().projection;
  r->modelView = r->stack.back().modelView;
  r->stack.pop_back();
}

void GL::LoadOrtho() {
  if (GLRecording* r = Recording()) {
    r->projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
    r->modelView = Matrix4x4::identity();
  }
}

void GL::LoadIdentity() {
  if (GLRecording* r = Recording()) r->modelView = Matrix4x4::identity();
}

void GL::LoadProjectionMatrix(const Matrix4x4& projection) {
  if (GLRecording* r = Recording()) r->projection = projection;
}

void GL::MultMatrix(const Matrix4x4& m) {
  // Multiplied on the right, so m acts on the vertices before the transforms already set.
  if (GLRecording* r = Recording()) r->modelView = r->modelView * m;
}

void GL::SetPassMaterial(const Material* material) {
  if (GLRecording* r = Recording()) r->material = material;
}

void GL::Begin(Mode mode) {
  GLRecording* r = Recording();
  if (!r) return;
  if (r->inPrimitive) return Error("GL.Begin inside GL.Begin");
  // A refused mode opens nothing, so the Vertex3 and End calls that follow report errors as well.
  if (mode != QUADS && mode != TRIANGLES) return Error("GL.Begin: only QUADS and TRIANGLES are drawn");
  r->inPrimitive = true;
  r->mode = mode;
  r->primitiveStart = r->vertices.size();
  r->firstIndex = r->indices.size();
}

void GL::TexCoord2(float x, float y) {
  if (GLRecording* r = Recording()) r->uv = {x, y};
}

void GL::Color(Engine::Color color) {
  if (GLRecording* r = Recording()) r->color = color;
}

void GL::Vertex3(float x, float y, float z) {
  GLRecording* r = Recording();
  if (!r) return;
  if (!r->inPrimitive) return Error("GL.Vertex outside GL.Begin");
  r->vertices.push_back({{x, y, z}, r->uv, r->color});
  // Counted from Begin, so earlier lists do not shift the grouping. Indices count from the frame's
  // first vertex: a quad after 4 earlier vertices has last = 7 and a = 4, giving 4 5 6 and 4 6 7.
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

void GL::End() {
  GLRecording* r = Recording();
  if (!r) return;
  if (!r->inPrimitive) return Error("GL.End without GL.Begin");
  r->inPrimitive = false;
  const size_t count = r->indices.size() - r->firstIndex;
  // Nothing complete was drawn, such as 3 corners of a quad. With 6 corners the first 4 make a
  // quad and the other 2 stay without indices.
  if (count == 0) return;
  if (!r->material) Error("GL.End: no material pass set; drawing with the default");
  Command c;
  c.kind = Command::Kind::Draw;
  // The matrices and material are read here, not at Begin, so the values set last before End hold
  // for the whole list.
  c.projection = r->projection;
  c.modelView = r->modelView;
  c.material = r->material;
  c.firstIndex = static_cast<int>(r->firstIndex);
  c.indexCount = static_cast<int>(count);
  r->commands.push_back(std::move(c));
}

const std::vector<GL::Command>& GL::commands() {
  const GLRecording* r = Existing();
  return r ? r->commands : Empty<Command>();
}
const std::vector<GL::Vertex>& GL::vertices() {
  const GLRecording* r = Existing();
  return r ? r->vertices : Empty<Vertex>();
}
const std::vector<uint32_t>& GL::indices() {
  const GLRecording* r = Existing();
  return r ? r->indices : Empty<uint32_t>();
}
int64_t GL::recordedFrame() {
  const GLRecording* r = Existing();
  return r ? r->frame : -1;
}

}  // namespace Engine
