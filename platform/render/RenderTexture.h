#pragma once
#include <string>

#include "platform/render/Texture.h"

namespace Engine {

// A texture the renderer draws into (the blob shadow map). A plain object: whoever makes it
// owns it; shader values that point at it read null once it is gone.
class RenderTexture : public Texture {
 public:
  enum class Format { ARGB32 = 0, R8 = 1, RFloat = 2 };

  RenderTexture(int width, int height, int depth = 24, Format format = Format::ARGB32,
                std::string name = "RenderTexture");

  int depth = 24;
  Format format = Format::ARGB32;

  // The drawing side allocates on Create and frees on Release; headless this only flags it.
  bool Create();
  void Release();
  bool IsCreated() const { return _created; }

 private:
  bool _created = false;
};

}  // namespace Engine
