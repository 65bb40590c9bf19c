#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace Engine {

class Texture;

// Values every shader can read, by property name or by the id of a name. Process-wide, like
// the platform's, so they outlive scenes. A texture value reads null once its texture is gone.
class ShaderGlobals {
 public:
  // The same name always gives the same id; different names different ids.
  static int PropertyToID(const std::string& name);

  static void SetFloat(int id, float value);
  static void SetFloat(const std::string& name, float value) { SetFloat(PropertyToID(name), value); }
  static void SetColor(int id, Color value);
  static void SetColor(const std::string& name, Color value) { SetColor(PropertyToID(name), value); }
  static void SetVector(int id, Vector4 value);
  static void SetVector(const std::string& name, Vector4 value) { SetVector(PropertyToID(name), value); }
  static void SetTexture(int id, Texture* texture);
  static void SetTexture(const std::string& name, Texture* texture) {
    SetTexture(PropertyToID(name), texture);
  }

  // Unset values read 0, clear, zero and null.
  static float GetFloat(int id);
  static float GetFloat(const std::string& name) { return GetFloat(PropertyToID(name)); }
  static Color GetColor(int id);
  static Vector4 GetVector(int id);
  static Texture* GetTexture(int id);
  static Texture* GetTexture(const std::string& name) { return GetTexture(PropertyToID(name)); }
  // Every value set so far; changes on every Set call, so the drawing side can skip uploads.
  static uint64_t version();

  // Forgets every value (ids stay valid). For tests and for a full restart.
  static void Clear();
};

}  // namespace Engine
