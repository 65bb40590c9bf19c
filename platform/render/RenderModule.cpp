/*
 * Draws each frame with OpenGL ES 3. The GL objects are created on the first frame; every frame
 * then gathers scene, canvases and overlays on the CPU, uploads what changed in the atlas, plays
 * the recorded immediate commands, and draws meshes, flat scene geometry, overlays and interface
 * to the screen. Gathering comes before the upload because it may bake glyphs, and the immediate
 * commands before the meshes, whose shaders may sample the render textures they fill. After a
 * failed start, ok stays false and nothing is drawn.
 */
#include "platform/render/RenderModule.h"

#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameCounters.h"
#include "platform/engine/Input.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GLShaders.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Material.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneBatcher.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/UIBatcher.h"
#include "platform/ui/UIModule.h"

namespace Engine {
namespace {

// Has to match MeshKind, whose values run from 0 to 5 without gaps: Start casts each index to the
// enumeration, and DrawMeshes uses the kind as an index.
constexpr int kMeshKinds = 6;

// A uniform fed from ShaderGlobals. Link stores where it lives and which property it reads;
// ApplyGlobals fetches the value anew at each use.
struct GlobalUniform {
  GLint location;
  GLenum type;
  int property;
  int unit;  // samplers
};

// A location stays -1 where the linked program has no such uniform. GL ignores a write to -1, so
// different programs can share this struct and the code that sets it.
struct Program {
  GLuint id = 0;
  GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, emission = -1;
  GLint gridSpacing = -1, gridStrength = -1, wear = -1, atlas = -1;
  GLint mvp = -1, mode = -1, uvRect = -1, tint = -1;
  std::vector<GlobalUniform> globals;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

// The GL objects behind one render texture. The reference tells DropLostTargets when the texture
// is gone, and the size is the one allocated, which TargetFor compares with the size now wanted.
struct Target {
  Ref<RenderTexture> texture;
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

// A buffer object that only grows, doubling, so steady frames reuse it.
struct GrowingBuffer {
  GLuint id = 0;
  size_t capacity = 0;
  void Upload(GLenum target, const void* data, size_t bytes) {
    // The buffer stays bound afterwards. An element array binding belongs to the current vertex
    // array, so the caller has to bind the right vertex array first.
    glBindBuffer(target, id);
    if (bytes > capacity) {
      // From 1000 bytes, a need for 1200 allocates 2000 and a need for 5000 allocates 5000.
      // Passing null only reserves the storage; the call below fills its front part.
      capacity = std::max(bytes, capacity * 2);
      glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }
};

void Fail(const std::string& what) {
  Debug::Log(LogType::Error, "Renderer", what);
}

// Returns 0 after logging a failure; GL gives no real shader that name, so callers can test for
// it.
GLuint Compile(GLenum type, const std::string& source) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Fail(std::string("A shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool Link(Program& p, const std::string& vertex, const std::string& fragment) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return false;
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glLinkProgram(p.id);
  // Attached shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  // The program's name is kept on failure, and Release deletes it with the others.
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    Fail(std::string("A shader program does not link: ") + log);
    return false;
  }
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.viewProj = at("u_viewProj");
  p.lightDir = at("u_lightDir");
  p.lightColor = at("u_lightColor");
  p.ambient = at("u_ambient");
  p.emission = at("u_emission");
  p.gridSpacing = at("u_gridSpacing");
  p.gridStrength = at("u_gridStrength");
  p.wear = at("u_wear");
  p.atlas = at("u_atlas");
  p.mvp = at("u_mvp");
  p.mode = at("u_mode");
  p.uvRect = at("u_uvRect");
  p.tint = at("u_tint");
  // Uniforms named like global shader values are bound from them at every use.
  GLint count = 0;
  glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
  int unit = 1;  // unit 0 is the atlas
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    // The leading underscore marks a global; the u_ names were looked up above.
    if (name[0] != '_') continue;
    GlobalUniform g{at(name), type, ShaderGlobals::PropertyToID(name), 0};
    // Two global textures get units 1 and 2, in the order GL lists them, so neither displaces the
    // atlas on unit 0.
    if (type == GL_SAMPLER_2D) g.unit = unit++;
    p.globals.push_back(g);
  }
  return true;
}

void SetBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_ADD);
      // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 leaves 0.5 + 0.5
      // * 0.5 = 0.75, where the colour factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_ADD);
      // Adds colour weighted by its alpha; the factors 0 and 1 leave the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Darken:
      glEnable(GL_BLEND);
      // Keeps the smaller value of each channel, so overlapping shapes do not darken one another
      // further. GL ignores the blend factors under this equation.
      glBlendEquation(GL_MIN);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
  }
}

}  // namespace

struct RenderModule::Impl {
  World& world;
  bool started = false;
  bool ok = true;
  Stats stats;

  // Members are constructed in the order declared: sprites and fonts are built from atlas, and
  // scene and ui from those. Moving one above its source would hand it an object not yet
  // constructed.
  TextureAtlas atlas;
  SpriteSet sprites{atlas};
  FontLibrary fonts{atlas};
  // 1.5 ms a frame, spent until BakeAhead returns true and bakedAhead ends the calls.
  static constexpr int64_t kBakeAheadBudgetNs = 1'500'000;
  bool bakedAhead = false;
  SceneBatcher scene{sprites};
  UIBatcher ui{sprites, fonts};
  SpriteBatch uiBatch;
  SpriteBatch overSceneBatch, overInterfaceBatch;
  TextLayout overlayText;

  Program lit, ground, stone, flat, immediate;
  GpuMesh meshes[kMeshKinds];
  GrowingBuffer instances, flatVertices, flatIndices, immediateVertices, immediateIndices;
  GLuint flatVao = 0, immediateVao = 0;
  GLuint atlasTexture = 0, whiteTexture = 0;
  std::map<int32_t, Target> targets;

  explicit Impl(World& w) : world(w) {}
  // Deletes GL objects, so the module must be destroyed while its GL context is still current.
  ~Impl() { Release(); }

  bool Start();
  void Release();
  void UploadAtlas();
  Target* TargetFor(RenderTexture& texture);
  void DropLostTargets();
  void ApplyGlobals(const Program& p);
  void PlayImmediate();
  void DrawMeshes(const Matrix4x4& viewProj);
  void DrawFlat(const SpriteBatch& batch, const Matrix4x4* views, int viewCount, int& counter);
  void Frame();
};

bool RenderModule::Impl::Start() {
  // Set before anything can fail, so Frame does not try again and Release still clears away what
  // was created. The names not yet made are 0, which the glDelete calls for buffers, textures and
  // vertex arrays ignore.
  started = true;
  const std::string distance = "#define DISTANCE_SCALE " + std::to_string(Font::kDistanceScale) + "\n";
  // One fragment source gives the lit, ground and stone programs, told apart by defines. GLSL ES
  // 3.00 wants the version directive first, so it is put in front here and the defines follow it.
  if (!Link(lit, GLShaders::kMeshVertex, std::string("#version 300 es\n") + GLShaders::kMeshFragment) ||
      !Link(ground, GLShaders::kMeshVertex,
            std::string("#version 300 es\n#define GROUND 1\n") + GLShaders::kMeshFragment) ||
      !Link(stone, GLShaders::kMeshVertex,
            std::string("#version 300 es\n#define STONE 1\n") + GLShaders::kMeshFragment) ||
      !Link(flat, GLShaders::kFlatVertex, "#version 300 es\n" + distance + GLShaders::kFlatFragment) ||
      !Link(immediate, GLShaders::kImmediateVertex, GLShaders::kImmediateFragment)) {
    Fail("The renderer could not start; nothing will be drawn");
    return ok = false;
  }

  for (int k = 0; k < kMeshKinds; ++k) {
    MeshData data = ProceduralMesh::Build(static_cast<MeshRenderer::MeshKind>(k));
    GpuMesh& m = meshes[k];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    // Attribute pointers and the index buffer binding are recorded in the vertex array bound at
    // the time, so this comes before them.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    // Locations 3 to 6 take the four columns of the instance's matrix and 7 its colour, advancing
    // once per instance instead of per vertex. Their pointers depend on the batch, so DrawMeshes
    // sets them.
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glGenBuffers(1, &instances.id);

  // Flat geometry: sprites, lines, particles and UI share one vertex layout.
  glGenVertexArrays(1, &flatVao);
  glGenBuffers(1, &flatVertices.id);
  glGenBuffers(1, &flatIndices.id);
  // This set-up is done once: the vertex array refers to buffers by name, and GrowingBuffer
  // reallocates under the same name.
  glBindVertexArray(flatVao);
  glBindBuffer(GL_ARRAY_BUFFER, flatVertices.id);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndices.id);
  const GLsizei stride = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(SpriteVertex, outlineColor)));
  glEnableVertexAttribArray(4);
  // Unlike the colours above, these bytes are not normalised: a 2 reaches the shader as 2.0 and
  // not as 2/255.
  glVertexAttribPointer(4, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SpriteVertex, mode)));

  glGenVertexArrays(1, &immediateVao);
  glGenBuffers(1, &immediateVertices.id);
  glGenBuffers(1, &immediateIndices.id);
  glBindVertexArray(immediateVao);
  glBindBuffer(GL_ARRAY_BUFFER, immediateVertices.id);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, immediateIndices.id);
  const GLsizei istride = sizeof(ImmediateDraw::Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, istride,
                        reinterpret_cast<void*>(offsetof(ImmediateDraw::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, istride,
                        reinterpret_cast<void*>(offsetof(ImmediateDraw::Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, istride,
                        reinterpret_cast<void*>(offsetof(ImmediateDraw::Vertex, color)));
  // Unbinding keeps later index buffer calls from changing the immediate vertex array.
  glBindVertexArray(0);

  // The atlas has one byte per pixel and tightly packed rows. With GL's default alignment of 4,
  // rows whose width is not a multiple of 4 would be read from the wrong place.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &atlasTexture);
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels());
  // The whole atlas has just gone up, so UploadAtlas needs to send only what changes from here on.
  atlas.MarkUploaded();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  const uint8_t white[4] = {255, 255, 255, 255};
  // One white texel, bound by ApplyGlobals for a global texture that is not set or has no usable
  // size. It matches the white that a new render texture is cleared to.
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // GL keeps an error until it is read, so one test here covers all the set-up calls above.
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    Fail("The renderer could not start: OpenGL error " + std::to_string(e));
    return ok = false;
  }
  return true;
}

void RenderModule::Impl::Release() {
  if (!started) return;
  for (auto& [id, t] : targets) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  targets.clear();
  for (GpuMesh& m : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (GLuint b : {instances.id, flatVertices.id, flatIndices.id, immediateVertices.id, immediateIndices.id})
    glDeleteBuffers(1, &b);
  glDeleteVertexArrays(1, &flatVao);
  glDeleteVertexArrays(1, &immediateVao);
  glDeleteTextures(1, &atlasTexture);
  glDeleteTextures(1, &whiteTexture);
  for (Program* p : {&lit, &ground, &stone, &flat, &immediate})
    if (p->id) glDeleteProgram(p->id);
  started = false;
}

void RenderModule::Impl::UploadAtlas() {
  if (atlas.dirtyBegin() == atlas.dirtyEnd()) return;
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  // Sends only the changed rows, at full width: with rows 100 up to 140 dirty, 40 rows go up, read
  // from byte 100 * width.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.dirtyBegin(), atlas.width(),
                  atlas.dirtyEnd() - atlas.dirtyBegin(), GL_RED, GL_UNSIGNED_BYTE,
                  atlas.pixels() + static_cast<size_t>(atlas.dirtyBegin()) * atlas.width());
  atlas.MarkUploaded();
}

// Finds the GL target of a render texture, making it on first use and giving it new storage when
// the size has changed. Null means the texture has no area. The pointer holds until
// DropLostTargets or Release removes the entry, as adding to a map does not move its elements.
Target* RenderModule::Impl::TargetFor(RenderTexture& texture) {
  if (texture.width <= 0 || texture.height <= 0) return nullptr;
  Target& t = targets[texture.InstanceId()];
  if (t.fbo && t.width == texture.width && t.height == texture.height) return &t;
  // A resize keeps the three GL names and replaces only the storage behind them.
  if (!t.fbo) {
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  t.texture.Reset(&texture);
  t.width = texture.width;
  t.height = texture.height;
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
  GLint previous = 0;
  // PlayImmediate and ApplyGlobals can get here while a framebuffer is in use, so the binding is
  // saved and put back at the end.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // Until something draws into it, a render texture reads white (no shadow).
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Fail("The render texture '" + texture.name() + "' cannot be drawn into");
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return &t;
}

void RenderModule::Impl::DropLostTargets() {
  for (auto it = targets.begin(); it != targets.end();) {
    // The targets map does not follow its textures' lifetimes by itself; an entry whose reference
    // has gone null has nothing left to serve.
    if (it->second.texture) {
      ++it;
      continue;
    }
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.color);
    glDeleteRenderbuffers(1, &it->second.depth);
    // erase returns the next entry, so only the branch that keeps one advances the iterator.
    it = targets.erase(it);
  }
}

void RenderModule::Impl::ApplyGlobals(const Program& p) {
  for (const GlobalUniform& g : p.globals) {
    switch (g.type) {
      case GL_FLOAT:
        glUniform1f(g.location, ShaderGlobals::GetFloat(g.property));
        break;
      case GL_FLOAT_VEC4: {
        Vector4 v = ShaderGlobals::GetVector(g.property);
        // Vectors and colours are stored under separate calls but reach the shader alike, as four
        // floats. An all-zero vector is the cue to use the colour of the same property.
        if (v.x == 0 && v.y == 0 && v.z == 0 && v.w == 0) {
          Color c = ShaderGlobals::GetColor(g.property);
          v = {c.r, c.g, c.b, c.a};
        }
        glUniform4f(g.location, v.x, v.y, v.z, v.w);
        break;
      }
      case GL_SAMPLER_2D: {
        GLuint texture = whiteTexture;
        // TargetFor may bind a texture while creating one, so it runs before this sampler's unit
        // is selected; otherwise it could disturb that unit. Unit 0 is made active again below for
        // the same reason.
        if (auto* rt = dynamic_cast<RenderTexture*>(ShaderGlobals::GetTexture(g.property)))
          if (Target* t = TargetFor(*rt)) texture = t->color;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(g.unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(g.location, g.unit);
        glActiveTexture(GL_TEXTURE0);
        break;
      }
      default:
        break;
    }
  }
}

void RenderModule::Impl::PlayImmediate() {
  // A recording counts only in the frame it was made in, so old commands are not played again.
  if (ImmediateDraw::recordedFrame() != world.clock().frameCount || ImmediateDraw::commands().empty()) return;
  const auto& vertices = ImmediateDraw::vertices();
  const auto& indices = ImmediateDraw::indices();
  // Bound before the uploads, because the index upload attaches its buffer to the current vertex
  // array.
  glBindVertexArray(immediateVao);
  immediateVertices.Upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(ImmediateDraw::Vertex));
  immediateIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(uint32_t));
  glUseProgram(immediate.id);
  glUniform1i(immediate.atlas, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width(), Screen::height());
  for (const ImmediateDraw::Command& c : ImmediateDraw::commands()) {
    switch (c.kind) {
      case ImmediateDraw::Command::Kind::SetTarget: {
        // No target, or one without area, selects the screen, and the viewport follows the choice.
        Target* t = c.target ? TargetFor(*c.target) : nullptr;
        glBindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo : 0);
        if (t)
          glViewport(0, 0, t->width, t->height);
        else
          glViewport(0, 0, Screen::width(), Screen::height());
        glUseProgram(immediate.id);
        break;
      }
      case ImmediateDraw::Command::Kind::Clear:
        glClearColor(c.background.r, c.background.g, c.background.b, c.background.a);
        // glClear obeys the depth mask, so depth would stay uncleared if writes were off.
        glDepthMask(GL_TRUE);
        glClear((c.clearColor ? GL_COLOR_BUFFER_BIT : 0) | (c.clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
        break;
      case ImmediateDraw::Command::Kind::Draw: {
        const Material& m = c.material ? *c.material : Material::Get("Unlit");
        // The model-view matrix applies to the vertex first, then the projection.
        const Matrix4x4 mvp = c.projection * c.modelView;
        glUniformMatrix4fv(immediate.mvp, 1, GL_FALSE, mvp.m);
        int mode = m.shader == ShaderKind::BlobShadow ? 0 : m.shader == ShaderKind::Sprite ? 1 : 2;
        glUniform1i(immediate.mode, mode);
        glUniform4f(immediate.tint, m.color.r, m.color.g, m.color.b, m.color.a);
        const SpriteInfo& s = sprites.Get(m.sprite);
        glUniform4f(immediate.uvRect, s.uvMin.x, s.uvMin.y, s.uvMax.x, s.uvMax.y);
        SetBlend(m.blend);
        // GL takes the start as a byte offset into the index buffer: firstIndex 6 with 4-byte
        // indices gives 24.
        glDrawElements(GL_TRIANGLES, c.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        ++stats.immediateDraws;
        ++stats.drawCalls;
        break;
      }
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width(), Screen::height());
}

void RenderModule::Impl::DrawMeshes(const Matrix4x4& viewProj) {
  const RenderQueue& q = scene.meshes();
  if (q.batches().empty()) return;
  // All batches share this one upload, and each finds its own run of instances by offset below.
  instances.Upload(GL_ARRAY_BUFFER, q.instances().data(), q.instances().size() * sizeof(MeshInstance));
  const Vector3 light = scene.lightDirection();
  const Color lightColor = scene.lightColor();
  const Color ambient = RenderSettings::ambientLight;
  const Program* current = nullptr;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const DrawBatch& b : q.batches()) {
    const Material& m = *b.material;
    const Program& p = m.shader == ShaderKind::Ground ? ground : m.shader == ShaderKind::Stone ? stone : lit;
    // Per-frame values are set again only when the program changes, so neighbouring batches with
    // the same program share them. What depends on the material follows for every batch.
    if (current != &p) {
      current = &p;
      glUseProgram(p.id);
      glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
      glUniform3f(p.lightDir, light.x, light.y, light.z);
      glUniform3f(p.lightColor, lightColor.r, lightColor.g, lightColor.b);
      glUniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
      ApplyGlobals(p);
    }
    const bool unlit = m.shader == ShaderKind::Unlit || m.shader == ShaderKind::Sprite;
    // Unlit and sprite materials have no program of their own here; they go through the lit one
    // with emission at 1.
    glUniform1f(p.emission, unlit ? 1.0f : m.emission);
    // A spacing of 0 or less is replaced by 1, so the shader gets a positive one.
    glUniform1f(p.gridSpacing, m.gridSpacing > 0 ? m.gridSpacing : 1.0f);
    glUniform1f(p.gridStrength, m.gridStrength);
    if (p.wear >= 0) glUniform1f(p.wear, m.wear);
    // The batch decides on transparency, not the material: an opaque material in a transparent
    // batch blends by alpha, and a blending one in an opaque batch is drawn solid.
    SetBlend(b.transparent ? (m.blend == BlendMode::Opaque ? BlendMode::Alpha : m.blend) : BlendMode::Opaque);
    // Transparent batches are tested against depth but leave none behind, so they do not hide what
    // is drawn after them.
    glDepthMask(b.transparent ? GL_FALSE : GL_TRUE);
    const GpuMesh& mesh = meshes[static_cast<int>(b.mesh)];
    glBindVertexArray(mesh.vao);
    // Each pointer call captures the buffer bound at that moment, and binding a vertex array does
    // not restore this binding.
    glBindBuffer(GL_ARRAY_BUFFER, instances.id);
    // OpenGL ES 3.0 has no draw call with a first instance, so the pointers are moved instead:
    // first = 10 starts them ten instances in.
    const auto base = static_cast<uintptr_t>(b.first) * sizeof(MeshInstance);
    // The columns lie at bytes 0, 16, 32 and 48 of an instance, so the matrix has to stay at the
    // start of MeshInstance, stored by columns.
    for (GLuint col = 0; col < 4; ++col)
      glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, b.count);
    ++stats.meshBatches;
    ++stats.drawCalls;
    stats.meshInstances += b.count;
  }
  // Switched back on because a later depth clear would have no effect with the mask off.
  glDepthMask(GL_TRUE);
}

void RenderModule::Impl::DrawFlat(const SpriteBatch& batch, const Matrix4x4* views, int viewCount,
                                  int& counter) {
  if (batch.empty()) return;
  glBindVertexArray(flatVao);
  flatVertices.Upload(GL_ARRAY_BUFFER, batch.vertices().data(),
                      batch.vertices().size() * sizeof(SpriteVertex));
  flatIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, batch.indices().data(),
                     batch.indices().size() * sizeof(uint32_t));
  glUseProgram(flat.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  glUniform1i(flat.atlas, 0);
  glDisable(GL_CULL_FACE);
  // Depth testing is left as the caller set it: on for the scene's flat geometry, off for overlays
  // and interface. With writes off, flat pieces cover one another in draw order alone.
  glDepthMask(GL_FALSE);
  int view = -1;
  for (const SpriteBatch::Draw& d : batch.draws()) {
    // Skips a draw whose view was not supplied, as happens to canvases of cameras beyond the slots
    // in Frame.
    if (d.view < 0 || d.view >= viewCount) continue;
    if (d.view != view) {
      view = d.view;
      glUniformMatrix4fv(flat.viewProj, 1, GL_FALSE, views[view].m);
    }
    SetBlend(d.blend);
    glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(d.firstIndex) * sizeof(uint32_t)));
    ++counter;
    ++stats.drawCalls;
  }
  glDepthMask(GL_TRUE);
}

void RenderModule::Impl::Frame() {
  stats = {};
  const bool timed = FrameCounters::timeRender;
  int64_t mark = timed ? FrameCounters::NowNs() : 0;
  // Adds the time since the last mark and moves the mark on, so successive calls divide the frame
  // without gaps.
  auto lap = [&](int64_t& into) {
    if (!timed) return;
    const int64_t now = FrameCounters::NowNs();
    into += now - mark;
    mark = now;
  };
  // Start runs once, as it sets started even when it fails; from then on the test of ok ends the
  // frame.
  if (!started && !Start()) return;
  lap(FrameCounters::renderSetupNs);
  if (!ok) return;
  // Done before this frame looks up any target, so no pointer from TargetFor is in use when
  // entries go.
  DropLostTargets();
  const int width = Screen::width(), height = Screen::height();
  if (width <= 0 || height <= 0) return;  // minimised: nothing to draw into

  // Everything that may bake glyphs or need targets is gathered before the atlas goes up.
  Camera* camera = Camera::main();
  if (!camera) camera = world.FindFirstObjectByType<Camera>();
  // An inactive camera counts as none, and an inactive main camera is not replaced by another. The
  // scene is then left out, while interface and overlays are still drawn.
  if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
  if (camera) scene.Collect(world, *camera);
  // Cleared even without an interface module, so DrawFlat does not repeat the interface of an
  // earlier frame.
  uiBatch.Clear();
  if (UIModule* uiModule = world.FindModule<UIModule>()) ui.Build(uiModule->canvases(), uiBatch);
  RenderOverlays* overlays = world.FindModule<RenderOverlays>();
  // From here on null means no module or no overlays, and the batches of an earlier frame are then
  // not drawn.
  if (overlays && overlays->overlays().empty()) overlays = nullptr;
  if (overlays) {
    OverlayCanvas over(overSceneBatch, sprites, fonts, camera, width, height, &overlayText);
    overlays->Draw(RenderOverlay::Layer::OverScene, over);
    OverlayCanvas top(overInterfaceBatch, sprites, fonts, camera, width, height, &overlayText);
    overlays->Draw(RenderOverlay::Layer::OverInterface, top);
  }
  // The glyphs texts will want, a little each frame from the first: no later frame bakes a
  // label's worth at once.
  if (!bakedAhead) bakedAhead = fonts.BakeAhead(kBakeAheadBudgetNs);
  lap(FrameCounters::renderGatherNs);
  UploadAtlas();

  PlayImmediate();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  const Color bg = RenderSettings::backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Matrix4x4 screen =
      Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -10000, 10000);
  // Overlays: view 0 the camera's (the screen's when there is none), view 1 the screen.
  Matrix4x4 overlayViews[2] = {screen, screen};
  if (camera) {
    const Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
    overlayViews[0] = viewProj;
    DrawMeshes(viewProj);
    // DrawMeshes returns before enabling this when there are no mesh batches, so it is set here as
    // well. Flat scene geometry stays hidden behind opaque meshes.
    glEnable(GL_DEPTH_TEST);
    DrawFlat(scene.flat(), &viewProj, 1, stats.flatDraws);
  }
  glDisable(GL_DEPTH_TEST);
  if (overlays) DrawFlat(overSceneBatch, overlayViews, 2, stats.overlayDraws);

  // Canvases: view 0 the screen in pixels, then the cameras canvases stand before.
  Matrix4x4 views[8];
  views[0] = screen;
  int viewCount = 1;
  // The slot order gives the view numbers that the interface's draws refer to: the first camera is
  // view 1. Seven fit beside the screen.
  for (const Camera* c : ui.cameras()) {
    if (viewCount == 8) break;
    views[viewCount++] = c->projectionMatrix() * c->worldToCameraMatrix();
  }
  glDisable(GL_DEPTH_TEST);
  DrawFlat(uiBatch, views, viewCount, stats.uiDraws);
  if (overlays) DrawFlat(overInterfaceBatch, overlayViews, 2, stats.overlayDraws);
  glBindVertexArray(0);
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    // Static, so only the first such error is logged; one that returns every frame does not flood
    // the log.
    static bool reported = false;
    if (!reported) Fail("OpenGL error " + std::to_string(e) + " while drawing a frame");
    reported = true;
  }
}

RenderModule::RenderModule(World& world) : _impl(std::make_unique<Impl>(world)) {}
// Defaulted here, where Impl is a complete type, as its unique_ptr needs that to delete it.
RenderModule::~RenderModule() = default;

void RenderModule::OnRender() {
  _impl->Frame();
}
// Frame resets these as it begins, so between frames they describe the last one.
const RenderModule::Stats& RenderModule::stats() const {
  return _impl->stats;
}
// Also true before the first frame, since only a failed Start clears it.
bool RenderModule::ok() const {
  return _impl->ok;
}
TextureAtlas& RenderModule::atlas() {
  return _impl->atlas;
}
SpriteSet& RenderModule::sprites() {
  return _impl->sprites;
}
FontLibrary& RenderModule::fonts() {
  return _impl->fonts;
}

}  // namespace Engine
