#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

class Material;
class RenderTexture;

// The engine's immediate-mode recorder: quads or triangles given a vertex at a time, into a
// render texture or the screen, with the first pass of a material (Material::SetPass). OpenGL
// ES 3 has neither quads nor immediate mode, so these calls only record. Every quad
// becomes two indexed triangles over its corners in the order given (0-1-2 and 0-2-3), and the
// renderer plays the frame's recording back when it draws, before the scene. Recording works
// headless too, where nothing plays it back; a frame's recording starts afresh at the first
// call of the next frame. Calls with no world are dropped.
class ImmediateDraw {
 public:
  enum Mode { TRIANGLES = 4, QUADS = 7 };

  struct Vertex {
    Vector3 position;
    Vector2 uv;
    Engine::Color color;
  };
  struct Command {
    enum class Kind { SetTarget, Clear, Draw };
    Kind kind = Kind::Draw;
    // SetTarget: the texture drawn into, null for the screen (also once the texture is gone).
    Ref<RenderTexture> target;
    // Clear
    bool clearDepth = false;
    bool clearColor = false;
    Engine::Color background;
    // Draw: triangles of `indices()` [firstIndex, firstIndex + indexCount).
    Matrix4x4 projection;
    Matrix4x4 modelView;
    const Material* material = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
  };

  static void SetRenderTarget(RenderTexture* target);
  static void Clear(bool clearDepth, bool clearColor, Engine::Color background);

  static void PushMatrix();
  static void PopMatrix();
  // A projection in which the target spans (0, 0) to (1, 1), depth -1 to 1.
  static void LoadOrtho();
  static void LoadIdentity();
  static void LoadProjectionMatrix(const Matrix4x4& projection);
  static void MultMatrix(const Matrix4x4& modelView);

  static void Begin(Mode mode);
  static void TexCoord2(float x, float y);
  static void Color(Engine::Color color);
  // Adds a vertex with the current texture coordinate and colour.
  static void Vertex3(float x, float y, float z);
  // Adds `count` whole quads to an open QUADS list at once, for callers that draw many: returns
  // their 4 * count corners, which hold anything until the caller writes each whole (position,
  // texture coordinate and colour: currentColor() is the one Vertex3 gives) before the next
  // ImmediateDraw call. Written once, the many corners cost one pass over memory. Leaves the
  // current texture coordinate and colour as they were. Null (and an error) outside Begin(QUADS)
  // or inside an unfinished quad; null with no world or when count is 0.
  static Vertex* AddQuads(size_t count);
  // The colour Vertex3 gives a vertex; white until Color sets one.
  static Engine::Color currentColor();
  // Ends the primitive list; an unfinished quad or triangle is dropped.
  static void End();

  // Called by Material::SetPass.
  static void SetPassMaterial(const Material* material);

  // What the current frame has recorded (or the last frame that recorded anything). The vertices
  // and indices are views: good until the next call that records.
  static const std::vector<Command>& commands();
  static std::span<const Vertex> vertices();
  static std::span<const uint32_t> indices();
  // The frame the recording belongs to; -1 when nothing was recorded in this world.
  static int64_t recordedFrame();
};

}  // namespace Engine
